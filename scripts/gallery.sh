#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the README's gallery as one batch of gyrandel3-render
# (docs/gallery/gallery.txt): eight of the built-in samples as small PNG
# pictures and one sample being drawn as an animated GIF, all drawn by
# `gyrandel3-render --batch`; then the grid between the README's gallery
# markers, each picture with its line of the batch.
set -euo pipefail
cd "$(dirname "$0")/.."

render=$(scripts/build-render.sh)

samples=(0 1 5 9 15 19 21 26)
size=480x360
animated=12
batch=docs/gallery/gallery.txt
mkdir -p docs/gallery
rm -f docs/gallery/sample-*.png docs/gallery/sample-*.gif

# The batch: one line a picture, black and white in turn (the grid's
# columns), the drawing last.
{
  echo "# The README's gallery: gyrandel3-render --batch $batch"
  for i in "${!samples[@]}"; do
    n=${samples[$i]}
    background=black
    if (( i % 2 == 1 )); then background=white; fi
    echo "--sample $n --background $background --size $size -o docs/gallery/sample-$(printf '%02d' "$n").png"
  done
  # A GIF of a few hundred kilobytes at most.
  echo "--sample $animated --size $size --animate draw -o docs/gallery/sample-$animated-drawing.gif"
} > "$batch"
"$render" --batch "$batch" --quiet

# The grid replaces what stands between the markers in the README.
grid=$(mktemp)
trap 'rm -f "$grid"' EXIT
{
  echo "| | |"
  echo "|---|---|"
  cells=()
  while read -r line; do
    file=${line##* -o }
    case $file in
      *.png)
        n=${file#docs/gallery/sample-}
        n=$((10#${n%.png}))
        cells+=("![sample $n]($file)<br>\`$line\`")
        if (( ${#cells[@]} == 2 )); then
          echo "| ${cells[0]} | ${cells[1]} |"
          cells=()
        fi ;;
      *.gif) drawing="![sample $animated being drawn]($file)<br>\`$line\`" ;;
    esac
  done < <(grep -v '^#' "$batch")
  echo
  echo "$drawing"
} > "$grid"
awk -v grid="$grid" '
  /<!-- gallery start -->/ { print; while ((getline line < grid) > 0) print line; skipping = 1; next }
  /<!-- gallery end -->/ { skipping = 0 }
  !skipping { print }
' README.md > README.md.new
mv README.md.new README.md
echo "gallery: ${#samples[@]} pictures and an animation in docs/gallery by one batch, README updated"
