#!/usr/bin/python3
"""Reference Sun and Moon positions for the position command tests, from ERFA (python3-erfa).

For each chart (UT date and time, east longitude and north latitude in degrees): the apparent
geocentric ecliptic longitude and latitude of date of the Sun and the Moon (true ecliptic and
equinox of date), and their geocentric azimuth (from north through east) and elevation, without
refraction. Sun: eraEpv00 and annual aberration (eraAb); Moon: eraMoon98. Both are turned to
the true equator of date by eraPnm06a and onto the ecliptic by the true obliquity (eraObl06,
eraNut06a); eraGst06a gives the sidereal time and eraHd2ae the horizon. UT1 is taken as UTC.

Writes positions_reference.txt beside itself. Run: /usr/bin/python3 make_positions_reference.py
"""
import math

import erfa
import numpy as np

OUT = __file__.rsplit("/", 1)[0]

# name, UTC (year, month, day, hour, minute, second), east longitude, north latitude (degrees)
CHARTS = [
    ("paris", (2000, 1, 1, 12, 0, 0.0), 2.35, 48.85),
    ("new_york", (1987, 6, 15, 8, 30, 0.0), -74.0, 40.7),
    ("sydney", (2024, 3, 20, 3, 6, 0.0), 151.2, -33.85),
]

AU_PER_DAY_IN_C = erfa.DAU / erfa.DAYSEC / erfa.CMPS  # AU/day as a fraction of c


def unit(v):
    return v / np.linalg.norm(v)


def ecliptic_of_date(p_gcrs, tt1, tt2):
    """Longitude and latitude in degrees on the true ecliptic and equinox of date."""
    p_date = erfa.pnm06a(tt1, tt2) @ p_gcrs
    dpsi, deps = erfa.nut06a(tt1, tt2)
    eps = erfa.obl06(tt1, tt2) + deps
    ecl = erfa.rx(eps, np.identity(3)) @ p_date
    lon, lat = erfa.c2s(ecl)
    return math.degrees(erfa.anp(lon)), math.degrees(lat), p_date


def horizon(p_date, gast, east, north):
    ra, dec = erfa.c2s(p_date)
    ha = gast + math.radians(east) - ra
    az, el = erfa.hd2ae(ha, dec, math.radians(north))
    return math.degrees(az), math.degrees(el)


def main():
    lines = [
        "# made by make_positions_reference.py with python3-erfa %s" % erfa.__version__,
        "# chart sun_lon sun_lat sun_az sun_el moon_lon moon_lat moon_az moon_el (degrees)",
    ]
    for name, (y, mo, d, h, mi, s), east, north in CHARTS:
        utc1, utc2 = erfa.dtf2d("UTC", y, mo, d, h, mi, s)
        tai1, tai2 = erfa.utctai(utc1, utc2)
        tt1, tt2 = erfa.taitt(tai1, tai2)
        gast = erfa.gst06a(utc1, utc2, tt1, tt2)

        pvh, pvb = erfa.epv00(tt1, tt2)
        to_sun = -pvh[0]
        v = pvb[1] * AU_PER_DAY_IN_C
        sun = erfa.ab(unit(to_sun), v, np.linalg.norm(to_sun), math.sqrt(1 - v @ v))
        sun_lon, sun_lat, sun_date = ecliptic_of_date(sun, tt1, tt2)
        sun_az, sun_el = horizon(sun_date, gast, east, north)

        moon = erfa.moon98(tt1, tt2)[0]
        moon_lon, moon_lat, moon_date = ecliptic_of_date(unit(moon), tt1, tt2)
        moon_az, moon_el = horizon(moon_date, gast, east, north)

        lines.append("%s %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f" % (
            name, sun_lon, sun_lat, sun_az, sun_el, moon_lon, moon_lat, moon_az, moon_el))
    with open(OUT + "/positions_reference.txt", "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
