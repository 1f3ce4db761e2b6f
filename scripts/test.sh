#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs the suite under the
# address and undefined-behaviour sanitizers, a bounded fuzz of every fuzz target, and then every
# test of the ci build (the CTest summary is the last thing printed). Each stage prints its wall
# time when it ends, so a slow stage shows in the CI log.
# Usage: scripts/test.sh [ctest arguments...]   (e.g. -L fast, -R Task)
# QUORBIT_SKIP_ASAN=1 / QUORBIT_SKIP_FUZZ=1 leave those stages out for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs="$(nproc)"
run_start=$SECONDS

stage_start=$SECONDS
stage() {  # stage NAME: prints how long the stage that just ended took
  echo "== $1 took $((SECONDS - stage_start)) s (total $((SECONDS - run_start)) s)"
  stage_start=$SECONDS
}

# A fresh build has no record of how long each test takes, so CTest would start the long roads
# and views wherever they fall in the list, often at the tail. tests/ctest-costs.txt (CTest's
# own cost-data format, from a ci run) seeds that record so they start first.
seed_costs() {
  local d="build/$1/Testing/Temporary"
  if [ ! -f "$d/CTestCostData.txt" ]; then
    mkdir -p "$d"
    cp tests/ctest-costs.txt "$d/CTestCostData.txt"
  fi
}

bash scripts/install-deps.sh
stage "install"

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
stage "ci build"

if [ "${QUORBIT_SKIP_ASAN:-0}" != "1" ]; then
  echo "== sanitizers (asan preset)"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  stage "asan build"
  seed_costs asan
  if ! ctest --preset asan -j "$jobs" "$@" >build/asan/ctest.log 2>&1; then
    cat build/asan/ctest.log
    echo "test.sh: tests failed under the sanitizers" >&2
    exit 1
  fi
  tail -n 4 build/asan/ctest.log
  stage "asan tests"
fi

if [ "${QUORBIT_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz"
  bash scripts/fuzz.sh
  stage "fuzz build and run"
fi

echo "== tests (ci preset)"
seed_costs ci
set +e
ctest --preset ci -j "$jobs" "$@" 2>&1 | tee build/ci/ctest.log
ctest_rc=${PIPESTATUS[0]}
set -e
stage "ci tests"
# The CTest summary stays the last thing printed.
sed -n '/tests passed, /,$p' build/ci/ctest.log
exit "$ctest_rc"
