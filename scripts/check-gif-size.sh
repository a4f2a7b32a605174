#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the animated GIFs of gyrandel3-render with what gifsicle -O3, a
# standard optimiser, makes of the same frames: each must be within 5 % of
# it. Fails (status 1) when one is not. Takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

render=$(scripts/build-render.sh)
command -v gifsicle > /dev/null || { echo "gifsicle is missing (scripts/install-deps.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=(--g1 17 --g2 143 --g3 144)
failed=0

check() {
  local what=$1
  shift
  "$render" "$@" --quiet -o "$work/a.gif"
  gifsicle -O3 "$work/a.gif" -o "$work/o.gif"
  local ours theirs
  ours=$(stat -c %s "$work/a.gif")
  theirs=$(stat -c %s "$work/o.gif")
  local verdict=ok
  if [ $((ours * 100)) -gt $((theirs * 105)) ]; then
    verdict=LARGER
    failed=1
  fi
  echo "| $what | $ours | $theirs | $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%+.1f %%", 100 * (a - b) / b }') | $verdict |"
}

echo "| animation | bytes | gifsicle -O3 | difference | |"
echo "|---|---|---|---|---|"
check "default figure drawn, 640 x 480" --animate draw --size 640x480
check "default figure drawn with the gears, 640 x 480" --animate draw --size 640x480 --show-gears
check "largest figure drawn, 800 x 600" "${largest[@]}" --animate draw
check "largest figure drawn at an even pace, 800 x 600" "${largest[@]}" --animate draw --pace even
check "sample 12 drawn, 480 x 360" --sample 12 --animate draw --size 480x360
check "hole loop, 640 x 480" --animate hole
check "colour loop, 640 x 480" --animate colour
exit $failed
