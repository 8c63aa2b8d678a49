#!/usr/bin/env python3
"""Draws the generic app icon (resources/icons/GenericApplicationIcon.png), shown for apps
whose bundle has no readable icon. Standard library only; run again after changing it:

    python3 scripts/make-generic-app-icon.py
"""
import math
import os
import struct
import zlib

SIZE = 512
BODY = 0.805 * SIZE            # the rounded square, inset like ordinary app icons
RADIUS = 0.225 * BODY
TOP = (0x9A, 0xA6, 0xB8)
BOTTOM = (0x55, 0x61, 0x78)
TILE = 0.17 * SIZE             # the 3 x 3 tiles of the glyph
TILE_GAP = 0.055 * SIZE
TILE_RADIUS = 0.24 * TILE


def rounded_box(px, py, cx, cy, half, radius):
    """Signed distance from (px, py) to a square centred at (cx, cy) with rounded corners."""
    qx = abs(px - cx) - (half - radius)
    qy = abs(py - cy) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance):
    return min(max(0.5 - distance, 0.0), 1.0)


def over(dst, src, alpha):
    """Source-over of a straight colour onto a straight RGBA pixel."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = lambda s, d: (s * alpha + d * a * (1 - alpha)) / out_a
    return (mix(src[0], r), mix(src[1], g), mix(src[2], b), out_a)


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    c = SIZE / 2
    result = (0.0, 0.0, 0.0, 0.0)
    # A soft shadow under the body.
    shadow = rounded_box(px, py, c, c + 0.012 * SIZE, BODY / 2, RADIUS)
    result = over(result, (0, 0, 0), 0.28 * min(max(0.5 - shadow / (0.02 * SIZE), 0.0), 1.0))
    body = coverage(rounded_box(px, py, c, c, BODY / 2, RADIUS))
    if body > 0:
        t = (py - (c - BODY / 2)) / BODY
        t = min(max(t, 0.0), 1.0)
        colour = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
        result = over(result, colour, body)
        step = TILE + TILE_GAP
        for row in (-1, 0, 1):
            for column in (-1, 0, 1):
                tile = coverage(rounded_box(px, py, c + column * step, c + row * step, TILE / 2, TILE_RADIUS))
                if tile > 0:
                    result = over(result, (255, 255, 255), 0.92 * tile * body)
    return result


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            row += [round(r), round(g), round(b), round(a * 255)]
        rows.append(row)
    target = os.path.join(os.path.dirname(__file__), "..", "resources", "icons", "GenericApplicationIcon.png")
    with open(target, "wb") as out:
        out.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
