#!/usr/bin/env bash
# Measures gyrandel3-render: the time and peak memory of a 16384 x 12288
# PNG poster of the largest figure (G1 17, G2 143, G3 144, cycle count
# 20,592), and the size and time of SVG pictures of the default figure and
# of the largest. Prints a table for the README.
set -euo pipefail
cd "$(dirname "$0")/.."

render=$(scripts/build-render.sh)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=(--g1 17 --g2 143 --g3 144)

# Runs the program under GNU time; prints seconds, peak memory in MiB and
# the size of the file in bytes.
measure() {
  local out=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "$render" "$@" -o "$out" --quiet
  read -r seconds kib < "$work/time"
  echo "$seconds $((kib / 1024)) $(stat -c %s "$out")"
}

echo "| picture | wall time | peak memory | file size |"
echo "|---|---|---|---|"
read -r s m b < <(measure "$work/poster.png" "${largest[@]}" --size 16384x12288)
echo "| largest figure, 16384 x 12288 PNG | $s s | $m MiB | $((b / 1024 / 1024)) MiB |"
read -r s m b < <(measure "$work/default.svg")
echo "| default figure, 800 x 600 SVG | $s s | $m MiB | $((b / 1024)) KiB |"
read -r s m b < <(measure "$work/largest.svg" "${largest[@]}")
echo "| largest figure, 800 x 600 SVG | $s s | $m MiB | $((b / 1024 / 1024)) MiB |"
read -r s m b < <(measure "$work/largest-slow10.svg" "${largest[@]}" --slow 10)
echo "| largest figure, slow factor 10, SVG | $s s | $m MiB | $((b / 1024 / 1024)) MiB |"
echo
echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
