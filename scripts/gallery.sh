#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders eight of the built-in samples with gyrandel3-render into
# docs/gallery/ as small PNG pictures and one sample being drawn as an
# animated GIF, and writes the README's gallery (the grid and the animation
# between the gallery markers) with the command that made each.
set -euo pipefail
cd "$(dirname "$0")/.."

render=$(scripts/build-render.sh)

samples=(0 1 5 9 15 19 21 26)
size=480x360
mkdir -p docs/gallery
rm -f docs/gallery/sample-*.png docs/gallery/sample-*.gif

grid=$(mktemp)
trap 'rm -f "$grid"' EXIT
{
  echo "| | |"
  echo "|---|---|"
  row=()
  for i in "${!samples[@]}"; do
    n=${samples[$i]}
    # Black and white in turn, as the grid's columns.
    background=black
    if (( i % 2 == 1 )); then background=white; fi
    file="docs/gallery/sample-$(printf '%02d' "$n").png"
    command=(gyrandel3-render --sample "$n" --background "$background" --size "$size" -o "$file")
    "$render" "${command[@]:1}" --quiet
    row+=("![sample $n]($file)<br>\`${command[*]}\`")
    if (( ${#row[@]} == 2 )); then
      echo "| ${row[0]} | ${row[1]} |"
      row=()
    fi
  done
  # The pen drawing one of them: a GIF of a few hundred kilobytes at most.
  animated=12
  file="docs/gallery/sample-$animated-drawing.gif"
  command=(gyrandel3-render --sample "$animated" --size "$size" --animate draw -o "$file")
  "$render" "${command[@]:1}" --quiet
  echo
  echo "![sample $animated being drawn]($file)<br>\`${command[*]}\`"
} > "$grid"

# The grid replaces what stands between the markers in the README.
awk -v grid="$grid" '
  /<!-- gallery start -->/ { print; while ((getline line < grid) > 0) print line; skipping = 1; next }
  /<!-- gallery end -->/ { skipping = 0 }
  !skipping { print }
' README.md > README.md.new
mv README.md.new README.md
echo "gallery: ${#samples[@]} pictures and an animation in docs/gallery, README updated"
