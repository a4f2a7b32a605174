#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the Debian way: the source tarball of the last
# commit (scripts/make-dist.sh) is unpacked into OUTPUT-FOLDER/source and
# built there by `dpkg-buildpackage -us -uc -b`, with Debian's build flags
# and SOURCE_DATE_EPOCH set to the commit's time. dpkg-buildpackage writes
# its results beside the unpacked source; they are moved into the output
# folder: gyrandel3_<version>_<arch>.deb, its debug symbols (gyrandel3-dbgsym_*.deb), the
# .buildinfo and the .changes, beside the tarball. Nothing is written
# outside the output folder.
# Usage: scripts/build-package.sh [OUTPUT-FOLDER] [JOBS]
# (OUTPUT-FOLDER relative to the project's folder; default build/package)
# Environment: GYR_TARBALL builds that tarball instead of a new one of the
# last commit; GYR_RESULTS puts the results there instead; SOURCE_DATE_EPOCH,
# when set, is kept (the package test rebuilds with the first build's).
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build/package}")
jobs=${2:-$(nproc)}
results=${GYR_RESULTS:-$out}
tarball=${GYR_TARBALL:-$(scripts/make-dist.sh "$out")}
name=$(basename "$tarball" .tar.xz)
source_dir="$out/source"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

rm -rf "$source_dir"
mkdir -p "$source_dir" "$results"
tar -xf "$tarball" -C "$source_dir"
# ccache, where installed, hands back the objects an earlier build of the
# same files in the same folder compiled: the compiler's own output.
if [ -d /usr/lib/ccache ] && [ -z "${GYR_NO_CCACHE:-}" ]; then
  export PATH="/usr/lib/ccache:$PATH"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$out}"
  # debhelper gives the build a HOME of its own, where ccache would keep a
  # new, empty cache each time.
  CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"
  export CCACHE_DIR
fi
(cd "$source_dir/$name" && dpkg-buildpackage -us -uc -b --jobs-try="$jobs")

rm -f "$results"/gyrandel3_*.deb "$results"/gyrandel3-dbgsym_*.deb "$results"/gyrandel3_*.buildinfo \
  "$results"/gyrandel3_*.changes
mv "$source_dir"/gyrandel3_*.deb "$source_dir"/gyrandel3-dbgsym_*.deb "$source_dir"/gyrandel3_*.buildinfo \
  "$source_dir"/gyrandel3_*.changes "$results"/
rm -rf "$source_dir"
ls "$results"/gyrandel3_*.deb
