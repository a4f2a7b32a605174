#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the project needs to build, test and run.
# Installs only what is missing and is safe to run again. Optional groups,
# named as arguments, add what a long check needs besides: `inkscape` (the
# check that Inkscape opens the SVG files, `make check-inkscape`).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-liberation fontconfig
  libpng-dev libgif-dev libwebp-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  gifsicle librsvg2-bin poppler-utils time
  cups cups-client cups-bsd printer-driver-cups-pdf libcups2-dev libdeflate-dev libqpdf-dev zlib1g-dev
  xvfb xauth
  clang libclang-rt-14-dev
  dpkg-dev debhelper lintian reuse ccache desktop-file-utils appstream man-db file
)

for group in "$@"; do
  case "$group" in
    inkscape) packages+=(inkscape) ;;
    *) echo "install-deps.sh: unknown optional group $group (known: inkscape)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The package lists may be missing or stale on a fresh machine.
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
