#!/usr/bin/python3
"""Reference values for the sidereal-time and ayanamsa tests, from ERFA (python3-erfa).

gmst82_reference.txt: Julian day (UT), Greenwich mean sidereal time in radians (eraGmst82).
ayanamsa_reference.txt: Julian days (TT) of the date and of the zero date, and the ayanamsa
in degrees: the vernal point of the date carried to the mean equator and equinox of J2000 and
from there to those of the zero date by the IAU 1976 precession matrices (eraPmat76), turned
onto the zero date's mean ecliptic (eraObl80), its longitude negated and brought into
(-180, 180]. Writes both beside itself. Run: /usr/bin/python3 make_sidereal_reference.py
"""
import math

import erfa
import numpy as np

OUT = __file__.rsplit("/", 1)[0]
MADE = f"# made by make_sidereal_reference.py with python3-erfa {erfa.__version__}\n"


def gmst_table():
    rows = []
    # 0 h UT on 2000 January 1, then instants spread over 1600..2400 with odd day fractions.
    jds = [2451544.5, 2451545.0, 2451544.75]
    start, end = 2305447.5, 2597641.5  # 1600-01-01 .. 2400-01-01 (Gregorian)
    n = 40
    for i in range(n):
        jd = start + (end - start) * i / (n - 1)
        jds.append(math.floor(jd) + 0.5 + ((i * 0.137) % 1.0))
    for jd in jds:
        rows.append((jd, erfa.gmst82(jd, 0.0)))
    with open(f"{OUT}/gmst82_reference.txt", "w") as f:
        f.write("# jd_ut gmst_radians (erfa.gmst82)\n")
        f.write(MADE)
        for jd, g in rows:
            f.write(f"{jd:.6f} {g:.15f}\n")


def ayanamsa(jd_date, jd_ref):
    # The date's equinox in the J2000 equator, then in the zero date's equator.
    v = erfa.pmat76(jd_ref, 0.0) @ erfa.pmat76(jd_date, 0.0).T @ np.array([1.0, 0.0, 0.0])
    eps = erfa.obl80(jd_ref, 0.0)
    e = erfa.rx(eps, erfa.ir()) @ v
    lon = math.atan2(e[1], e[0])
    a = math.degrees(-lon)
    while a <= -180.0:
        a += 360.0
    while a > 180.0:
        a -= 360.0
    return a


def ayanamsa_table():
    # The default zero date, -134-02-03 12:00 Julian (JD UT 1672148.0), in TT with a Delta T
    # of 3 h; the table carries the TT value itself, so the tests do not depend on Delta T.
    zero = 1672148.125
    rows = []
    for year in range(1600, 2401, 50):
        jd = 2451545.0 + (year - 2000) * 365.25 + 0.3
        rows.append((jd, zero, ayanamsa(jd, zero)))
    rows.append((2451545.0, 2415020.0, ayanamsa(2451545.0, 2415020.0)))
    with open(f"{OUT}/ayanamsa_reference.txt", "w") as f:
        f.write("# jd_tt_date jd_tt_zero ayanamsa_degrees (erfa.pmat76 + erfa.obl80)\n")
        f.write(MADE)
        for jd, ref, a in rows:
            f.write(f"{jd:.6f} {ref:.6f} {a:.9f}\n")


gmst_table()
ayanamsa_table()
