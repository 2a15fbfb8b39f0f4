#!/usr/bin/python3
"""Placidus cusps from the definition of the system, solved in plain Python.

Each intermediate cusp is the point of the ecliptic whose meridian distance (its right
ascension's distance from the midheaven's, measured on the equator) is a fixed fraction of its
own semi-arc: XI and XII one and two thirds of the diurnal semi-arc east of the midheaven, IX
and VIII one and two thirds of it west of the midheaven, III and II one and two thirds of the
nocturnal semi-arc east of the lower midheaven. The diurnal semi-arc of a point of declination
d is 90 degrees + asin(tan(phi) tan(d)). Every cusp is found by bisection on the longitude over
the ecliptic arc of its quadrant (midheaven to ascendant, descendant to midheaven, ascendant
to lower midheaven, lower midheaven to descendant), on the ratio of meridian distance to
semi-arc, which runs from 0 to 1 along the arc. Both hemispheres are worked directly.

Where a quadrant holds a circumpolar point (|tan(phi) tan(d)| >= 1, found by sampling the
arc), the semi-arcs cannot be divided: the cusp and its opposite are then the fixed-pole
values, poles atan(tan(phi) / 3) and atan(2 tan(phi) / 3), worked as the older method does
(south of the equator for -phi and th + 180 degrees), each kept within the half circle that
ends at the ascendant.

placidus_reference.txt: latitude and sidereal time in degrees, then the twelve cusps in
degrees, cusp 0 (ascendant) first, then the number of quadrant pairs left to the fixed poles.
Obliquity 23.4392911 degrees. Run: /usr/bin/python3 make_placidus_reference.py
"""
import math
import platform

OUT = __file__.rsplit("/", 1)[0]
E = math.radians(23.4392911)
TWO_PI = 2 * math.pi


def ra_of(lam):
    return math.atan2(math.sin(lam) * math.cos(E), math.cos(lam)) % TWO_PI


def dec_of(lam):
    return math.asin(math.sin(E) * math.sin(lam))


def diurnal_semi_arc(lam, phi):
    x = math.tan(phi) * math.tan(dec_of(lam))
    if abs(x) >= 1:
        return None
    return math.pi / 2 + math.asin(x)


def angles(th, phi):
    """Midheaven and ascendant. Of the two points where the ecliptic meets the horizon, the
    ascendant is taken as the chart takes it, the one less than 180 degrees after the
    midheaven's right ascension (beyond the polar circles this is not always the eastern
    one)."""
    mc = math.atan2(math.sin(th), math.cos(th) * math.cos(E)) % TWO_PI
    asc = math.atan(-math.cos(th) / (math.sin(th) * math.cos(E) + math.tan(phi) * math.sin(E)))
    if (asc - th) % TWO_PI > math.pi:
        asc += math.pi
    return mc, asc % TWO_PI


def arc_defined(start, length, phi):
    return all(diurnal_semi_arc(start + length * i / 4000, phi) is not None for i in range(4001))


def ratio(lam, th, phi, quadrant):
    """Meridian distance over semi-arc, 0 at the quadrant's meridian end, 1 at the horizon."""
    dsa = diurnal_semi_arc(lam, phi)
    md = (ra_of(lam) - th + math.pi) % TWO_PI - math.pi  # east of the midheaven positive
    if quadrant == "upper east":
        return md / dsa
    if quadrant == "upper west":
        return -md / dsa
    nsa = math.pi - dsa
    # Right ascension less the lower midheaven's: negative east of it, below the horizon.
    from_ic = (ra_of(lam) - th) % TWO_PI - math.pi
    if quadrant == "lower east":
        return -from_ic / nsa
    return from_ic / nsa


def solve(start, length, target, th, phi, quadrant):
    """Bisection on [start, start + length]; the ratio runs from 0 at one end to 1 at the
    other."""
    lo, hi = start, start + length
    f_lo = ratio(lo + 1e-12 * length, th, phi, quadrant) - target
    f_hi = ratio(hi - 1e-12 * length, th, phi, quadrant) - target
    assert f_lo * f_hi < 0, (th, phi, quadrant, target)
    for _ in range(200):
        mid = (lo + hi) / 2
        f = ratio(mid, th, phi, quadrant) - target
        if (f < 0) == (f_lo < 0):
            lo, f_lo = mid, f
        else:
            hi = mid
    return ((lo + hi) / 2) % TWO_PI


def rising_point(th, pole):
    lam = math.atan2(-math.cos(th), math.sin(th) * math.cos(E) + math.sin(E) * math.tan(pole))
    if (lam - th) % TWO_PI > math.pi:
        lam += math.pi
    return lam % TWO_PI


def fixed_pole(th, phi, asc, k):
    t, p = (th + math.pi, -phi) if phi < 0 else (th, phi)
    p1, p2 = math.atan(math.tan(p) / 3), math.atan(2 * math.tan(p) / 3)
    d30, d60 = math.radians(30), math.radians(60)
    r, pole = {11: (t - d30, p2), 10: (t - d60, p1), 8: (t + d60, p1), 7: (t + d30, p2)}[k]
    x = rising_point(r, pole)
    if (asc - x) % TWO_PI > math.pi:
        x = (x + math.pi) % TWO_PI
    return x


def cusps(lat_deg, th_deg):
    th, phi = math.radians(th_deg), math.radians(lat_deg)
    mc, asc = angles(th, phi)
    ic, dsc = (mc + math.pi) % TWO_PI, (asc + math.pi) % TWO_PI
    c = [None] * 12
    c[0], c[3], c[6], c[9] = asc, ic, dsc, mc
    east = (mc, (asc - mc) % TWO_PI)
    west = (dsc, (mc - dsc) % TWO_PI)
    fallbacks = 0
    for (start, length), quadrant, lower, pairs in (
            (east, "upper east", (ic, (dsc - ic) % TWO_PI), ((10, 1 / 3), (11, 2 / 3))),
            (west, "upper west", (asc, (ic - asc) % TWO_PI), ((8, 1 / 3), (7, 2 / 3)))):
        if arc_defined(start, length, phi):
            lower_quadrant = "lower east" if quadrant == "upper west" else "lower west"
            for k, f in pairs:
                c[k] = solve(start, length, f, th, phi, quadrant)
                # The opposite cusp (V, VI, III, II), worked on its own nocturnal semi-arc.
                c[k - 6] = solve(lower[0], lower[1], f, th, phi, lower_quadrant)
        else:
            fallbacks += 1
            for k, _ in pairs:
                c[k] = fixed_pole(th, phi, asc, k)
                c[k - 6] = (c[k] + math.pi) % TWO_PI
    return [math.degrees(v) for v in c], fallbacks


def main():
    rows = []
    for lat in (0.0, 30.0, 48.8566, 55.0, 60.0, 63.0, 65.0, 66.0, -45.0, -63.0):
        for th in (15.0, 100.0, 130.0, 200.0, 285.0, 350.0):
            rows.append((lat, th))
    # Beyond the polar circle: quadrants with and without circumpolar points.
    for lat in (70.0, -75.0):
        for th in (0.0, 60.0, 100.0, 180.0, 250.0, 300.0):
            rows.append((lat, th))
    with open(f"{OUT}/placidus_reference.txt", "w") as f:
        f.write("# latitude_deg sidereal_time_deg cusp0..cusp11 (deg) fixed_pole_pairs; "
                "obliquity 23.4392911\n")
        f.write("# made by make_placidus_reference.py (semi-arcs solved by bisection) with Python "
                f"{platform.python_version()}\n")
        for lat, th in rows:
            values, fallbacks = cusps(lat, th)
            f.write(f"{lat} {th} " + " ".join(f"{v:.10f}" for v in values) + f" {fallbacks}\n")


if __name__ == "__main__":
    main()
