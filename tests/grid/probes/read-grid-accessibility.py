"""Reads a grid's accessibility tree from outside, over the AT-SPI bus, as a screen reader does.

Usage: read-grid-accessibility.py <application name>
Prints one JSON object: the grid's role and name, its children with their names, roles,
descriptions and actions, and the children after the second child was pressed.
"""
import json
import sys
import time

import pyatspi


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


def find_grid(app, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        grid = pyatspi.findDescendant(app, lambda a: a is not None and a.name == "Apps")
        if grid is not None:
            return grid
        time.sleep(0.2)
    return None


def describe(node):
    actions = []
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return {
        "name": node.name,
        "role": node.getRoleName(),
        "description": node.description,
        "actions": actions,
        "size": [extents.width, extents.height],
    }


def children(grid):
    return [describe(grid.getChildAtIndex(i)) for i in range(grid.childCount)]


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print(json.dumps({"error": "the application never appeared on the accessibility bus"}))
        return 1
    grid = find_grid(app)
    if grid is None:
        print(json.dumps({"error": "the application shows no grid named Apps"}))
        return 1
    result = {"role": grid.getRoleName(), "name": grid.name, "children": children(grid)}
    pressed = grid.getChildAtIndex(1)
    action = pressed.queryAction()
    result["pressed"] = action.doAction(0)
    # The app turns to its second page: the children are replaced.
    after = []
    end = time.monotonic() + 10
    while time.monotonic() < end:
        after = [child["name"] for child in children(grid)]
        if after and after[0] != result["children"][0]["name"]:
            break
        time.sleep(0.2)
    result["after"] = after
    print(json.dumps(result))
    return 0


if __name__ == "__main__":
    sys.exit(main())
