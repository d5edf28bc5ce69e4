#!/usr/bin/env bash
# The .ts files hold every text of the sources and nothing else: lupdate run on copies
# of them must change nothing. A text added with tr() and not gathered yet would
# otherwise stay English without any test noticing.
# CI checks this (VALDRIX_CHECK_TRANSLATIONS=1 in .ci/run); elsewhere it only reports, so
# that a developer's new text does not stop the others' integration until it is translated.
# Usage: translations-current.sh LUPDATE INCLUDE_DIR SOURCE_LIST TS_FILE...
set -euo pipefail
lupdate=$1 include=$2 sources=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for ts in "$@"; do
    copy="$scratch/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none -I "$include" "@$sources" -ts "$copy"
    if ! cmp -s "$ts" "$copy"; then
        echo "$(basename "$ts") is not up to date; run: cmake --build build --target update_translations"
        diff -u "$ts" "$copy" | head -40 || true
        status=1
    fi
done
if [ $status -ne 0 ] && [ "${VALDRIX_CHECK_TRANSLATIONS:-0}" != 1 ]; then
    echo "skipped: set VALDRIX_CHECK_TRANSLATIONS=1 to make this a failure"
    exit 77
fi
exit $status
