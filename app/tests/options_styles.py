#!/usr/bin/python3
"""Reads the fonts, glyph styles and house halos kept in options.kvr with struct, from the
record's byte layout: the five fonts at byte 4212, 228 bytes each (the 92-byte logical font:
height, a little-endian int, first, weight at 16, italic, underline and strike-out bytes at 20,
the face name of 32 UTF-16 units at 28; then the size in points, an int, at 92, the 0x00BBGGRR
colour at 96 and the style name of 64 units at 100), then the RTF-tables flag (an int) at 5352;
the glyph styles at 5992: 18 bodies x 12 signs x (direct, retrograde) of 28 bytes (pen colour,
brush colour, pen width as a float, halo byte at 12, halo centre and edge colours at 16 and
20, halo size as a float at 24), then the 18 body colours at 18088; the house halos at 18160:
18 bodies x 12 houses of 16 bytes (halo byte, 3 reserved, centre and edge colours, size).

    options_styles.py OPTIONS_FILE NAME=VALUE ...

Names: font<k>Face, font<k>Height, font<k>Weight, font<k>Italic, font<k>Underline,
font<k>StrikeOut, font<k>Points, font<k>Colour, useRtfTables; style<b>.<s>.<d|r>.<field> with
field penColour, brush, penWidth, haloOn, centre, edge, haloSize; bodyColour<b>;
halo<b>.<h>.<field> with field on, centre, edge, size; styleHalosOff and houseHalosOff (1 when
every halo byte of the table is 0); bytes<first>-<last>=OTHER_FILE (equal to those of the other
file, "equal" or "differ"). Colours are 8 hexadecimal digits, floats Python's repr. Prints what
it read; exits 1 when a value differs."""
import struct
import sys

OPTIONS_SIZE = 67152
FONTS, STYLES, BODY_COLOURS, HALOS = 4212, 5992, 18088, 18160


def read(path):
    data = open(path, "rb").read()
    if len(data) != OPTIONS_SIZE:
        sys.exit(f"{path}: {len(data)} bytes, not {OPTIONS_SIZE}")
    return data


def text(data, offset, units):
    return data[offset:offset + 2 * units].decode("utf-16-le").split("\0", 1)[0]


data = read(sys.argv[1])
values = {}
for k in range(5):
    f = FONTS + 228 * k
    height, weight = struct.unpack_from("<i12xi", data, f)
    values[f"font{k}Height"] = str(height)
    values[f"font{k}Weight"] = str(weight)
    values[f"font{k}Italic"], values[f"font{k}Underline"], values[f"font{k}StrikeOut"] = (
        str(b) for b in data[f + 20:f + 23])
    values[f"font{k}Face"] = text(data, f + 28, 32)
    points, colour = struct.unpack_from("<iI", data, f + 92)
    values[f"font{k}Points"] = str(points)
    values[f"font{k}Colour"] = f"{colour:08x}"
values["useRtfTables"] = str(struct.unpack_from("<i", data, FONTS + 1140)[0])

style_halos = []
for b in range(18):
    values[f"bodyColour{b}"] = f"{struct.unpack_from('<I', data, BODY_COLOURS + 4 * b)[0]:08x}"
    for s in range(12):
        for m, motion in enumerate("dr"):
            offset = STYLES + 28 * (24 * b + 2 * s + m)
            pen, brush, width, on, centre, edge, size = struct.unpack_from("<IIfB3xIIf", data, offset)
            style_halos.append(on)
            for field, value in (("penColour", f"{pen:08x}"), ("brush", f"{brush:08x}"),
                                 ("penWidth", repr(width)), ("haloOn", str(on)),
                                 ("centre", f"{centre:08x}"), ("edge", f"{edge:08x}"),
                                 ("haloSize", repr(size))):
                values[f"style{b}.{s}.{motion}.{field}"] = value
house_halos = []
for b in range(18):
    for h in range(12):
        on, centre, edge, size = struct.unpack_from("<B3xIIf", data, HALOS + 16 * (12 * b + h))
        house_halos.append(on)
        for field, value in (("on", str(on)), ("centre", f"{centre:08x}"), ("edge", f"{edge:08x}"),
                             ("size", repr(size))):
            values[f"halo{b}.{h}.{field}"] = value
values["styleHalosOff"] = "1" if not any(style_halos) else "0"
values["houseHalosOff"] = "1" if not any(house_halos) else "0"

wrong = []
for name, want in (arg.split("=", 1) for arg in sys.argv[2:]):
    if name.startswith("bytes"):
        first, last = (int(n) for n in name[5:].split("-"))
        same = data[first:last + 1] == read(want)[first:last + 1]
        if not same:
            wrong.append(f"{name} differ from {want}")
        continue
    print(f"{name}={values[name]}")
    if values[name] != want:
        wrong.append(f"{name} is {values[name]!r}, expected {want!r}")
for line in wrong:
    print(line)
sys.exit(1 if wrong else 0)
