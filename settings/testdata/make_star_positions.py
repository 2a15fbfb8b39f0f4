#!/usr/bin/python3
"""Mean ecliptic longitude and latitude, and mean right ascension and declination, of the
equinox of date, of the stars of hipparcos_bright_stars.csv at 1900-01-01 0h and
2100-01-01 0h, made with ERFA (python3-erfa): space motion from J2000 (pmsafe, with parallax
and radial velocity), IAU 1976 precession (pmat76) and the IAU 1980 mean obliquity (obl80).
No nutation, aberration or refraction.

    /usr/bin/python3 make_star_positions.py > star_positions_erfa.csv
"""
import csv
import math
import os

import erfa
import numpy as np

MAS = math.radians(1.0 / 3600000.0)
J2000 = 2451545.0
DATES = [("1900", 2415020.5), ("2100", 2488069.5)]  # 1900-01-01 and 2100-01-01, 0h


def rows():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "hipparcos_bright_stars.csv")) as f:
        lines = [l for l in f if not l.startswith("#")]
    return list(csv.DictReader(lines))


def mean_of_date(ra, dec, pmr, pmd, px, rv, jd):
    """(longitude, latitude, right ascension, declination) in degrees, mean of date at jd, of a
    J2000.0 position (radians), proper motions (radians a year, pmr of the right ascension
    itself), parallax (arcseconds) and radial velocity (km/s)."""
    ra2, dec2, *_ = erfa.pmsafe(ra, dec, pmr, pmd, px, rv, J2000, 0.0, jd, 0.0)
    v = erfa.s2c(ra2, dec2)
    v = erfa.pmat76(jd, 0.0) @ v
    ra_date, dec_date = erfa.c2s(v)
    eps = erfa.obl80(jd, 0.0)
    v = erfa.rx(eps, np.identity(3)) @ v
    lon, lat = erfa.c2s(v)
    return (math.degrees(erfa.anp(lon)), math.degrees(lat), math.degrees(erfa.anp(ra_date)),
            math.degrees(dec_date))


def main():
    print(f"# made by make_star_positions.py with python3-erfa {erfa.__version__}")
    print("name,year,jd,lon_deg,lat_deg,ra_deg,dec_deg")
    for s in rows():
        ra = math.radians(float(s["ra_deg"]))
        dec = math.radians(float(s["dec_deg"]))
        pmr = float(s["pmra_mas"]) * MAS / math.cos(dec)
        pmd = float(s["pmdec_mas"]) * MAS
        px = float(s["plx_mas"]) / 1000.0
        rv = float(s["rv_kms"])
        for label, jd in DATES:
            lon, lat, ra_date, dec_date = mean_of_date(ra, dec, pmr, pmd, px, rv, jd)
            print(f"{s['name']},{label},{jd},{lon:.9f},{lat:.9f},{ra_date:.9f},{dec_date:.9f}")


if __name__ == "__main__":
    main()
