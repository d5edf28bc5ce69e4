#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop and a packager see:
# every installed path, the desktop entry and metainfo under their validators, the icons'
# sizes, the man page, and that the installed program starts.
# Usage: install-check.sh BUILD_DIR PREFIX APP_ID VERSION "ICON_SIZES"
# Exits 77 (skipped) when a validator is not installed.
set -euo pipefail
build=$1 prefix=$2 id=$3 version=$4 sizes=$5

for tool in desktop-file-validate appstreamcli file xdg-mime update-desktop-database; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/deps.sh test installs it)"
    exit 77
  fi
done

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
if ! DESTDIR=$dest cmake --install "$build" >"$dest/install.log" 2>&1; then
  cat "$dest/install.log"
  exit 1
fi
root=$dest$prefix   # paths below are relative to the prefix

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected=(
  bin/valdrix
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/valdrix.1.gz
  share/doc/valdrix/vx.html
  share/doc/valdrix/changelog.gz
  share/doc/valdrix/copyright
)
for size in $sizes; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done

# Exactly these files, nothing more: a stray file is as wrong as a missing one.
printf '%s\n' "${expected[@]}" | LC_ALL=C sort >"$dest/expected.txt"
(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$dest/installed.txt"
if ! diff -u "$dest/expected.txt" "$dest/installed.txt"; then
  fail "installed files differ from the expected list (- expected, + installed)"
fi

[ -x "$root/bin/valdrix" ] || fail "bin/valdrix is not executable"

desktop="$root/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
grep -qx 'Exec=valdrix %F' "$desktop" || fail "desktop entry does not start valdrix with %F"
# Installing must not make Valdrix the handler of web pages, texts or folders on a
# desktop without chosen defaults: its help and previews would come back to it.
desk=$dest/desktop
mkdir -p "$desk/config" "$desk/data" "$desk/share"
cp -r "$root/share/applications" "$desk/share/"
update-desktop-database "$desk/share/applications"
for type in text/html application/xhtml+xml text/plain inode/directory; do
  handler=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
            HOME="$desk" XDG_CONFIG_HOME="$desk/config" XDG_CONFIG_DIRS="$desk/config" XDG_DATA_HOME="$desk/data" \
            XDG_DATA_DIRS="$desk/share" xdg-mime query default "$type")
  [ "$handler" != "$id.desktop" ] || fail "after install the desktop opens $type with $handler"
done

metainfo="$root/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects the metainfo"
# The newest release named must be the version being built.
first_release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$first_release" = "$version" ] || fail "newest metainfo release is '$first_release', the build is $version"

for size in $sizes; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || continue
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a ${size}x$size PNG: $(file -b "$png")"
done
svg="$root/share/icons/hicolor/scalable/apps/$id.svg"
grep -q '<path' "$svg" || fail "the SVG icon holds no drawing"

# Compressed as Debian keeps them; the man page is read from its text below.
for doc in share/man/man1/valdrix.1.gz share/doc/valdrix/changelog.gz; do
  gzip -t "$root/$doc" 2>/dev/null || fail "$doc is not gzip-compressed"
done
newest=$(gzip -dc "$root/share/doc/valdrix/changelog.gz" | head -n 1)
[[ $newest == "valdrix ($version) "* ]] || fail "newest changelog entry is '$newest', the build is $version"
man=$dest/valdrix.1
gzip -dc "$root/share/man/man1/valdrix.1.gz" >"$man"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$man" 2>&1) || true
  [ -z "$warnings" ] || fail "groff warns about the man page: $warnings"
fi
grep -q '^\.TH VALDRIX 1 ' "$man" || fail "man page has no .TH VALDRIX 1 header"
grep -qF "$prefix/share/doc/valdrix/vx.html" "$man" || fail "man page does not point at the installed help"
# Every command that valdrix --help lists is in the man page's SYNOPSIS and COMMANDS.
if command -v groff >/dev/null; then
  text=$(groff -man -Tutf8 -P-cbou "$man" 2>/dev/null)
  synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$text")
  described=$(sed -n '/^COMMANDS/,/^THE WINDOW/p' <<<"$text")
  listed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE LC_ALL=C.UTF-8 HOME="$dest/home" timeout 60 \
           "$root/bin/valdrix" --help | sed -n '/^Commands/,$p' | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p')
  [ -n "$listed" ] || fail "valdrix --help lists no commands"
  for command in $listed; do
    grep -qE "^ +valdrix .*\b$command\b" <<<"$synopsis" || fail "the man page's SYNOPSIS lacks '$command'"
    grep -qE "^ {7}$command( |$)" <<<"$described" || fail "the man page's COMMANDS lacks '$command'"
  done
fi

# Started from the install without a display: answers and writes nothing beside itself.
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$dest/home" timeout 60 "$root/bin/valdrix" --version 2>&1) \
  || fail "installed valdrix --version failed: $shown"
[ "$shown" = "Valdrix $version" ] || fail "installed valdrix --version printed '$shown'"
[ "$(ls "$root/bin")" = valdrix ] || fail "the installed program wrote beside itself: $(ls "$root/bin")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install layout, validators and installed start: all good"
