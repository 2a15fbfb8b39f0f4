#!/usr/bin/python3
"""The home place's time zone in options.kvr, by the record's byte layout: the offset (universal
minus local time, hours) as a little-endian double at byte 23840 and the state (0 unknown,
1 standard, 2 daylight) as a little-endian 32-bit integer at byte 23848.

    options_time_zone.py FILE set STATE OFFSET   writes both values
    options_time_zone.py FILE check STATE        checks the state, and the offset against
                                                 Python's zoneinfo for $TZ now; exits 1 if not"""
import datetime
import os
import struct
import sys
import zoneinfo

OFFSET_AT, STATE_AT = 23840, 23848
path, action = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
if action == "set":
    struct.pack_into("<d", data, OFFSET_AT, float(sys.argv[4]))
    struct.pack_into("<i", data, STATE_AT, int(sys.argv[3]))
    open(path, "wb").write(data)
    sys.exit(0)

offset, = struct.unpack_from("<d", data, OFFSET_AT)
state, = struct.unpack_from("<i", data, STATE_AT)
local = datetime.datetime.now(zoneinfo.ZoneInfo(os.environ["TZ"]))
expected = -local.utcoffset().total_seconds() / 3600
print(f"state {state}, offset {offset} h; zoneinfo gives UTC{local.strftime('%z')}, so {expected} h")
sys.exit(0 if state == int(sys.argv[3]) and abs(offset - expected) < 1e-9 else 1)
