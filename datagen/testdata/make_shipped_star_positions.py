#!/usr/bin/python3
"""Mean ecliptic longitude and latitude of the equinox of date at 2100-01-01 0h of Sirius and
Polaris, from their entries in python3-ephem's ephem.stars (J2000.0 position, proper motions
in mas a year, the one in right ascension as mu_alpha * cos(delta); no parallax or radial
velocity there, so none here), by the route of settings/testdata/make_star_positions.py
(python3-erfa: pmsafe, IAU 1976 precession, IAU 1980 mean obliquity).

    /usr/bin/python3 make_shipped_star_positions.py > shipped_star_positions_erfa.csv
"""
import math
import os
import sys

import ephem
import ephem.stars
import erfa

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "settings", "testdata"))
import make_star_positions as route  # noqa: E402

STARS = ("Sirius", "Polaris")
JD_2100 = 2488069.5


def main():
    entries = {}
    for line in ephem.stars.db.splitlines():
        fields = line.split(",")
        entries[fields[0]] = fields
    print(f"# made by make_shipped_star_positions.py with python3-ephem {ephem.__version__} "
          f"and python3-erfa {erfa.__version__}")
    print("name,year,jd,lon_deg,lat_deg")
    for name in STARS:
        ra_hours, pm_ra = (float(v) for v in entries[name][2].split("|"))
        dec_degrees, pm_dec = (float(v) for v in entries[name][3].split("|"))
        ra, dec = math.radians(ra_hours * 15.0), math.radians(dec_degrees)
        lon, lat, _, _ = route.mean_of_date(ra, dec, pm_ra * route.MAS / math.cos(dec),
                                            pm_dec * route.MAS, 0.0, 0.0, JD_2100)
        print(f"{name},2100,{JD_2100},{lon:.9f},{lat:.9f}")


if __name__ == "__main__":
    main()
