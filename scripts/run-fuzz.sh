#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzz targets of a fuzz build (make build-fuzz) one after the
# other, at low priority, each for a number of inputs. Each grows its corpus
# in tests/fuzz/<target>/; an input that breaks a property is kept as
# <build>/tests/fuzz/<target>-crash-<hash> and stops the run.
#
#   scripts/run-fuzz.sh <build dir> [inputs per target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: run-fuzz.sh <build dir> [inputs per target] [target...]}
runs=${2:-10000000}
shift $(($# < 2 ? $# : 2))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < "$build/tests/fuzz/targets.txt"
fi

for target in "${targets[@]}"; do
  echo "== fuzz_$target: $runs inputs"
  nice -n 10 "$build/tests/fuzz/fuzz_$target" -runs="$runs" -print_final_stats=1 \
    -artifact_prefix="$build/tests/fuzz/$target-" "tests/fuzz/$target"
done
