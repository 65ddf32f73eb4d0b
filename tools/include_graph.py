#!/usr/bin/env python3
"""Prints the folder-to-folder include graph of src/ and engine/.

A folder is a top folder of src/ (its subfolders count as part of it) or
engine/ and engine/sdl/. For every pair of folders it counts the #include
lines of one that name a header of the other, then prints:

  - the graph, one folder a line with the folders it includes and how often;
  - the pairs that include each other both ways;
  - the strongly connected components with more than one folder (each one
    holds at least one cycle) and their number;
  - every include that points up against the floor order of src/FLOORS
    (a folder may include its own floor and the floors listed before it).

    python3 tools/include_graph.py              # the report
    python3 tools/include_graph.py --check      # also exit 1 on a cycle or an upward include
    python3 tools/include_graph.py --floors F   # another floor file (same format as src/FLOORS)
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def read_floors(path):
    """[(floor, [folders])], lowest floor first. Lines: `floor: folder folder`."""
    floors = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, _, folders = line.partition(":")
            floors.append((name.strip(), folders.split()))
    return floors


def folder_of(relpath):
    """The folder a path below the project root belongs to, or None."""
    parts = relpath.split("/")
    if parts[0] == "engine":
        return "engine/sdl" if len(parts) > 2 and parts[1] == "sdl" else "engine"
    if parts[0] == "src" and len(parts) > 2:
        return parts[1]
    return None


def resolve(include, including, src_folders):
    """The project path an include line names, or None for a system header."""
    if include.startswith("."):
        return os.path.normpath(os.path.join(os.path.dirname(including), include))
    first = include.split("/", 1)[0]
    if first == "engine":
        return include
    if first == "src":
        return include
    if first in src_folders:
        return "src/" + include
    if "/" not in include:
        return os.path.normpath(os.path.join(os.path.dirname(including), include))
    return None


def scan(root):
    """[(including file, line number, include text, target path)]."""
    src_folders = set()
    if os.path.isdir(os.path.join(root, "src")):
        src_folders = {d for d in os.listdir(os.path.join(root, "src"))
                       if os.path.isdir(os.path.join(root, "src", d))}
    found = []
    for top in ("src", "engine"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            target = resolve(m.group(1), rel, src_folders)
                            if target:
                                found.append((rel, number, m.group(1), target))
    return found


def components(nodes, edges):
    """Strongly connected components (Tarjan), each a sorted list."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            result.append(sorted(part))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=ROOT, help="the project root (default: this checkout)")
    parser.add_argument("--floors", help="the floor file (default: ROOT/src/FLOORS)")
    parser.add_argument("--check", action="store_true", help="exit 1 on a cycle or an upward include")
    args = parser.parse_args()

    floors = read_floors(args.floors or os.path.join(args.root, "src", "FLOORS"))
    placed = {folder for _, folders in floors for folder in folders}
    # The engine lies below every floor; its window backend is for the
    # programs only, so nothing in src/ may include it.
    if "engine" not in placed:
        floors.insert(0, ("engine", ["engine"]))
    if "engine/sdl" not in placed:
        floors.append(("backend", ["engine/sdl"]))
    level = {}
    for number, (_, folders) in enumerate(floors):
        for folder in folders:
            level[folder] = number

    includes = scan(args.root)
    edges, nodes, unplaced = {}, set(), set()
    upward = []
    for rel, number, text, target in includes:
        a, b = folder_of(rel), folder_of(target)
        if a is None or b is None:
            continue
        nodes.update((a, b))
        if a == b:
            continue
        edges.setdefault(a, {}).setdefault(b, 0)
        edges[a][b] += 1
        for folder in (a, b):
            if folder not in level:
                unplaced.add(folder)
        if a in level and b in level and level[b] > level[a]:
            upward.append((rel, number, text, floors[level[a]][0], floors[level[b]][0]))

    print("include graph (folder -> included folder x count):")
    for a in sorted(nodes):
        outs = ", ".join(f"{b} x{n}" for b, n in sorted(edges.get(a, {}).items()))
        print(f"  {a}: {outs or '-'}")

    both = sorted((a, b) for a in edges for b in edges[a] if a < b and a in edges.get(b, {}))
    pairs = len(nodes) * (len(nodes) - 1) // 2
    print(f"\npairs including each other both ways: {len(both)} of {pairs}")
    for a, b in both:
        print(f"  {a} <-> {b} ({edges[a][b]} / {edges[b][a]})")

    parts = components(nodes, edges)
    cyclic = [p for p in parts if len(p) > 1]
    print(f"\nstrongly connected components: {len(parts)} of {len(nodes)} folders; "
          f"with a cycle: {len(cyclic)}")
    for p in cyclic:
        print("  " + " ".join(p))

    print(f"\nupward includes (against the floor order): {len(upward)}")
    for rel, number, text, own, other in upward:
        print(f"  {rel}:{number}: \"{text}\" ({own} includes {other})")
    for folder in sorted(unplaced):
        print(f"folder on no floor: {folder}")

    if args.check and (cyclic or upward or unplaced):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
