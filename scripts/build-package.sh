#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the Debian way: the source tarball of the last
# commit (scripts/make-dist.sh) unpacked into the output folder and built
# there by `dpkg-buildpackage -us -uc -b`, with Debian's build flags and
# SOURCE_DATE_EPOCH set to the commit's time. dpkg-buildpackage writes its
# results beside the unpacked source, so everything stays in the output
# folder: gyrandel3_<version>_<arch>.deb, its debug symbols (.ddeb), the
# .buildinfo and the .changes, and the tarball itself.
# Usage: scripts/build-package.sh [OUTPUT-FOLDER] [JOBS]   (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/package}
jobs=${2:-$(nproc)}
tarball=$(scripts/make-dist.sh "$out")
name=$(basename "$tarball" .tar.xz)

rm -rf "${out:?}/$name" "$out"/gyrandel3*_*.deb "$out"/gyrandel3*_*.ddeb "$out"/gyrandel3_*.buildinfo \
  "$out"/gyrandel3_*.changes
tar -xf "$tarball" -C "$out"

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# ccache, where installed, spares the compiler work an earlier package
# build of the same files did; its objects are the compiler's own.
if [ -d /usr/lib/ccache ] && [ -z "${GYR_NO_CCACHE:-}" ]; then
  export PATH="/usr/lib/ccache:$PATH"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD/$out}"
fi
(cd "$out/$name" && dpkg-buildpackage -us -uc -b --jobs-try="$jobs")
rm -rf "${out:?}/$name"
ls "$out"/gyrandel3_*.deb
