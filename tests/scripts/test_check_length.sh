#!/usr/bin/env bash
# Plants files of chosen lengths in a tree of its own and expects scripts/check-length to refuse each file
# under src/ longer than 800 lines, by name and length, and to let one of 800 lines pass.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/check-length.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# A file of `count` lines; "nonl" leaves the last one without its newline.
plant() { # path count [nonl]
    mkdir -p "$(dirname "$work/$1")"
    awk -v n="$2" 'BEGIN { for (i = 1; i <= n; i++) print "// line " i }' >"$work/$1"
    if [ "${3:-}" = nonl ]; then truncate -s -1 "$work/$1"; fi
}

# expected outcome | files planted (path:lines[:nonl], space-separated) | a text the answer must hold
cases=(
  "pass|src/core/Small.cpp:10 src/core/Edge.h:800|2 files of at most 800 lines"
  "fail|src/masters/forms/Long.cpp:801|src/masters/forms/Long.cpp: 801 lines, more than 800"
  "fail|src/ui/Header.h:900|src/ui/Header.h: 900 lines, more than 800"
  # The last line counts without its newline.
  "fail|src/billing/Tail.cpp:801:nonl|src/billing/Tail.cpp: 801 lines"
  "pass|src/billing/Tail.cpp:800:nonl|1 files of at most 800 lines"
  # Only C++ files of src/ are weighed.
  "pass|src/core/Ok.cpp:5 src/core/notes.md:2000 tests/core/test_long.cpp:2000|1 files of at most 800 lines"
  "fail|src/a/One.cpp:1000 src/b/Two.h:1200 src/c/Three.cpp:3|2 of 3 files are longer than 800 lines"
)

mkdir -p "$work/scripts"
cp "$root/scripts/check-length" "$work/scripts/"
for c in "${cases[@]}"; do
  IFS='|' read -r expect planted expected <<<"$c"
  rm -rf "$work/src" "$work/tests"
  mkdir -p "$work/src"
  for p in $planted; do
    IFS=':' read -r path count nonl <<<"$p"
    plant "$path" "$count" "$nonl"
  done
  out=$("$work/scripts/check-length" "$work" 2>&1)
  rc=$?
  if [[ $expect == fail && $rc -eq 0 ]] || [[ $expect == pass && $rc -ne 0 ]] || [[ $out != *"$expected"* ]]; then
    echo "FAILED: planting '$planted' (expected $expect with '$expected'), rc $rc: $out"
    failed=1
  fi
done
exit $failed
