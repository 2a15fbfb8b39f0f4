#!/usr/bin/python3
"""Writes solar_return_reference.txt: the moment (dynamical time) at which the Sun's
geometric geocentric longitude comes back to its value at birth, from erfa's Earth
ephemeris (epv00) and IAU 2006 mean ecliptic (ecm06). Tropical returns use the ecliptic
and equinox of each date; sidereal ones the fixed ecliptic and equinox of jd1.
Run once: /usr/bin/python3 make_solar_return_reference.py"""
import math
import os

import erfa
import numpy as np


def sun_longitude(jd, jd_equinox):
    pvh, _ = erfa.epv00(jd, 0.0)
    v = -np.asarray(pvh['p'])
    rm = erfa.ecm06(jd if jd_equinox is None else jd_equinox, 0.0)
    x, y, _ = rm @ v
    return math.degrees(math.atan2(y, x)) % 360.0


def solar_return(birth, years, jd_equinox):
    l0 = sun_longitude(birth, jd_equinox)

    def diff(jd):  # signed angle from the natal longitude, in (-180, 180]
        d = (sun_longitude(jd, jd_equinox) - l0) % 360.0
        return d - 360.0 if d > 180.0 else d

    guess = birth + 365.25 * years
    lo, hi = guess - 3.0, guess + 3.0
    assert diff(lo) < 0 < diff(hi)
    for _ in range(60):
        mid = (lo + hi) / 2
        if diff(mid) < 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


CASES = [  # birth jd (TT), years, equinox jd (None: of date)
    (2447893.5 + 0.3721, 1, None),
    (2438000.5 + 0.8110, 35, None),
    (2451604.5 + 0.5000, -3, None),
    (2455000.5 + 0.1250, 10, None),
    (2444239.5 + 0.9000, 25, 2415020.0),
]

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       'solar_return_reference.txt'), 'w') as f:
    f.write('# birth_jd_tt years equinox_jd(0 = of date) return_jd_tt\n')
    f.write(f'# made by make_solar_return_reference.py with python3-erfa {erfa.__version__}\n')
    for birth, years, eq in CASES:
        r = solar_return(birth, years, eq)
        f.write(f'{birth:.6f} {years} {0 if eq is None else eq:.1f} {r:.6f}\n')
