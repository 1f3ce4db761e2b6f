#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded number of inputs, several
# targets at once. The targets are the ones fuzz/CMakeLists.txt declares with quorbit_fuzz_target;
# a target whose corpus folder has a dictionary beside it (fuzz/<corpus>.dict) gets it, and
# fuzz/<corpus>.args adds its own flags.
# New inputs go to a scratch folder under build/, never into the committed seeds.
# Usage: scripts/fuzz.sh [runs]   (default 200000 inputs, at most 60 s per target)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200000}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipping the fuzz run"
  exit 0
fi

# "Name corpus" per target, in the order CMake declares them.
mapfile -t targets < <(sed -n 's/^quorbit_fuzz_target(\([A-Za-z0-9_]*\) \([A-Za-z0-9_]*\).*/\1 \2/p' fuzz/CMakeLists.txt)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets found in fuzz/CMakeLists.txt" >&2
  exit 1
fi
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${names[@]}"

logs=build/fuzz/logs
rm -rf "$logs"
mkdir -p "$logs"
run_one() {  # run_one NAME CORPUS RUNS
  local name=$1 corpus=$2 n=$3 scratch="build/fuzz/new-units/$2" dict=()
  mkdir -p "$scratch"
  if [ -f "fuzz/$corpus.dict" ]; then dict=(-dict="fuzz/$corpus.dict"); fi
  # fuzz/<corpus>.args holds a target's own flags (a longer -max_len for deeply nested text).
  local extra=()
  if [ -f "fuzz/$corpus.args" ]; then read -r -a extra <"fuzz/$corpus.args"; fi
  if build/fuzz/fuzz/"$name" "$scratch" "fuzz/corpus/$corpus" "${dict[@]}" \
       -max_len=8192 -timeout=10 -rss_limit_mb=2048 -runs="$n" -max_total_time=60 \
       "${extra[@]}" -print_final_stats=1 >"build/fuzz/logs/$name.log" 2>&1; then
    echo "fuzz: $name, $n inputs, finished without a crash, hang or leak"
  else
    tail -n 40 "build/fuzz/logs/$name.log"
    echo "fuzz: $name FAILED (log: build/fuzz/logs/$name.log)" >&2
    return 1
  fi
}
export -f run_one

# One target per core; each is single-threaded and bounded by its run count and time.
failed=0
printf '%s\n' "${targets[@]}" |
  xargs -P "$(nproc)" -L 1 bash -c 'run_one "$0" "$1" '"$runs" || failed=1
if [ "$failed" -ne 0 ]; then
  echo "fuzz: at least one target failed" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets finished"
