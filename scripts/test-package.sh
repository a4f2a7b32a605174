#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that `make package` built into PACKAGE-FOLDER:
#  1. lintian on the binary package and on the source package made from
#     the same tarball: no error and no warning (info tags are shown);
#  2. `reuse lint` on the unpacked source tarball;
#  3. reproducibility: the package built again from the same tarball, in
#     the same folder, with the same SOURCE_DATE_EPOCH but another time
#     zone, umask and clock time, is byte for byte the same, and names no
#     build folder;
#  4. installs it, checks the programs and files from their installed
#     paths, and removes exactly what its installation added.
# Steps 1 to 3 need no root; step 4 does, and is skipped without it
# (exit 0), except under CI, where it must run. Runs under the lock
# /tmp/gyr-package.lock, so two runs never install at the same time.
# Usage: scripts/test-package.sh PACKAGE-FOLDER
set -euo pipefail

if [ -z "${GYR_PACKAGE_LOCKED:-}" ]; then
  GYR_PACKAGE_LOCKED=1 exec flock /tmp/gyr-package.lock "$(realpath "$0")" "$(realpath "${1:?usage: scripts/test-package.sh PACKAGE-FOLDER}")"
fi
cd "$(dirname "$0")/.."

package=gyrandel3
app_id=org.gyrandel.gyrandel3

fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}

dir=${1:?usage: scripts/test-package.sh PACKAGE-FOLDER}
[ -d "$dir" ] || fail "no folder $dir"
only() {
  local found
  found=$(find "$dir" -maxdepth 1 -name "$1" | sort)
  [ "$(printf '%s\n' "$found" | grep -c .)" -eq 1 ] || fail "expected one $1 in $dir, found: ${found:-none}"
  realpath "$found"
}
deb=$(only "${package}_*.deb")
dbgsym=$(only "${package}-dbgsym_*.deb")
changes=$(only "${package}_*.changes")
buildinfo=$(only "${package}_*.buildinfo")
tarball=$(only "${package}-*.tar.xz")
name=$(basename "$tarball" .tar.xz)

work=$(mktemp -d)
installed_by_us=()
cleanup() {
  local status=$?
  remove_what_we_installed
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT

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

# --- 1. lintian, on the binary package and on the source package ---------
tar -xf "$tarball" -C "$work"
(cd "$work" && dpkg-source --build "$name" >/dev/null)
lint() {
  local what=$1
  shift
  if lintian --fail-on error,warning --info --display-level ">=pedantic" "$@" >"$work/lintian.log" 2>&1; then
    echo "test-package: ok: lintian, $what: no error, no warning"
  else
    cat "$work/lintian.log" >&2
    fail "lintian, $what"
  fi
  sed 's/^/test-package:   /' "$work/lintian.log"
}
lint "binary package" "$changes"
lint "source package" "$work"/"${package}"_*.dsc

# Every package the build needs is one the install script installs.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/{s/^Build-Depends://;/^[A-Z]/d;p}' "$work/$name/debian/control" |
  tr ',' '\n' | sed 's/[[:space:]]*(.*//; s/[[:space:]]//g' | grep .)
for needed in $build_depends; do
  [ "$needed" = debhelper-compat ] && needed=debhelper
  grep -qw -- "$needed" "$work/$name/scripts/install-deps.sh" || fail "scripts/install-deps.sh lacks the build dependency $needed"
done
echo "test-package: ok: the install script installs every build dependency"

# --- 2. the licence of every file ------------------------------------------
check "reuse lint of the source tarball" reuse --root "$work/$name" lint

# --- 3. reproducibility -----------------------------------------------------
epoch=$(sed -n 's/^ SOURCE_DATE_EPOCH="\{0,1\}\([0-9]*\)"\{0,1\}$/\1/p' "$buildinfo")
[ -n "$epoch" ] || fail "no SOURCE_DATE_EPOCH in $buildinfo"
echo "test-package: building again from $(basename "$tarball") (SOURCE_DATE_EPOCH=$epoch)"
(
  umask 0007
  export TZ=Pacific/Kiritimati
  GYR_TARBALL="$tarball" GYR_RESULTS="$work/again" SOURCE_DATE_EPOCH="$epoch" \
    scripts/build-package.sh "$dir" >"$work/again.log" 2>&1
) || { tail -50 "$work/again.log" >&2; fail "the second build"; }
for built in "$deb" "$dbgsym"; do
  again="$work/again/$(basename "$built")"
  if ! cmp -s "$built" "$again"; then
    mkdir -p "$work/first-tree" "$work/again-tree"
    dpkg-deb -R "$built" "$work/first-tree/$(basename "$built")"
    dpkg-deb -R "$again" "$work/again-tree/$(basename "$built")"
    diff -r "$work/first-tree" "$work/again-tree" >&2 || true
    fail "$(basename "$built") differs from the same build made again"
  fi
done
echo "test-package: ok: two builds of one commit are byte for byte the same"
mkdir -p "$work/contents"
dpkg-deb -x "$deb" "$work/contents"
dpkg-deb -x "$dbgsym" "$work/contents"
build_root=$(realpath "$dir")/source
if grep -rlF "$build_root" "$work/contents" >&2; then
  fail "the package names its build folder $build_root"
fi
echo "test-package: ok: the package names no build folder"

# --- 4. installed --------------------------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
  [ "${CI:-}" = true ] && fail "needs root to install the package"
  echo "test-package: installing skipped (needs root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  fail "$package is installed already; remove it first so that the test can leave the machine as it found it"
fi

# What this installation adds is what apt itself lists as new for it: a
# package that someone else installs meanwhile is never on that list.
# Removal goes through dpkg, which removes nothing else and refuses to
# remove what another package has come to depend on; a dependency that
# someone has since asked for by name (marked manual) stays.
remove_what_we_installed() {
  [ ${#installed_by_us[@]} -gt 0 ] || return 0
  local removable=("$package") manual p
  manual=$(apt-mark showmanual)
  for p in "${installed_by_us[@]}"; do
    [ "$p" = "$package" ] && continue
    if grep -qxF "$p" <<<"$manual"; then
      echo "test-package: keeping $p: marked as installed by hand since" >&2
    else
      removable+=("$p")
    fi
  done
  local attempt
  for attempt in $(seq 1 60); do
    if dpkg --purge "${removable[@]}" >"$work/purge.log" 2>&1; then
      installed_by_us=()
      return 0
    fi
    grep -q "lock" "$work/purge.log" || break
    sleep 5
  done
  cat "$work/purge.log" >&2
  echo "test-package: some of ${removable[*]} could not be removed (above)" >&2
  installed_by_us=()
}

echo "test-package: installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "$deb" \
  >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
mapfile -t installed_by_us < <(awk '
  /^The following NEW packages will be installed:/ { listing = 1; next }
  listing && /^  / { for (i = 1; i <= NF; i++) print $i; next }
  { listing = 0 }' "$work/install.log")
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || fail "$package is not installed"
printf '%s\n' "${installed_by_us[@]}" | grep -qxF "$package" || fail "apt did not list $package as new"
echo "test-package: installed: ${installed_by_us[*]}"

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
check "gyrandel3 --version without a display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  /usr/bin/gyrandel3 --version
check "the bash completion offers the renderer's options" bash -c \
  'source /usr/share/bash-completion/completions/gyrandel3-render && COMP_WORDS=(gyrandel3-render --anim) &&
   COMP_CWORD=1 && _gyrandel3_render && [ "${COMPREPLY[*]}" = --animate ]'
check "man -w gyrandel3" man -w gyrandel3
check "man -w gyrandel3-render" man -w gyrandel3-render
check "the manual pages format without warnings" bash -c \
  "! (LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 gyrandel3 gyrandel3-render 2>&1 >/dev/null | grep .)"
check "the copyright file" test -s /usr/share/doc/$package/copyright
check "the changelog" test -s /usr/share/doc/$package/changelog.gz
check "the desktop entry is valid" desktop-file-validate "/usr/share/applications/$app_id.desktop"
check "the metainfo is valid" appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  icon="/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  check "icon ${size}x${size} with an alpha channel" \
    bash -c "file '$icon' | grep -q 'PNG image data, $size x $size, 8-bit/color RGBA'"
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

remove_what_we_installed
for p in "$package"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "installed"; then
    fail "$p is still installed after the purge"
  fi
done
[ -e /usr/bin/gyrandel3 ] && fail "/usr/bin/gyrandel3 is left after the purge"
echo "test-package: all checks passed; removed what the installation added"
