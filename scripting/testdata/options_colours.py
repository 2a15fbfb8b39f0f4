#!/usr/bin/python3
"""Prints the colours a script can ask for, read with struct from an options.kvr file.

    options_colours.py options.kvr

One line each: "pen #RRGGBB", "background #RRGGBB", "sign <n> #RRGGBB #RRGGBB" (the colour,
then the colour blended over the background with its own alpha), and
"planet <body> <sign> <pen|brush> <direct|retro> #RRGGBB". Colours are ARGB, little-endian.
"""
import struct
import sys

RECORD_SIZE = 67152
COLOURS = 5356        # ChartColours: 28 ARGB entries
PEN, BACKGROUND, SIGNS = 12, 13, 16
GLYPH_STYLES = 5992   # 18 bodies x 12 signs x (direct, retrograde), 28 bytes each
STYLE_SIZE = 28


def text(argb):
    return "#%02X%02X%02X" % ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)


def blend(colour, background):
    alpha = colour >> 24
    out = 0
    for shift in (0, 8, 16):
        c = (colour >> shift) & 0xFF
        b = (background >> shift) & 0xFF
        out |= min(b * (255 - alpha) // 255 + c * alpha // 255, 255) << shift
    return out


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) != RECORD_SIZE:
        sys.exit("not an options file: %d bytes" % len(data))
    colours = struct.unpack_from("<28I", data, COLOURS)
    print("pen", text(colours[PEN]))
    print("background", text(colours[BACKGROUND]))
    for sign in range(12):
        colour = colours[SIGNS + sign]
        print("sign", sign, text(colour), text(blend(colour, colours[BACKGROUND])))
    for body in range(18):
        for sign in range(12):
            for retro, motion in enumerate(("direct", "retro")):
                offset = GLYPH_STYLES + STYLE_SIZE * (24 * body + 2 * sign + retro)
                pen, brush = struct.unpack_from("<2I", data, offset)
                print("planet", body, sign, "pen", motion, text(pen))
                print("planet", body, sign, "brush", motion, text(brush))


if __name__ == "__main__":
    main(sys.argv[1])
