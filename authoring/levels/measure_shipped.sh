#!/usr/bin/env bash
# Rewrites the attempt counts of the shipped generated levels 31-5000 from measured play, in the
# batches the committed counts were measured in. Run it again whenever a change alters how levels
# play (shot strength, behaviours, the automated player). Each level's runs are seeded from the
# seed, the level and the run alone, so the counts do not depend on JOBS or on the batching.
#   authoring/levels/measure_shipped.sh [path/to/quorbit-tools]   (JOBS=6 by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tools="${1:-$root/build/ci/apps/quorbit-tools}"
jobs="${JOBS:-6}"
measure() {
  echo "== levels $1-$2 ($(date -u +%H:%M:%S))" >&2
  "$tools" levelrun measure --start "$1" --end "$2" --automaton vellquist --jobs "$jobs" --seed 4343
}
measure 31 130
for start in $(seq 131 500 4631); do
  end=$((start + 499))
  ((end > 5000)) && end=5000
  measure "$start" "$end"
done
echo "== done ($(date -u +%H:%M:%S))" >&2
