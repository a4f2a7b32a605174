#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package that `make package` built, checks the programs
# and files from their installed paths, and removes the package again, so
# the machine is left as it was found. Needs root; without it the check is
# skipped (exit 0), except under CI, where it must run.
# Usage: scripts/test-package.sh PACKAGE.deb
set -euo pipefail

deb=$(realpath "$1")
package=gyrandel3
app_id=org.gyrandel.gyrandel3

fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  if [ "${CI:-}" = true ]; then
    fail "needs root to install the package"
  fi
  echo "test-package: skipped (needs root to install the package)"
  exit 0
fi
[ -f "$deb" ] || fail "no package at $1"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  fail "$package is installed already; remove it first so that the test can leave the machine as it found it"
fi

work=$(mktemp -d)
before="$work/packages-before"
dpkg-query -W -f='${Package}\n' | sort >"$before"

cleanup() {
  local status=$?
  apt-get purge -y "$package" >/dev/null 2>&1 || true
  # Anything the installation brought in beside the package goes too.
  local added
  added=$(comm -13 "$before" <(dpkg-query -W -f='${Package}\n' | sort) || true)
  if [ -n "$added" ]; then
    # shellcheck disable=SC2086
    apt-get purge -y $added >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT

echo "test-package: installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "apt-get install"; }

check() {
  local what=$1
  shift
  if "$@" >"$work/check.log" 2>&1; then
    echo "test-package: ok: $what"
  else
    cat "$work/check.log" >&2
    fail "$what"
  fi
}

# The package's own declarations: dependencies found in the binaries, and
# the fonts and plugins that no binary names.
depends=$(dpkg-query -W -f='${Depends}' "$package")
for needed in libqt6widgets6 libqt6printsupport6 libc6 qt6-qpa-plugins fonts-ipafont-gothic fonts-liberation; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
echo "test-package: ok: Depends: $depends"

check "the programs are on the path" test -x /usr/bin/gyrandel3 -a -x /usr/bin/gyrandel3-render
check "gyrandel3-render --version" /usr/bin/gyrandel3-render --version
check "a picture renders" /usr/bin/gyrandel3-render --quiet -o "$work/picture.png"
check "the picture is a PNG of 800 x 600" bash -c "file '$work/picture.png' | grep -q 'PNG image data, 800 x 600'"
check "man -w gyrandel3" man -w gyrandel3
check "man -w gyrandel3-render" man -w gyrandel3-render
check "the desktop entry is valid" desktop-file-validate "/usr/share/applications/$app_id.desktop"
check "the metainfo is valid" appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
for size in 16 32 48 64 128 256; do
  icon="/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  check "icon ${size}x${size}" bash -c "file '$icon' | grep -q 'PNG image data, $size x $size'"
done
check "the scalable icon renders" rsvg-convert -w 64 -h 64 -o "$work/icon.png" "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"

# The window program starts on the offscreen platform and, asked to end as a
# session would ask it, closes its window and exits normally.
(cd "$work" && QT_QPA_PLATFORM=offscreen exec /usr/bin/gyrandel3) >"$work/window.log" 2>&1 &
window=$!
# The window is up once the program has taken over SIGTERM (bit 15 of the
# caught-signal mask the kernel shows).
up=false
for _ in $(seq 1 300); do
  kill -0 "$window" 2>/dev/null || break
  caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$window/status" 2>/dev/null || echo 0)
  if (( (16#${caught:-0} >> 14) & 1 )); then
    up=true
    break
  fi
  sleep 0.1
done
$up || { cat "$work/window.log" >&2; fail "the window program did not come up"; }
sleep 1
kill -0 "$window" 2>/dev/null || { cat "$work/window.log" >&2; fail "the window program did not stay up"; }
kill -TERM "$window"
status=0
wait "$window" || status=$?
[ "$status" -eq 0 ] || { cat "$work/window.log" >&2; fail "the window program exited with status $status"; }
echo "test-package: ok: the window program started offscreen and exited cleanly"

echo "test-package: all checks passed; removing $package"
