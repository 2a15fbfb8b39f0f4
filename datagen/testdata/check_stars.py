#!/usr/bin/python3
"""Reads the shipped stars.skvr with struct from its documented layout (704-byte records:
valid flag, number, name, magnitude, spectrum, right ascension, declination, their motions,
comment, epoch, cache, draw flag) and checks it against the star lines it was made from:
one valid record a line, in order, and Sirius at 6h45m08.92s, -16d42'58.0" (J2000).

    check_stars.py STARS_SKVR STARS_TXT        (exit code 0 when every check passes)
"""
import struct
import sys

RECORD = 704
UNIT_DEGREES, UNIT_HOURS = 2, 3


def text(data, units):
    raw = data[:units * 2].decode("utf-16-le")
    return raw.split("\0", 1)[0]


def angle(data):
    _, value, unit, _ = struct.unpack("<i4xdii", data[:24])
    return value, unit


def sexagesimal(value):
    sign = "-" if value < 0 else ""
    value = abs(value)
    whole = int(value)
    minutes = int((value - whole) * 60)
    return sign, whole, minutes, (value - whole - minutes / 60) * 3600


def main(argv):
    with open(argv[1], "rb") as f:
        data = f.read()
    with open(argv[2], encoding="utf-8") as f:
        lines = [l for l in f if l.strip() and not l.lstrip(" \t").startswith("#")]
    failures = []
    if len(data) % RECORD or len(data) // RECORD != len(lines):
        failures.append(f"{len(data)} bytes for {len(lines)} star lines")
    stars = {}
    for i in range(len(data) // RECORD):
        record = data[i * RECORD:(i + 1) * RECORD]
        valid, number = struct.unpack("<B3xi", record[:8])
        name = text(record[8:], 30)
        if not valid or name != lines[i].split("@")[2]:
            failures.append(f"record {i + 1}: valid {valid}, name {name!r}")
        year, month, day, hour, minute = struct.unpack("<hBBBB", record[392:398])
        stars[name] = (angle(record[96:]), angle(record[120:]), (year, month, day, hour, minute))
    sirius = stars.get("Sirius")
    if sirius is None:
        failures.append("no Sirius")
    else:
        (ra, ra_unit), (dec, dec_unit), epoch = sirius
        _, h, m, s = sexagesimal(ra)
        sign, d, dm, ds = sexagesimal(dec)
        found = f"{h}h{m:02d}m{s:05.2f}s {sign}{d}d{dm:02d}'{ds:04.1f}\""
        if ra_unit != UNIT_HOURS or dec_unit != UNIT_DEGREES or found != "6h45m08.92s -16d42'58.0\"":
            failures.append(f"Sirius at {found} (units {ra_unit}, {dec_unit})")
        if epoch != (2000, 1, 1, 12, 0):
            failures.append(f"Sirius's epoch {epoch}")
    for failure in failures:
        print(failure)
    print(f"{len(stars)} stars read, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
