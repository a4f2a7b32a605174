#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the source tarball gyrandel3-<version>.tar.xz of the last commit
# with `git archive`: the committed files only (no build output, nothing
# untracked), every file dated at the commit, so one commit always gives
# the same bytes. dpkg-buildpackage builds the package from it. Prints the
# tarball's path.
# Usage: scripts/make-dist.sh [OUTPUT-FOLDER]   (default build/dist)
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "make-dist: $*" >&2
  exit 1
}

out=${1:-build/dist}
git rev-parse --verify -q HEAD >/dev/null || fail "needs the project's git checkout with a commit"
version=$(sed -n '1s/^gyrandel3 (\([^)]*\)).*/\1/p' debian/changelog)
[ -n "$version" ] || fail "no version in the first line of debian/changelog"
name="gyrandel3-$version"

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "make-dist: note: the tarball holds commit $(git rev-parse --short HEAD); uncommitted changes are left out" >&2
fi

mkdir -p "$out"
# xz on one thread: the same input gives the same bytes.
git archive --format=tar --prefix="$name/" HEAD | xz -T1 -6 >"$out/$name.tar.xz.part"
mv "$out/$name.tar.xz.part" "$out/$name.tar.xz"
echo "$out/$name.tar.xz"
