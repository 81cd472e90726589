#!/usr/bin/env bash
# Makes the upstream tarball a Debian source package is built from,
# ../connbar_VERSION.orig.tar.gz beside the source tree: the committed tree
# of HEAD without debian/, by git archive, so that it is the same bytes
# every time. Then `dpkg-buildpackage -us -uc` builds the source package too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
version=$(sed -n 's/^project(connbar VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
tarball="$root/../connbar_$version.orig.tar.gz"
git archive --format=tar --prefix="connbar-$version/" HEAD -- . ':(exclude)debian' | gzip -n -9 >"$tarball"
echo "$tarball"
