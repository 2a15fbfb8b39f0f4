#!/usr/bin/python3
"""Reads the colours, drawing switches and nakshatras kept in options.kvr with struct, from the
record's byte layout: the chart colours at byte 5356 (28 little-endian ARGB values, then the pen
width, a float, at 5468, then the background image path, 260 UTF-16 units, at 5472); the display
settings at 21616 (the twelve aspect filter masks, ints: shown bodies, shown houses, aspected
bodies, aspected houses, body aspect sets, house aspect sets, two each, external or Western
first; the drawing type, an int, at 21664; the glyph-font, horizontal-horizon and
counter-clockwise bytes at 21668; the origin angle's value, a double in degrees, at 21680; the
decorated-glyph, tooltip and show-stars bytes at 21696; the show-nakshatras, colour-nakshatras,
colour-signs, information, show-signs, show-exaltations and show-graduations bytes at 21712; the
smoothing mode, an int, at 21720; the gradient byte at 21724; the aspect ratio, a float, at
21728); the nakshatra table at 25232: 27 entries of 808 bytes (index byte, lord byte, name of
100 UTF-16 units, description of 300, 2 padding bytes, the ARGB colour).

    options_display.py OPTIONS_FILE NAME=VALUE ...

Names: shownBodies<i>, shownHouses<i>, aspectedBodies<i>, aspectedHouses<i>,
bodyAspectSets<i>, houseAspectSets<i> (i 0 or 1), colour<i> (hexadecimal, 8 digits), penWidth, image, drawingType, signGlyphFont,
horizonHorizontal, counterClockwise, origin, decoratedGlyphs, tooltips, showStars,
showNakshatras, colourNakshatras, colourSigns, showInformation, showSigns, showExaltations,
showGraduations, smoothingMode, useGradients, aspectRatio, naks<i>Name, naks<i>Description,
naks<i>Colour. Prints what it read; exits 1 when a value differs."""
import struct
import sys

OPTIONS_SIZE = 67152


def text(data, offset, units):
    raw = data[offset:offset + 2 * units].decode("utf-16-le")
    return raw.split("\0", 1)[0]


data = open(sys.argv[1], "rb").read()
if len(data) != OPTIONS_SIZE:
    sys.exit(f"{sys.argv[1]}: {len(data)} bytes, not {OPTIONS_SIZE}")
values = {}
for i, colour in enumerate(struct.unpack_from("<28I", data, 5356)):
    values[f"colour{i}"] = f"{colour:08x}"
values["penWidth"] = repr(struct.unpack_from("<f", data, 5468)[0])
values["image"] = text(data, 5472, 260)
masks = struct.unpack_from("<12i", data, 21616)
for i, name in enumerate(("shownBodies", "shownHouses", "aspectedBodies", "aspectedHouses",
                          "bodyAspectSets", "houseAspectSets")):
    values[f"{name}0"], values[f"{name}1"] = str(masks[2 * i]), str(masks[2 * i + 1])
values["drawingType"] = str(struct.unpack_from("<i", data, 21664)[0])
for name, offset in (("signGlyphFont", 21668), ("horizonHorizontal", 21669), ("counterClockwise", 21670),
                     ("decoratedGlyphs", 21696), ("tooltips", 21697), ("showStars", 21698),
                     ("showNakshatras", 21712), ("colourNakshatras", 21713), ("colourSigns", 21714),
                     ("showInformation", 21715), ("showSigns", 21716), ("showExaltations", 21717),
                     ("showGraduations", 21718), ("useGradients", 21724)):
    values[name] = str(data[offset])
values["origin"] = repr(struct.unpack_from("<d", data, 21680)[0])
values["smoothingMode"] = str(struct.unpack_from("<i", data, 21720)[0])
values["aspectRatio"] = repr(struct.unpack_from("<f", data, 21728)[0])
for i in range(27):
    entry = 25232 + 808 * i
    values[f"naks{i}Name"] = text(data, entry + 2, 100)
    values[f"naks{i}Description"] = text(data, entry + 202, 300)
    values[f"naks{i}Colour"] = f"{struct.unpack_from('<I', data, entry + 804)[0]:08x}"
print({k: v for k, v in values.items() if not k.startswith("naks") or k.startswith("naks0")})
wrong = [f"{name} is {values[name]!r}, expected {want!r}"
         for name, want in (arg.split("=", 1) for arg in sys.argv[2:]) if values[name] != want]
for line in wrong:
    print(line)
sys.exit(1 if wrong else 0)
