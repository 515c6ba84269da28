#!/usr/bin/env bash
# Lists the rings of folders under Contabilita/: the groups of folders whose sources include each other round
# (a file in A including "Contabilita/B/..." is an edge A -> B; a ring is a strongly connected group of two or
# more folders). Each ring is printed with one file:line for every edge inside it, then the count of rings.
#
#   folder-cycles.sh [--all] [--check] [DIR]
#     --all    the tests (files under a tests/ folder) count too; by default they are left out
#     --check  exit 1 when there is any ring
#     DIR      the folder to read instead of the repository's Contabilita/ (its subfolders are the folders)
set -euo pipefail
tests=0
check=0
root=""
for a in "$@"; do
    case "$a" in
    --all) tests=1 ;;
    --check) check=1 ;;
    -*) echo "folder-cycles.sh: unknown option $a" >&2; exit 2 ;;
    *) root="$a" ;;
    esac
done
[ -n "$root" ] || root="$(dirname "$0")/../Contabilita"
[ -d "$root" ] || { echo "folder-cycles.sh: no folder $root" >&2; exit 2; }

exec python3 - "$root" "$tests" "$check" <<'EOF'
import os, re, sys

root, with_tests, check = sys.argv[1], sys.argv[2] == "1", sys.argv[3] == "1"
include = re.compile(r'^\s*#\s*include\s*["<]Contabilita/([^/">]+)/')

# edges[a][b]: the first file:line (in path order) where a file of folder a includes one of folder b
edges = {}
for folder in sorted(os.listdir(root)):
    top = os.path.join(root, folder)
    if not os.path.isdir(top):
        continue
    edges.setdefault(folder, {})
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames.sort()
        if not with_tests and "tests" in os.path.relpath(dirpath, root).split(os.sep):
            continue
        for name in sorted(filenames):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = include.match(line)
                    if m and m.group(1) != folder:
                        where = "Contabilita/" + os.path.relpath(path, root).replace(os.sep, "/")
                        edges[folder].setdefault(m.group(1), f"{where}:{n}")

# Tarjan's strongly connected components, without recursion
index, low, on_stack, stack, groups = {}, {}, set(), [], []
for start in sorted(edges):
    if start in index:
        continue
    work = [(start, iter(sorted(edges[start])))]
    index[start] = low[start] = len(index)
    stack.append(start); on_stack.add(start)
    while work:
        v, it = work[-1]
        w = next(it, None)
        if w is None:
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    x = stack.pop(); on_stack.discard(x); group.append(x)
                    if x == v:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
        elif w not in edges:
            continue  # an include of a folder that does not exist here
        elif w not in index:
            index[w] = low[w] = len(index)
            stack.append(w); on_stack.add(w)
            work.append((w, iter(sorted(edges[w]))))
        elif w in on_stack:
            low[v] = min(low[v], index[w])

groups.sort()
for group in groups:
    print(" ".join(group))
    members = set(group)
    for a in group:
        for b in sorted(edges[a]):
            if b in members:
                print(f"    {a} -> {b}  {edges[a][b]}")
print(f"{len(groups)} rings of folders include each other round")
sys.exit(1 if check and groups else 0)
EOF
