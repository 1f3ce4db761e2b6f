#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded number of inputs.
# New inputs go to a scratch folder under build/, never into the committed seeds.
# Usage: scripts/fuzz.sh [runs]   (default 200000 inputs, at most 60 s per target)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200000}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipping the fuzz run"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target LevelDataDecodeFuzz SaveFileReadFuzz ReplyCheckFuzz SkuDocumentFuzz
scratch=build/fuzz/new-units/leveldata
mkdir -p "$scratch"
echo "fuzz: LevelDataDecodeFuzz, $runs inputs"
build/fuzz/fuzz/LevelDataDecodeFuzz "$scratch" fuzz/corpus/leveldata -dict=fuzz/leveldata.dict \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -runs="$runs" -max_total_time=60 -print_final_stats=1 2>&1 |
  tail -n 15
echo "fuzz: LevelDataDecodeFuzz finished without a crash, hang or leak"

scratch=build/fuzz/new-units/savefile
mkdir -p "$scratch"
echo "fuzz: SaveFileReadFuzz, $runs inputs"
build/fuzz/fuzz/SaveFileReadFuzz "$scratch" fuzz/corpus/savefile \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -runs="$runs" -max_total_time=60 -print_final_stats=1 2>&1 |
  tail -n 15
echo "fuzz: SaveFileReadFuzz finished without a crash, hang or leak"

scratch=build/fuzz/new-units/reply
mkdir -p "$scratch"
echo "fuzz: ReplyCheckFuzz, $runs inputs"
build/fuzz/fuzz/ReplyCheckFuzz "$scratch" fuzz/corpus/reply \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -runs="$runs" -max_total_time=60 -print_final_stats=1 2>&1 |
  tail -n 15
echo "fuzz: ReplyCheckFuzz finished without a crash, hang or leak"

scratch=build/fuzz/new-units/skudocument
mkdir -p "$scratch"
echo "fuzz: SkuDocumentFuzz, $runs inputs"
build/fuzz/fuzz/SkuDocumentFuzz "$scratch" fuzz/corpus/skudocument \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -runs="$runs" -max_total_time=60 -print_final_stats=1 2>&1 |
  tail -n 15
echo "fuzz: SkuDocumentFuzz finished without a crash, hang or leak"
