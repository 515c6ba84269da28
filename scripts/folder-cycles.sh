#!/usr/bin/env bash
# Lists the pairs of folders under Contabilita/ whose sources include each other's headers (tests left out),
# then their count. With --all the tests count too.
set -euo pipefail
cd "$(dirname "$0")/../Contabilita"
tests=exclude
[ "${1:-}" = "--all" ] && tests=include
grep -rE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"Contabilita/[^/"]+/' . |
    { if [ "$tests" = exclude ]; then grep -v '/tests/'; else cat; fi; } |
    sed -E 's|^\./([^/]+)/[^:]*:.*"Contabilita/([^/"]+)/.*|\1 \2|' |
    grep -E '^[^ ]+ [^ ]+$' | awk '$1 != $2' | sort -u >/tmp/folder-edges.$$
awk 'NR == FNR { e[$1 " " $2] = 1; next } $1 < $2 && (($2 " " $1) in e) { print $1 " <-> " $2 }' \
    /tmp/folder-edges.$$ /tmp/folder-edges.$$ | sort
echo "$(awk 'NR == FNR { e[$1 " " $2] = 1; next } $1 < $2 && (($2 " " $1) in e)' \
    /tmp/folder-edges.$$ /tmp/folder-edges.$$ | wc -l) folder pairs include each other"
rm -f /tmp/folder-edges.$$
