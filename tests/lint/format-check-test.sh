#!/usr/bin/env bash
# Usage: format-check-test.sh CHECK CLANG_FORMAT_FILE WORK
# Each case starts from a repository whose first commit holds a file with one line the
# style would change, makes commits on it, and runs the check from BASE to HEAD.
set -euo pipefail
check=$1 style=$2
# A folder of this run's own: two runs at once in one build folder must not share one.
mkdir -p "$(dirname "$3")"
work=$(mktemp -d "$3.XXXXXX")
trap 'rm -rf "$work" "$work.out"' EXIT
failures=0

repo() {
  rm -rf "$work" && mkdir -p "$work" && cd "$work"
  git init -q . && git config user.email test@example.invalid && git config user.name test
  git config commit.gpgsign false
  cp "$style" .clang-format
  printf 'int  old=1;\nint kept = 2;\n' >a.cpp
  git add -A && git commit -qm first
}
commit() { git add -A && git commit -qm "$1"; }

# expect <case> <pass|fail> <base> <commands making the commits>
expect() {
  local name=$1 want=$2 base=$3 got
  repo
  eval "$4"
  if "$check" "$base" >"$work.out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: expected $want, got $got"; cat "$work.out"; failures=$((failures + 1))
  fi
}

expect "a formatted line beside an old unformatted one" pass HEAD~1 \
  'printf "int added = 3;\n" >>a.cpp; commit add'
expect "an unformatted changed line" fail HEAD~1 \
  'printf "int  added=3;\n" >>a.cpp; commit add'
expect "an old unformatted line changed, still unformatted" fail HEAD~1 \
  'sed -i "s/old=1/old=2/" a.cpp; commit change'
expect "a deletion beside an unformatted line" pass HEAD~1 \
  'sed -i "/kept/d" a.cpp; commit delete'
expect "a file moved unchanged" pass HEAD~1 \
  'git mv a.cpp b.cpp; commit move'
expect "a new unformatted header" fail HEAD~1 \
  'printf "#pragma once\nint  h=4;\n" >c.h; commit header'
expect "not C++" pass HEAD~1 \
  'printf "int  x=1;\n" >notes.txt; commit notes'
expect "an unformatted line in an earlier commit than the last, checked from the base" fail HEAD~2 \
  'printf "int  added=3;\n" >>a.cpp; commit one; printf "int more = 4;\n" >>a.cpp; commit two'
expect "a base that does not exist" fail no-such-commit \
  'printf "int added = 3;\n" >>a.cpp; commit add'

[ "$failures" -eq 0 ]
