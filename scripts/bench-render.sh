#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures gyrandel3-render: the time and peak memory of a 16384 x 12288
# PNG poster of the largest figure (G1 17, G2 143, G3 144, cycle count
# 20,592), the size and time of SVG pictures of the default figure and of
# the largest, of its plotter drawings, and of animations of the pen
# drawing them (--animate draw, 120 frames) as GIF, WebP, MP4 and WebM; and
# the plotter's pen travel before and after ordering. Prints tables for the
# README.
set -euo pipefail
cd "$(dirname "$0")/.."

render=$(scripts/build-render.sh)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=(--g1 17 --g2 143 --g3 144)

# Runs the program under GNU time; prints wall seconds, processor seconds
# (user and system), peak memory in MiB and the size of the file in bytes.
measure() {
  local out=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$render" "$@" -o "$out" --quiet
  read -r wall user system kib < "$work/time"
  echo "$wall $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }') $((kib / 1024)) $(stat -c %s "$out")"
}

row() {
  local what=$1 unit=$2 divisor=$3 out=$4
  shift 4
  read -r wall cpu mib bytes < <(measure "$out" "$@")
  echo "| $what | $wall s | $cpu s | $mib MiB | $((bytes / divisor)) $unit |"
}

echo "| picture | wall time | processor time | peak memory | file size |"
echo "|---|---|---|---|---|"
row "largest figure, 16384 x 12288 PNG" MiB 1048576 "$work/poster.png" "${largest[@]}" --size 16384x12288
row "default figure, 800 x 600 SVG" KiB 1024 "$work/default.svg"
row "largest figure, 800 x 600 SVG" MiB 1048576 "$work/largest.svg" "${largest[@]}"
row "largest figure, colour angle 18, SVG" MiB 1048576 "$work/largest-18.svg" "${largest[@]}" --colour-angle 18
row "largest figure, slow factor 10, SVG" MiB 1048576 "$work/largest-slow10.svg" "${largest[@]}" --slow 10
row "largest figure, 800 x 600 PDF" MiB 1048576 "$work/largest.pdf" "${largest[@]}"
row "largest figure, plotter SVG on A4" MiB 1048576 "$work/plot.svg" "${largest[@]}" --plot
row "largest figure, HPGL on A4" MiB 1048576 "$work/plot.hpgl" "${largest[@]}" --plot
row "default figure drawn, 640 x 480 GIF, 120 frames" KiB 1024 "$work/default.gif" --animate draw --size 640x480
row "default figure drawn, 640 x 480 WebP, 120 frames" KiB 1024 "$work/default.webp" --animate draw --size 640x480
row "largest figure drawn, 800 x 600 GIF, 120 frames" MiB 1048576 "$work/largest.gif" "${largest[@]}" --animate draw
row "largest figure drawn, 800 x 600 WebP, 120 frames" MiB 1048576 "$work/largest.webp" "${largest[@]}" --animate draw
row "default figure drawn, 640 x 480 MP4, 120 frames" KiB 1024 "$work/default.mp4" --animate draw --size 640x480
row "default figure drawn, 640 x 480 WebM, 120 frames" KiB 1024 "$work/default.webm" --animate draw --size 640x480
row "largest figure drawn, 800 x 600 MP4, 120 frames" MiB 1048576 "$work/largest.mp4" "${largest[@]}" --animate draw
row "largest figure drawn, 800 x 600 WebM, 120 frames" MiB 1048576 "$work/largest.webm" "${largest[@]}" --animate draw

# The pen's travel between strokes, as traced and once ordered (--info).
travel() {
  local what=$1
  shift
  local info
  info=$("$render" "$@" --plot --info --quiet)
  local traced ordered lifts
  traced=$(sed -E 's/.*"pen_up_mm_as_traced":([0-9.]+).*/\1/' <<< "$info")
  ordered=$(sed -E 's/.*"pen_up_mm":([0-9.]+).*/\1/' <<< "$info")
  lifts=$(sed -E 's/.*"pen_lifts":([0-9]+).*/\1/' <<< "$info")
  echo "| $what | $lifts | $(awk -v m="$traced" 'BEGIN { printf "%.1f m", m / 1000 }') | $(awk -v m="$ordered" 'BEGIN { printf "%.1f m", m / 1000 }') |"
}
echo
echo "| plotter drawing on A4 | pen lifts | pen-up travel as traced | ordered |"
echo "|---|---|---|---|"
travel "default figure" 
travel "largest figure, colour angle 1" "${largest[@]}"
travel "largest figure, colour angle 18" "${largest[@]}" --colour-angle 18
travel "101/37/89, colour angle 6" --g1 101 --g2 37 --g3 89 --colour-angle 6
echo
echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
