#!/usr/bin/python3
"""Reference values for the ayanamsa dialog's three preset zero dates, from ERFA (python3-erfa).

ayanamsa_presets.txt: per preset, the zero date's text, its Julian day in TT, the ayanamsa in
degrees at 2000-01-01 0 h UT, and the Julian day (TT) at which the ayanamsa counted from the
zero date reaches 30 degrees (the start of the age of Aquarius). The ayanamsa follows the route
of chart/testdata/make_sidereal_reference.py: the date's vernal point carried to the J2000 mean
equator by the IAU 1976 precession (eraPmat76), on to the zero date's mean equator, turned onto
its mean ecliptic (eraObl80), its longitude negated. Calendar dates before 1582 are Julian.
TT = UT + Delta T from the Morrison and Stephenson (2004) parabola, -20 + 32 u^2 seconds with
u = (year - 1820) / 100: an hour of Delta T moves the ayanamsa by less than 0.01".
Writes beside itself. Run: /usr/bin/python3 make_ayanamsa_presets.py
"""
import math

import erfa
import numpy as np

OUT = __file__.rsplit("/", 1)[0]
MADE = f"# made by make_ayanamsa_presets.py with python3-erfa {erfa.__version__}\n"

PRESETS = [
    ("-134-02-03 12:00:00.00 JD", -134, 2, 3, 12, 0, 0.0),
    ("222-03-13 15:19:32.89 JD", 222, 3, 13, 15, 19, 32.89),
    ("390-03-21", 390, 3, 21, 0, 0, 0.0),
]


def julian_calendar_jd(year, month, day, hour, minute, second):
    # Meeus, Astronomical Algorithms, chapter 7, with B = 0 (Julian calendar).
    if month <= 2:
        year -= 1
        month += 12
    jd = math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day - 1524.5
    return jd + (hour + minute / 60.0 + second / 3600.0) / 24.0


def delta_t_days(year):
    u = (year - 1820.0) / 100.0
    return (-20.0 + 32.0 * u * u) / 86400.0


def ayanamsa(jd_date, jd_ref):
    v = erfa.pmat76(jd_ref, 0.0) @ erfa.pmat76(jd_date, 0.0).T @ np.array([1.0, 0.0, 0.0])
    eps = erfa.obl80(jd_ref, 0.0)
    e = erfa.rx(eps, erfa.ir()) @ v
    a = math.degrees(-math.atan2(e[1], e[0]))
    while a <= -180.0:
        a += 360.0
    while a > 180.0:
        a -= 360.0
    return a


def date_for(target, jd_ref):
    low, high = jd_ref, jd_ref + 365.25 * 4000
    for _ in range(200):
        mid = 0.5 * (low + high)
        if ayanamsa(mid, jd_ref) < target:
            low = mid
        else:
            high = mid
    return 0.5 * (low + high)


d1, d2 = erfa.cal2jd(2000, 1, 1)
jd2000_tt = d1 + d2 + delta_t_days(2000.0)
with open(f"{OUT}/ayanamsa_presets.txt", "w") as f:
    f.write("# zero_date_text | jd_tt_zero ayanamsa_2000_degrees aquarius_jd_tt\n")
    f.write(MADE)
    for text, y, mo, d, h, mi, s in PRESETS:
        zero = julian_calendar_jd(y, mo, d, h, mi, s) + delta_t_days(y + (mo - 1) / 12.0)
        f.write(f"{text} | {zero:.6f} {ayanamsa(jd2000_tt, zero):.9f} {date_for(30.0, zero):.4f}\n")
