#!/usr/bin/env bash
# Lints the C++ sources; any finding fails.
# - clang-format --dry-run --Werror on the lines of the C++ files that changed since BASE
#   (default HEAD~1: the last commit, which is what CI sees in its clean clone of main;
#   pass main to check a branch's commits before landing). Only the changed lines: most
#   files were written before the style was set down, and a change is not the place to
#   reformat a whole file.
# - clang-tidy with the project's .clang-tidy over every tracked source file in the
#   build's compile_commands.json, in parallel. It reads the build's generated sources,
#   so the build must have run first.
# Usage: scripts/lint.sh [BUILD_DIR [BASE]]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh lint
build=$(realpath "${1:-build}")
base=${2:-HEAD~1}
git rev-parse -q --verify "$base^{commit}" >/dev/null \
  || { echo "lint: cannot find $base to compare with (a shallow clone?)" >&2; exit 1; }

# The changed lines of each file as clang-format's --lines=FIRST:LAST ranges (a deletion
# leaves nothing to check), one file to a line: FILE RANGE...
changed_lines() {
  git diff -M -U0 --no-color --src-prefix=a/ --dst-prefix=b/ --diff-filter=d "$base" HEAD -- '*.cpp' '*.h' | awk '
    /^\+\+\+ b\// { if (ranges != "") print file ranges; file = substr($0, 7); ranges = ""; next }
    /^@@ / { split($3, added, ","); count = (added[2] == "") ? 1 : added[2]; first = substr(added[1], 2)
             if (count > 0) ranges = ranges " --lines=" first ":" (first + count - 1) }
    END { if (ranges != "") print file ranges }'
}
unformatted=0
while read -r file ranges; do
  # shellcheck disable=SC2086 # the ranges are separate arguments
  clang-format --dry-run --Werror $ranges "$file" || unformatted=$((unformatted + 1))
done < <(changed_lines)
if [ "$unformatted" -gt 0 ]; then
  echo "lint: changed lines in $unformatted file(s) are not formatted (git clang-format $base formats them)" >&2
fi

# A header's findings are reported only for the folders .clang-tidy names; a new folder
# must be named there too, or its headers would go unchecked.
filter=$(sed -n "s/^HeaderFilterRegex: *'\(.*\)'$/\1/p" .clang-tidy)
unnamed=0
for folder in $(git ls-files '*.h' | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u); do
  if ! [[ "/src/$folder/x.h" =~ $filter ]]; then
    echo "lint: HeaderFilterRegex in .clang-tidy does not name $folder/" >&2
    unnamed=1
  fi
done

[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json (build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only the tracked sources: the build's generated ones (moc, resources) are not ours.
git ls-files -z '*.cpp' >"$work/sources"
python3 - "$build/compile_commands.json" "$work/sources" "$work/compile_commands.json" <<'PY'
import json, os, sys
database, sources, out = sys.argv[1:]
ours = {os.path.realpath(f) for f in open(sources).read().split('\0') if f}
entries = [e for e in json.load(open(database)) if os.path.realpath(os.path.join(e['directory'], e['file'])) in ours]
json.dump(entries, open(out, 'w'))
built = {os.path.realpath(os.path.join(e['directory'], e['file'])) for e in entries}
unbuilt = sorted(os.path.relpath(source) for source in ours - built)  # the benchmarks, unless built
if unbuilt:
    print('lint: not in this build, so not checked:', ' '.join(unbuilt), file=sys.stderr)
PY
started=$SECONDS
tidy=0
# Every core, or what a shared machine allows the build.
run-clang-tidy -quiet -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -p "$work" >"$work/out" 2>"$work/err" || tidy=1
# Without the colours, the command lines and the counts of warnings left out.
sed -e 's/\x1b\[[0-9;]*m//g' "$work/out" "$work/err" \
  | grep -Ev '^[^ ]*clang-tidy(-[0-9]+)? |^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' >"$work/report" || true
# A header's finding once, however many files include it.
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$work/report" \
  | sed -E ':up; s|/[^/]+/\.\./|/|; t up' | sort -u || true)
echo "lint: clang-tidy took $((SECONDS - started)) s"
if [ -n "$findings" ] || [ "$tidy" -ne 0 ]; then
  cat "$work/report"
  echo "lint: clang-tidy findings:" >&2
  [ -z "$findings" ] || echo "$findings" >&2
  tidy=1
fi

[ "$unformatted" -eq 0 ] && [ "$unnamed" -eq 0 ] && [ "$tidy" -eq 0 ]
