#!/usr/bin/env bash
# Lints the C++ sources; any finding fails.
# - scripts/format-check.sh: clang-format on the lines of the C++ files changed since BASE
#   (default HEAD~1: the last commit, which is what CI sees in its clean clone of main;
#   pass main to check a branch's commits before landing).
# - clang-tidy with the project's .clang-tidy over every tracked source file in the
#   build's compile_commands.json, in parallel. It reads the build's generated sources,
#   so the build must have run first.
# Usage: scripts/lint.sh [BUILD_DIR [BASE]]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh lint
build=$(realpath "${1:-build}")
base=${2:-HEAD~1}
unformatted=0
scripts/format-check.sh "$base" || unformatted=1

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
