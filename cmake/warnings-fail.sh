#!/usr/bin/env bash
# Compiler launcher of a SUITE_WERROR build: runs the compile (through the compiler cache, which replays a cached
# object's warnings) and fails it when the compiler warned. The compile's own flags stay those of every other build,
# so the objects are shared with them in the cache, and an object cached with a warning fails here as well.
err=$(mktemp) || exit 1
trap 'rm -f "$err"' EXIT
"$@" 2>"$err"
rc=$?
cat "$err" >&2
if [ "$rc" -eq 0 ] && grep -q 'warning:' "$err"; then
    echo "warnings fail this build (SUITE_WERROR)" >&2
    rc=1
fi
exit "$rc"
