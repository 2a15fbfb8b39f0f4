#!/usr/bin/python3
"""data/stars/stars.txt, the star lines of the default catalogue, made once from the 115 named
Hipparcos stars of Debian's python3-ephem (the module ephem.stars: J2000.0 positions, proper
motions in milliarcseconds a year, visual magnitudes). The build converts the lines to
stars.skvr with the tools' TextToStars.

    /usr/bin/python3 datagen/make_stars.py > data/stars/stars.txt

One record per star: a star the list names twice (the same position under two names) keeps
its first name, the other goes into its comment. Hipparcos gives the motion in right
ascension as mu_alpha * cos(delta); the catalogue adds its motion to the right ascension, so
it is divided by cos(delta). Stars of magnitude 1.5 or brighter are drawn on the wheel.
"""
import datetime as dt
import math
import os
import sys

import ephem
import ephem.stars

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "settings",
                                "testdata"))
import country_tree as ct  # noqa: E402  the documented text forms of the records

J2000 = dt.datetime(2000, 1, 1, 12)
DRAWN_MAGNITUDE = 1.5


def catalogue():
    """[(name, spectrum, ra hours, pm ra mas, dec degrees, pm dec mas, magnitude)]."""
    stars = []
    for line in ephem.stars.db.splitlines():
        name, kinds, ra_part, dec_part, magnitude = line.split(",")[0:5]
        spectrum = kinds.split("|")[2]
        ra, pm_ra = (float(v) for v in ra_part.split("|"))
        dec, pm_dec = (float(v) for v in dec_part.split("|"))
        stars.append((name, spectrum, ra, pm_ra, dec, pm_dec, float(magnitude)))
    return stars


def main():
    stars = catalogue()
    if len(stars) != 115:
        sys.exit(f"ephem.stars lists {len(stars)} stars, not 115")
    records = {}
    for name, spectrum, ra, pm_ra, dec, pm_dec, magnitude in stars:
        key = (ra, dec)
        if key in records:
            records[key]["aliases"].append(name)
            continue
        records[key] = {"name": name, "spectrum": spectrum, "ra": ra, "pm_ra": pm_ra, "dec": dec,
                        "pm_dec": pm_dec, "magnitude": magnitude, "aliases": []}
    print(f"# {len(records)} stars made by datagen/make_stars.py from python3-ephem "
          f"{ephem.__version__} (ephem.stars, Hipparcos, J2000.0)", end="\r\n")
    print("# number@epoch@name@magnitude@spectrum@RA@Dec@pmRA@pmDec@comment@draw", end="\r\n")
    for number, star in enumerate(records.values(), start=1):
        cos_dec = math.cos(math.radians(star["dec"]))
        pm_ra_hours = star["pm_ra"] / cos_dec / 1000.0 / 3600.0 / 15.0
        pm_dec_degrees = star["pm_dec"] / 1000.0 / 3600.0
        comment = ("Hipparcos" if not star["aliases"]
                   else "Hipparcos, autre nom : " + ", ".join(star["aliases"]))
        sys.stdout.write(ct.star_line(
            number, star["name"], star["magnitude"], star["spectrum"],
            (star["ra"], ct.UNIT_HOURS, ct.KIND_PLAIN), (star["dec"], ct.UNIT_DEGREES, ct.KIND_PLAIN),
            (pm_ra_hours, ct.UNIT_HOURS, ct.KIND_PLAIN),
            (pm_dec_degrees, ct.UNIT_DEGREES, ct.KIND_PLAIN), comment, J2000,
            star["magnitude"] <= DRAWN_MAGNITUDE))


if __name__ == "__main__":
    main()
