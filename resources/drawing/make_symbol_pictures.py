#!/usr/bin/env python3
"""Draws the program's pictures (PNG) with the standard library only.

Run from this folder: python3 make_symbol_pictures.py
Writes symbols/sensor.png and symbols/gateway.png (each pixel 4 x 4
supersampled, shapes layered back to front), view/snap_mark.png (32 x 32,
every pixel red with alpha 106) and view/white_10.png (10 x 10, white).
"""
import math
import struct
import zlib

SS = 4  # samples per pixel along each axis


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 8 bits each."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def over(dst, src):
    """Source-over of straight-alpha colours in 0..1."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    oa = sa + da * (1 - sa)
    if oa == 0:
        return (0.0, 0.0, 0.0, 0.0)
    f = lambda s, d: (s * sa + d * da * (1 - sa)) / oa
    return (f(sr, dr), f(sg, dg), f(sb, db), oa)


def hexcolour(h, a=1.0):
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def render(width, height, layers):
    """layers: (inside(x, y) -> bool, colour) pairs, back to front."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    c = (0.0, 0.0, 0.0, 0.0)
                    for inside, colour in layers:
                        if inside(x, y):
                            c = over(c, colour)
                    # premultiplied accumulation
                    acc[0] += c[0] * c[3]
                    acc[1] += c[1] * c[3]
                    acc[2] += c[2] * c[3]
                    acc[3] += c[3]
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                r, g, b = (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3])
            else:
                r = g = b = 0.0
            row.append(tuple(int(round(v * 255)) for v in (r, g, b, a)))
        rows.append(row)
    return rows


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def everywhere(x, y):
    return True


def rounded_square(x0, y0, x1, y1, rad):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + rad), x1 - rad)
        cy = min(max(y, y0 + rad), y1 - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
    return inside


def sensor():
    # 32 x 32, opaque: light square, round sensor body, green indicator.
    c = 16.0
    layers = [
        (everywhere, hexcolour("e9edf1")),
        (rounded_square(1, 1, 31, 31, 4), hexcolour("f7f9fb")),
        (disc(c, c + 0.8, 13.2), hexcolour("9aa3ad", 0.55)),  # soft shadow
        (disc(c, c, 13.0), hexcolour("7d8792")),  # rim
        (disc(c, c, 11.6), hexcolour("dfe3e8")),
        (disc(c - 1.5, c - 1.5, 8.5), hexcolour("f4f6f8")),  # highlight
        (disc(c, c, 6.2), hexcolour("b4bcc5")),  # lens ring
        (disc(c, c, 5.0), hexcolour("55606c")),  # lens
        (disc(c - 1.6, c - 1.8, 1.6), hexcolour("c9d1da")),  # lens glint
        (disc(c + 6.6, c + 6.6, 2.6), hexcolour("1d6b2a")),  # indicator rim
        (disc(c + 6.6, c + 6.6, 1.9), hexcolour("3ecf4f")),  # green indicator
        (disc(c + 6.0, c + 6.0, 0.7), hexcolour("c8f5cd")),
    ]
    return render(32, 32, layers)


def gateway():
    # 48 x 37 with transparency: a round device seen slightly from above.
    cx, cy = 24.0, 17.0
    layers = [
        (ellipse(cx, cy + 3.0, 21.5, 15.0), hexcolour("2b3440", 0.25)),  # shadow
        (ellipse(cx, cy + 1.8, 21.0, 14.6), hexcolour("4a5563")),  # side wall
        (ellipse(cx, cy, 21.0, 14.6), hexcolour("aab4c0")),  # top rim
        (ellipse(cx, cy, 18.8, 12.8), hexcolour("e6eaef")),  # top face
        (ellipse(cx - 3.0, cy - 2.5, 11.0, 6.5), hexcolour("ffffff", 0.55)),  # sheen
        (ring(cx, cy, 6.0, 7.2), hexcolour("8e99a6", 0.9)),  # centre groove
        (disc(cx, cy, 2.4), hexcolour("2f6fd0")),  # status light
        (disc(cx - 0.7, cy - 0.7, 0.8), hexcolour("bcd6ff")),
        (disc(cx - 11.0, cy + 5.5, 1.3), hexcolour("2f6fd0")),  # link lights
        (disc(cx - 7.0, cy + 8.0, 1.3), hexcolour("3ecf4f")),
    ]
    return render(48, 37, layers)


def solid(width, height, rgba):
    return [[rgba] * width for _ in range(height)]


if __name__ == "__main__":
    write_png("symbols/sensor.png", 32, 32, sensor())
    write_png("symbols/gateway.png", 48, 37, gateway())
    write_png("view/snap_mark.png", 32, 32, solid(32, 32, (255, 0, 0, 106)))
    write_png("view/white_10.png", 10, 10, solid(10, 10, (255, 255, 255, 255)))
