#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the whole test suite of each build directory given, through CTest.
# Starts the print service the printing tests need when it is not running.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -x scripts/start-cups.sh ]; then
  scripts/start-cups.sh || echo "run-tests: the print service could not be started; printing tests will skip"
fi

export QT_QPA_PLATFORM=offscreen
status=0
for dir in "$@"; do
  echo "== Tests of $dir"
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 900 || status=1
done
# The Debian package: lintian, licences, reproducibility, then installed,
# checked from its installed paths and removed.
if [ -n "${GYR_PACKAGE_DIR:-}" ]; then
  echo "== Package in $GYR_PACKAGE_DIR"
  scripts/test-package.sh "$GYR_PACKAGE_DIR" || status=1
fi
exit $status
