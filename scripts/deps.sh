#!/usr/bin/env bash
# Installs what Valdrix needs from Debian's packages when it is missing.
# As root it installs directly; otherwise it prints the sudo line and stops.
# Usage: scripts/deps.sh build|test|bench|package|lint
set -euo pipefail

build_pkgs=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev qt6-qpa-plugins fonts-dejavu-core
            pkg-config libxxhash-dev qt6-tools-dev qt6-l10n-tools)
# The tests also provoke file-system faults for real (ACLs, FAT volumes among them, kills
# aimed with strace), read printed PDFs back and validate the installed desktop entry
# (with what xdg-mime then opens files with), metainfo and man page; regular expressions
# are checked against perl, .gitignore rules against git, the preview's diffs against
# patch and git apply; clicks are queued as the window system does (Qt's private GUI
# headers); the format check of changed lines is tried on small histories (clang-format).
test_pkgs=(attr acl dosfstools fusefat e2fsprogs util-linux poppler-utils python3 desktop-file-utils appstream file groff-base xdg-utils
           perl git patch strace qt6-base-private-dev qt6-translations-l10n clang-format)
# Real-display figures run under Xvfb; ripgrep is a second anchor of the content scan, sd
# of the command line; GNU time takes the large run's peak memory.
bench_pkgs=(perl python3 sed findutils grep ripgrep sd time xvfb xauth)
# cpack -G DEB reads the binary's library needs with dpkg-shlibdeps (and file); the
# package is checked with lintian.
package_pkgs=(dpkg-dev file lintian)
# scripts/lint.sh: clang-tidy (with run-clang-tidy) and clang-format; git names the
# changed lines, python3 picks the sources out of the build's compile_commands.json.
lint_pkgs=(clang-tidy clang-format git python3)

want=("${build_pkgs[@]}")
case "${1:-build}" in
  test) want+=("${test_pkgs[@]}") ;;
  bench) want+=("${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
  package) want+=("${package_pkgs[@]}") ;;
  lint) want+=("${lint_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Valdrix needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
