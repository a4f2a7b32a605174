#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot.png: the window after "&Draw", on a virtual X server.
# Usage: scripts/screenshot.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target gyr_take_screenshot
xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/gyr_take_screenshot" docs/screenshot.png
echo "wrote docs/screenshot.png"
