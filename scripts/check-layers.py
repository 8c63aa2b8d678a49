#!/usr/bin/env python3
"""Fails when a source file includes a header of a library that its own library does not link.

Usage: check-layers.py <build>/layers.txt <source root>
layers.txt has one line per library: name|folder;folder|linked;libraries (written by CMake).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    layers_file, root = sys.argv[1], sys.argv[2]
    folders_of, links_of = {}, {}
    for line in open(layers_file, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line:
            continue
        name, folders, links = line.split("|")
        folders_of[name] = [f for f in folders.split(";") if f]
        links_of[name] = [l for l in links.split(";") if l]
    library_of_folder = {f: name for name, fs in folders_of.items() for f in fs}

    def closure(name):
        seen, todo = {name}, [name]
        while todo:
            for dep in links_of.get(todo.pop(), []):
                if dep in links_of and dep not in seen:
                    seen.add(dep)
                    todo.append(dep)
        return seen

    def library_of_include(path):
        for base in ("", "platform"):
            candidate = os.path.join(root, base, path)
            if os.path.isfile(candidate):
                folder = os.path.relpath(os.path.dirname(candidate), root)
                return library_of_folder.get(folder)
        return None

    faults = []
    for name, folders in folders_of.items():
        allowed = closure(name)
        for folder in folders:
            for entry in sorted(os.listdir(os.path.join(root, folder))):
                if not entry.endswith((".h", ".cpp")):
                    continue
                source = os.path.join(root, folder, entry)
                text = open(source, encoding="utf-8", errors="replace").read()
                for included in INCLUDE.findall(text):
                    owner = library_of_include(included)
                    if owner is not None and owner not in allowed:
                        faults.append(f"{folder}/{entry}: includes {included} ({owner}), which {name} does not link")
    for fault in faults:
        print(fault)
    print(f"{len(folders_of)} libraries checked, {len(faults)} wrong includes")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
