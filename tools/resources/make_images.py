#!/usr/bin/python3
"""Makes the tools program's pictures, once; the results are committed.

    make_images.py SKY_BMP ICON_PNG

SKY_BMP: the background picture of the tools' main window (sky.bmp beside the program), a
night sky drawn here from a fixed seed: a blue gradient, a faint band of haze across it and
a few thousand stars of several colours. 1024 x 640 pixels, 8 bits a pixel with a palette,
RLE8-compressed (Windows BMP version 3).
ICON_PNG: the program's 32 x 32 icon, a gold five-pointed star on a dark blue disc (PNG).
Only the standard library is used; the same call writes the same bytes.
"""
import math
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = 1024, 640
SKY_LEVELS = 128           # palette entries 0..127: the sky's brightness ramp
STAR_TINTS = [(255, 255, 255), (190, 210, 255), (255, 236, 190), (255, 200, 160)]
STAR_LEVELS = 32           # entries 128..255: each tint at 32 brightnesses


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def palette():
    top, bottom, haze = (4, 7, 24), (22, 30, 72), (70, 78, 120)
    entries = []
    for i in range(SKY_LEVELS):
        t = i / (SKY_LEVELS - 1)
        entries.append(lerp(top, bottom, min(t * 2, 1)) if t < 0.5 else
                       lerp(bottom, haze, (t - 0.5) * 2))
    for tint in STAR_TINTS:
        for k in range(STAR_LEVELS):
            entries.append(lerp((30, 36, 80), tint, (k + 1) / STAR_LEVELS))
    return entries


def sky_pixels(rng):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            level = 0.45 * y / HEIGHT
            # A band of haze from the lower left to the upper right, with soft waves.
            d = (x * 0.55 + (HEIGHT - y) - 560) / 120.0
            band = math.exp(-d * d) * (0.35 + 0.1 * math.sin(x / 37.0) * math.cos(y / 23.0))
            row.append(min(SKY_LEVELS - 1, int((level + band) * (SKY_LEVELS - 1))))
        rows.append(row)

    def star(x, y, tint, brightness):
        k = max(0, min(STAR_LEVELS - 1, int(brightness * STAR_LEVELS) - 1))
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            current = rows[y][x]
            index = SKY_LEVELS + tint * STAR_LEVELS + k
            if current < SKY_LEVELS or (current - SKY_LEVELS) % STAR_LEVELS < k:
                rows[y][x] = index

    for _ in range(5200):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
        tint = rng.choices(range(4), weights=[6, 3, 2, 1])[0]
        brightness = rng.random() ** 3
        star(x, y, tint, 0.25 + 0.75 * brightness)
        if brightness > 0.55:  # bright stars get a small cross
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                star(x + dx, y + dy, tint, 0.5 * brightness)
        if brightness > 0.9:
            for r in (2, 3):
                for dx, dy in ((r, 0), (-r, 0), (0, r), (0, -r)):
                    star(x + dx, y + dy, tint, 0.35 * brightness / (r - 1))
    return rows


def rle8(rows):
    out = bytearray()
    for row in reversed(rows):  # bottom-up
        x = 0
        while x < WIDTH:
            run = 1
            while x + run < WIDTH and run < 255 and row[x + run] == row[x]:
                run += 1
            out += bytes((run, row[x]))
            x += run
        out += b"\0\0"  # end of line
    out[-2:] = b"\0\1"  # end of bitmap
    return bytes(out)


def write_bmp(path):
    rng = random.Random(20240517)
    colours = palette()
    data = rle8(sky_pixels(rng))
    table = b"".join(struct.pack("<BBBx", b, g, r) for r, g, b in colours)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 1, len(data), 2835, 2835,
                       len(colours), 0)
    with open(path, "wb") as f:
        f.write(header + info + table + data)


def write_icon(path):
    size = 32
    pixels = []
    cx = cy = (size - 1) / 2
    outer, inner = 13.5, 5.6
    points = [(cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
               cy - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5))
              for k in range(10)]

    def inside(px, py):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    for y in range(size):
        row = bytearray(b"\0")  # filter type 0
        for x in range(size):
            # Four samples a pixel smooth the edges.
            star = sum(inside(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75)) / 4
            disc = max(0.0, min(1.0, 15.5 - math.hypot(x + 0.5 - 16, y + 0.5 - 16)))
            r, g, b = lerp((18, 26, 70), (250, 200, 60), star)
            row += bytes((r, g, b, round(255 * max(disc, star))))
        pixels.append(bytes(row))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(pixels), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_bmp(sys.argv[1])
    write_icon(sys.argv[2])
