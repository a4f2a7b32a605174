#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds gyrandel3-render in the release configuration (BUILD, default
# build/release) and prints the path of the program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target gyrandel3-render > /dev/null
echo "$PWD/$build/src/tools/render/gyrandel3-render"
