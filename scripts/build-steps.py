#!/usr/bin/env python3
"""The longest steps of the last build in a build folder, from ninja's own log (.ninja_log),
and the time spent per target. Run after a full build (a clean folder) to see where it goes.

    python3 scripts/build-steps.py [build folder] [--top N]
"""

import argparse
import os
import re
import sys


def steps(log_path):
    """The steps of the latest build: (seconds, output), one per command."""
    with open(log_path, encoding="utf-8") as log:
        header = log.readline()
        if not header.startswith("# ninja log v"):
            sys.exit(f"{log_path}: not a ninja log")
        entries = []
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                continue
            start, end, _, output, command_hash = fields
            entries.append((int(start), int(end), output, command_hash))
    # Ninja appends; a later build starts again at 0 ms. Keep the last run only.
    last = []
    for entry in entries:
        if last and entry[0] < last[-1][0] and entry[0] == 0:
            last = []
        last.append(entry)
    # A command with several outputs is listed once per output.
    seen = set()
    result = []
    for start, end, output, command_hash in last:
        key = (start, command_hash)
        if key in seen:
            continue
        seen.add(key)
        result.append(((end - start) / 1000.0, output))
    return result


def target_of(output):
    """The CMake target an output belongs to (the folder before .dir), or the output itself."""
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if match:
        return match.group(1)
    return os.path.basename(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--top", type=int, default=25)
    arguments = parser.parse_args()
    result = steps(os.path.join(arguments.build, ".ninja_log"))
    if not result:
        sys.exit("no steps logged")
    total = sum(seconds for seconds, _ in result)
    print(f"{len(result)} steps, {total:.0f} s of compiler and linker time in all")
    print(f"\nlongest {arguments.top} steps:")
    for seconds, output in sorted(result, reverse=True)[: arguments.top]:
        print(f"{seconds:8.1f} s  {output}")
    per_target = {}
    for seconds, output in result:
        name = target_of(output)
        per_target[name] = per_target.get(name, 0.0) + seconds
    print(f"\nlongest {arguments.top} targets:")
    for name, seconds in sorted(per_target.items(), key=lambda item: -item[1])[: arguments.top]:
        print(f"{seconds:8.1f} s  {name}")


if __name__ == "__main__":
    main()
