#!/usr/bin/python3
"""Reads aspects.kvr with struct, from the record's byte layout: records of 136 bytes laid end to
end, each with the draw byte at 0, the name (30 UTF-16 units) at 2, the angle's value (a double)
at 72 and its unit (an int) at 80, the orb's value at 96, the pen colour (ARGB, unsigned) at 112,
the pen width (a float) at 116, the dash style (an int) at 120, the fade and information bytes
at 124 and 125 and the information square's size (a float) at 128.

    aspects_file.py ASPECTS_FILE

Prints one line a record: name|angle|orb|colour|width|dash|draw|fade|information|size, the
numbers with 2 decimals and the colour in 8 hexadecimal digits. Exits 1 when the file is no
whole number of records."""
import struct
import sys

RECORD = 136

data = open(sys.argv[1], "rb").read()
if len(data) == 0 or len(data) % RECORD != 0:
    sys.exit(f"{sys.argv[1]}: {len(data)} bytes, no whole number of {RECORD}-byte records")
for start in range(0, len(data), RECORD):
    record = data[start:start + RECORD]
    name = record[2:62].decode("utf-16-le").split("\0", 1)[0]
    angle = struct.unpack_from("<d", record, 72)[0]
    orb = struct.unpack_from("<d", record, 96)[0]
    colour, width, dash = struct.unpack_from("<Ifi", record, 112)
    draw, fade, information = record[0], record[124], record[125]
    size = struct.unpack_from("<f", record, 128)[0]
    print(f"{name}|{angle:.2f}|{orb:.2f}|{colour:08x}|{width:.2f}|{dash}|{draw}|{fade}|{information}|{size:.2f}")
