#!/usr/bin/python3
"""Writes three_stars.skvr: a three-star catalogue in the 704-byte record layout, little-endian.

Stars 0 and 2 share the identifier 57; star 2 stands where star 1 stands. Run: cd scripting/testdata && /usr/bin/python3
make_three_stars.py
"""
import os
import struct

FRENCH = 1
UNDEFINED = float("inf")
RADIANS, DEGREES, HOURS = 1, 2, 3


def text(value, units):
    raw = value.encode("utf-16-le")[: 2 * (units - 1)]
    return raw + b"\0" * (2 * units - len(raw))


def angle(value, unit):
    return struct.pack("<iidii", FRENCH, 0, value, unit, 0)


def undefined_angle():
    return struct.pack("<iidii", FRENCH, 0, UNDEFINED, 0, 0)


def date(year, month, day, hour, minute, second, weekday, jd, jd_tt):
    return struct.pack("<hBBBB2xdBBBBidd", year, month, day, hour, minute, second, weekday, 0, 0,
                       0, FRENCH, jd, jd_tt)


def undefined_date():
    return struct.pack("<hBBBB2xdBBBBidd", -32768, 0x80, 0x80, 0x80, 0x80, UNDEFINED, 0x80, 0, 0,
                       0, FRENCH, UNDEFINED, UNDEFINED)


# J2000.0: 2000-01-01 12:00 UT, a Saturday; dynamical time 64 s later.
J2000 = date(2000, 1, 1, 12, 0, 0.0, 6, 2451545.0, 2451545.0 + 64.0 / 86400.0)


def star(number, name, magnitude, ra_hours, dec_degrees, comment):
    record = struct.pack("<B3xi", 0, number) + text(name, 30) + b"\0" * 4
    record += struct.pack("<d", magnitude) + text("", 5) + b"\0" * 6
    record += angle(ra_hours, HOURS) + angle(dec_degrees, DEGREES)
    record += angle(0.0, HOURS) + angle(0.0, DEGREES)
    record += text(comment, 100) + J2000
    record += undefined_date() + undefined_date() + undefined_angle() + undefined_angle()
    record += undefined_date() + undefined_angle() * 4
    record += b"\0" * 8  # draw flag and padding
    assert len(record) == 704, len(record)
    return record


STARS = [
    (57, "Aldébaran", 0.87, 4.598677, 16.509301, "Oeil du Taureau"),
    (91, "Régulus", 1.36, 10.139532, 11.967207, "Coeur du Lion"),
    (57, "Compagnon", 5.5, 10.139532, 11.967207, "Même place que Régulus"),
]

if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "three_stars.skvr")
    with open(out, "wb") as f:
        for s in STARS:
            f.write(star(*s))
