#!/usr/bin/env python3
"""No circle of includes between units of src/: a .cpp and the .h of the same name are one unit.

A unit that includes another unit's header depends on it; a loop of such dependencies means
neither can be read, tested or moved without the other. Includes are followed the way the
compiler finds ours: "dir/x.h" and <dir/x.h> from src/, a name with ./ or ../ from the
including file's folder, a bare "x.h" beside the including file. Others are the system's.

Usage: check_units.py SOURCE_ROOT   (prints each circle as "a -> b -> a"; exit 1 if any)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
SOURCES = ('.cpp', '.h')


def unit_of(path, src):
    return os.path.splitext(os.path.relpath(path, src))[0]


def resolve(including, kind, name, src, ours):
    if '/./' in f'/{name}/' or '/../' in f'/{name}/':
        base = os.path.dirname(including) if kind == '"' else src
        return os.path.normpath(os.path.join(base, name))
    if kind == '"' and os.path.exists(os.path.join(os.path.dirname(including), name)):
        return os.path.join(os.path.dirname(including), name)
    if '/' in name and name.split('/')[0] in ours:
        return os.path.join(src, name)
    return None


def dependencies(src):
    ours = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    graph = {}
    for folder, _, files in os.walk(src):
        for file in sorted(files):
            if not file.endswith(SOURCES):
                continue
            path = os.path.join(folder, file)
            unit = unit_of(path, src)
            needs = graph.setdefault(unit, set())
            with open(path, encoding='utf-8', errors='replace') as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(path, match.group(1), match.group(2), src, ours)
                    if target and os.path.exists(target):
                        other = unit_of(target, src)
                        if other != unit:
                            needs.add(other)
    return graph


def circles(graph):
    """Each strongly connected group of more than one unit, as one loop through it."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(unit):
        # Iterative Tarjan: the source tree is small, but recursion depth is not ours to assume.
        work = [(unit, iter(sorted(graph.get(unit, ()))))]
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return [loop_through(graph, group) for group in sorted(groups)]


def loop_through(graph, group):
    """The shortest loop from the group's first unit back to it, inside the group."""
    start, members = group[0], set(group)
    paths = {start: [start]}
    queue = [start]
    while queue:
        unit = queue.pop(0)
        for other in sorted(graph[unit] & members):
            if other == start:
                return paths[unit] + [start]
            if other not in paths:
                paths[other] = paths[unit] + [other]
                queue.append(other)
    return group


def main():
    src = os.path.join(os.path.abspath(sys.argv[1]), 'src')
    found = circles(dependencies(src))
    for loop in found:
        print(' -> '.join(loop))
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
