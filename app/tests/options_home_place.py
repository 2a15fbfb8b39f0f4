#!/usr/bin/python3
"""Reads the home place and the database password field of options.kvr with struct, from the
record's byte layout: the home place's city (UTF-16LE, 255 units, zero-ended) at byte 21736,
its offset (universal minus legal time in hours, a little-endian double) at 23840, its
time-zone state (0 unknown, 1 standard, 2 daylight; a little-endian 32-bit integer) at 23848,
and the database password's 200 bytes at 24256, which must hold zeros.

    options_home_place.py OPTIONS_FILE NAME=VALUE ...    (city, offset, state, password)

Prints what it read (never the password's bytes); exits 1 when a value differs."""
import struct
import sys

OPTIONS_SIZE = 67152
data = open(sys.argv[1], "rb").read()
if len(data) != OPTIONS_SIZE:
    sys.exit(f"{sys.argv[1]}: {len(data)} bytes, not {OPTIONS_SIZE}")
city = data[21736:21736 + 510].decode("utf-16-le").split("\0", 1)[0]
values = {
    "city": city,
    "offset": repr(struct.unpack_from("<d", data, 23840)[0]),
    "state": str(struct.unpack_from("<i", data, 23848)[0]),
    "password": "zero" if data[24256:24456] == bytes(200) else "not zero",
}
print(values)
wrong = [f"{name} is {values[name]}, expected {want}"
         for name, want in (arg.split("=", 1) for arg in sys.argv[2:]) if values[name] != want]
for line in wrong:
    print(line)
sys.exit(1 if wrong else 0)
