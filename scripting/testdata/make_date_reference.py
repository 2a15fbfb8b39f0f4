#!/usr/bin/python3
"""Writes date_reference.txt: Julian days (UT) of date texts and the IAU 1980 mean obliquity.

Gregorian dates through erfa.dtf2d; dates marked "JD" by the Julian-calendar day count
(astronomical year numbering: year 0 is 1 BC). Run: cd scripting/testdata && /usr/bin/python3
make_date_reference.py
"""
import math
import os

import erfa

GREGORIAN = [
    (2000, 1, 1, 12, 0, 0.0),
    (1999, 12, 31, 23, 59, 59.5),
    (1969, 7, 20, 20, 17, 40.0),
    (1582, 10, 15, 0, 0, 0.0),
    (1900, 3, 1, 6, 30, 15.25),
    (2024, 2, 29, 18, 45, 0.0),
    (2150, 6, 15, 3, 7, 9.0),
]

JULIAN = [
    (-134, 2, 3, 12, 0, 0.0),  # the default ayanamsa zero date
    (1582, 10, 4, 23, 0, 0.0),
    (1000, 1, 1, 0, 0, 0.0),
    (-500, 3, 1, 6, 0, 0.0),
    (285, 9, 17, 21, 30, 30.0),
]

# Dynamical-time Julian days for the obliquity rows.
OBLIQUITY_JD_TT = [2451545.0, 2415020.5, 2305447.5, 2469807.5, 1672148.125, 2488070.75]


def julian_calendar_jd(y, m, d, hh, mm, ss):
    if m <= 2:
        y -= 1
        m += 12
    day = math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + d - 1524.5
    return day + (hh + mm / 60.0 + ss / 3600.0) / 24.0


def text(y, m, d, hh, mm, ss, calendar):
    year = "%04d" % y if y >= 0 else "%d" % y
    return "%s-%02d-%02d %02d:%02d:%05.2f %s" % (year, m, d, hh, mm, ss, calendar)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "date_reference.txt")
    with open(out, "w") as f:
        f.write("# made by make_date_reference.py with python3-erfa %s\n" % erfa.__version__)
        f.write("# date jd_ut date_text (erfa.dtf2d for GD, Julian-calendar day count for JD)\n")
        for row in GREGORIAN:
            d1, d2 = erfa.dtf2d("UT1", *row)
            f.write("date %.9f %s\n" % (d1 + d2, text(*row, "GD")))
        for row in JULIAN:
            f.write("date %.9f %s\n" % (julian_calendar_jd(*row), text(*row, "JD")))
        f.write("# obliquity jd_tt radians (erfa.obl80)\n")
        for jd in OBLIQUITY_JD_TT:
            f.write("obliquity %.6f %.17g\n" % (jd, erfa.obl80(jd, 0.0)))


if __name__ == "__main__":
    main()
