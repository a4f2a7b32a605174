#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that Inkscape opens the SVG files of the largest figures: the
# pictures at colour angles 1 and 18 and at slow factor 10, and the plotter
# drawings, each exported to PNG by Inkscape's command line. Prints the
# time and memory each took; fails when Inkscape fails or writes nothing.
# Takes minutes and some gigabytes of memory for the largest pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

render=$(scripts/build-render.sh)
command -v inkscape > /dev/null || { echo "check-inkscape.sh: inkscape is not installed (scripts/install-deps.sh inkscape)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work"  # Inkscape keeps its preferences there
largest=(--g1 17 --g2 143 --g3 144)

check() {
  local name=$1
  shift
  "$render" "$@" -o "$work/$name.svg" --quiet
  /usr/bin/time -f '%e %M' -o "$work/time" inkscape --export-type=png --export-filename="$work/$name.png" \
    "$work/$name.svg" > "$work/inkscape.log" 2>&1 || { cat "$work/inkscape.log" >&2; echo "FAILED: $name" >&2; exit 1; }
  [ -s "$work/$name.png" ] || { echo "FAILED: $name: Inkscape wrote no picture" >&2; exit 1; }
  read -r seconds kib < "$work/time"
  echo "| $name | $(stat -c %s "$work/$name.svg" | awk '{ printf "%.1f MiB", $1 / 1048576 }') | $seconds s | $((kib / 1024)) MiB |"
}

echo "| SVG file | size | Inkscape's export | its peak memory |"
echo "|---|---|---|---|"
check largest-angle-1 "${largest[@]}"
check largest-angle-18 "${largest[@]}" --colour-angle 18
check largest-slow-10 "${largest[@]}" --slow 10
check figure-101-37-89 --g1 101 --g2 37 --g3 89
check largest-plot "${largest[@]}" --plot
check largest-plot-single-pen "${largest[@]}" --plot --single-pen
echo
echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
