#!/usr/bin/python3
"""Reads the astrology settings kept in options.kvr with struct, from the record's byte layout:
the astrology block at byte 24 (a 40-byte zero date, then the house system at 64, the zodiac at
65, signs and houses in the same direction at 66, the house centred on its cusp at 67, the part
of fortune's day/night rule at 68), the dasa year length (a little-endian double) at 47088, and
the exaltation table at 24464: 18 entries of 40 bytes, each point's value (a double, in
degrees) 16 bytes into its entry.

    options_astrology.py OPTIONS_FILE NAME=VALUE ...

Prints what it read; exits 1 when a value differs."""
import struct
import sys

OPTIONS_SIZE = 67152
BODIES = ("sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "as", "mh", "rahu",
          "kethu", "uranus", "neptune", "pluto")

data = open(sys.argv[1], "rb").read()
if len(data) != OPTIONS_SIZE:
    sys.exit(f"{sys.argv[1]}: {len(data)} bytes, not {OPTIONS_SIZE}")
values = dict(zip(("houseSystem", "zodiac", "sameDirection", "centredOnCusp", "fortuneDayNight"),
                  (str(v) for v in struct.unpack_from("<5B", data, 64))))
values["dasaYearLength"] = repr(struct.unpack_from("<d", data, 47088)[0])
for i, body in enumerate(BODIES):
    values[f"{body}Point"] = repr(struct.unpack_from("<d", data, 24464 + 40 * i + 16)[0])
print(values)
wrong = [f"{name} is {values[name]}, expected {want}"
         for name, want in (arg.split("=", 1) for arg in sys.argv[2:]) if values[name] != want]
for line in wrong:
    print(line)
sys.exit(1 if wrong else 0)
