"""Reads the gesture hint window from outside, over the AT-SPI bus, as a screen reader does.

Usage: read-gesture-hint-accessibility.py <application name>
Prints one JSON object: the window's name, and the role, name and number of children of the
element whose name begins with "Picture:".
"""
import json
import sys
import time

import pyatspi


def find(root, predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = pyatspi.findDescendant(root, predicate)
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def find_app(name, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def dump(node, depth=0):
    if node is None or depth > 6:
        return None
    return {"role": node.getRoleName(), "name": node.name,
            "children": [dump(node.getChildAtIndex(i), depth + 1) for i in range(min(node.childCount, 20))]}


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print(json.dumps({"error": "the application never appeared on the accessibility bus"}))
        return 1
    window = find(app, lambda a: a is not None and a.getRoleName() in ("frame", "window"), 10)
    picture = find(app, lambda a: a is not None and (a.name or "").startswith("Picture:"), 10)
    if window is None or picture is None:
        print(json.dumps({"error": "no window or no picture", "tree": dump(app)}))
        return 1
    print(json.dumps({"window": window.name, "role": picture.getRoleName(), "name": picture.name,
                      "children": picture.childCount}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
