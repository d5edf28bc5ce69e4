#!/usr/bin/env bash
# clang-format --dry-run --Werror on the lines of the C++ files changed between BASE and
# HEAD of the repository in the current folder (default HEAD~1: the last commit); fails
# when any of them would change. Only the changed lines: most files were written before
# the style was set down, and a change is not the place to reformat a whole file.
# Usage: scripts/format-check.sh [BASE]
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
base=${1:-HEAD~1}
git rev-parse -q --verify "$base^{commit}" >/dev/null \
  || { echo "format-check: cannot find $base to compare with (a shallow clone?)" >&2; exit 1; }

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
  echo "format-check: changed lines in $unformatted file(s) are not formatted (git clang-format $base formats them)" >&2
  exit 1
fi
