#!/usr/bin/env bash
# Builds the Debian package in build-package/ (prefix /usr, no tests) and prints its path.
# With --check it also checks the package with lintian (an error, or a binary built
# without Debian's hardening flags, fails), unpacks it into a scratch root and starts
# the unpacked program offscreen once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build build-package
rm -f build-package/valdrix_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/valdrix_*.deb)
echo "$deb"
[ "${1:-}" = --check ] || exit 0

dpkg-deb --field "$deb" Package Version Depends
findings=$(lintian --display-info --fail-on none "$deb" 2>/dev/null)
[ -z "$findings" ] || echo "$findings"
if grep -qE '^E: |hardening-no-' <<<"$findings"; then
  echo "lintian finds errors or missing hardening in $deb" >&2
  exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
version=$(dpkg-deb --field "$deb" Version)
shown=$(HOME="$root/home" QT_QPA_PLATFORM=offscreen timeout 60 "$root/usr/bin/valdrix" --version)
echo "unpacked valdrix --version: $shown"
[[ $shown == *"$version"* ]] || { echo "the unpacked program does not say version $version" >&2; exit 1; }
