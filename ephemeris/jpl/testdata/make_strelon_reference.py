#!/usr/bin/python3
"""Reference positions for the strelon module tests, made with ERFA (python3-erfa).

Heliocentric Earth: epv00; planets Mercury to Neptune: plan94; geocentric Moon: moon98;
mean lunar node: faom03. Frames: IAU 1976 precession (pmat76) and the 1980 mean obliquity
(obl80), the same theory as the module's, applied independently. Values "of date" are on the
mean ecliptic and equinox of jd, "referred" ones on those of jdEquinox; rates of date are
central differences of the longitude, latitude and distance of date (the frame's motion
included). Geometric positions, no light time.

Usage: /usr/bin/python3 make_strelon_reference.py > strelon_reference.txt
"""
import math

import erfa
import numpy as np

DJ00 = 2451545.0
CASES = [(2451545.0, 2433282.5), (2455197.5, 2451545.0), (2460000.5, 2460000.5),
         (2463000.25, 2451545.0)]
PLANETS = {"MERCURY": 1, "VENUS": 2, "MARS": 4, "JUPITER": 5, "SATURN": 6, "URANUS": 7,
           "NEPTUNE": 8}
STEP = 0.01


def frame(jd):
    """Rotation from the J2000 mean equator to the mean ecliptic and equinox of jd."""
    p = erfa.pmat76(DJ00, jd - DJ00)
    eps = erfa.obl80(DJ00, jd - DJ00)
    return erfa.rx(eps, p)


def spherical(v):
    x, y, z = v
    lon = math.atan2(y, x) % (2 * math.pi)
    lat = math.atan2(z, math.hypot(x, y))
    return lon, lat, math.sqrt(x * x + y * y + z * z)


def earth(jd):
    pvh, _ = erfa.epv00(DJ00, jd - DJ00)
    return np.array(pvh[0])


def planet(name, jd):
    return np.array(erfa.plan94(DJ00, jd - DJ00, PLANETS[name])[0])


def moon(jd):
    return np.array(erfa.moon98(DJ00, jd - DJ00)[0])


def node(jd):
    t = (jd - DJ00) / 36525.0
    return erfa.faom03(t) % (2 * math.pi)


def lon_diff(a, b):
    d = a - b
    return (d + math.pi) % (2 * math.pi) - math.pi


def row(jd, jd_eq, body, kind, vector_of):
    """kind 'helio' or 'geo': of-date values, rates of date, referred values."""
    lon, lat, dist = spherical(frame(jd) @ vector_of(jd))
    before = spherical(frame(jd - STEP) @ vector_of(jd - STEP))
    after = spherical(frame(jd + STEP) @ vector_of(jd + STEP))
    rates = [lon_diff(after[0], before[0]) / (2 * STEP), (after[1] - before[1]) / (2 * STEP),
             (after[2] - before[2]) / (2 * STEP)]
    rlon, rlat, _ = spherical(frame(jd_eq) @ vector_of(jd))
    return [jd, jd_eq, body, kind, lon, lat, dist] + rates + [rlon, rlat]


def main():
    print("# jd jdEquinox body kind lon lat dist dLon dLat dDist lonReferred latReferred")
    print("# radians, au, per day; made by make_strelon_reference.py with ERFA", erfa.__version__)
    for jd, jd_eq in CASES:
        rows = [row(jd, jd_eq, "EARTH", "helio", earth),
                row(jd, jd_eq, "SUN", "geo", lambda t: -earth(t)),
                row(jd, jd_eq, "MOON", "geo", moon)]
        for name in PLANETS:
            rows.append(row(jd, jd_eq, name, "helio", lambda t, n=name: planet(n, t)))
            rows.append(row(jd, jd_eq, name, "geo", lambda t, n=name: planet(n, t) - earth(t)))
        for r in rows:
            print(" ".join(f"{v:.12f}" if isinstance(v, float) else str(v) for v in r))
        # The node is on the ecliptic of date already: referred values by the frame change
        # of a unit vector.
        lon = node(jd)
        vec = np.linalg.inv(frame(jd)) @ np.array([math.cos(lon), math.sin(lon), 0.0])
        rlon, rlat, _ = spherical(frame(jd_eq) @ vec)
        rate = (node(jd + STEP) - node(jd - STEP)) / (2 * STEP)
        print(" ".join(f"{v:.12f}" if isinstance(v, float) else str(v) for v in
                       [jd, jd_eq, "RAHU", "geo", lon, 0.0, 1.0, rate, 0.0, 0.0, rlon, rlat]))


if __name__ == "__main__":
    main()
