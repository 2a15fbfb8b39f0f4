#!/usr/bin/python3
"""Placidus cusps by fixed pole heights, worked step by step in plain Python from the
written method: poles P1 = atan(tan(phi) / 3) and P2 = atan(2 tan(phi) / 3); each
intermediate cusp is the point of the ecliptic rising on the horizon of its pole when the
midheaven's right ascension is th -+ 30 or 60 degrees; the cusps of houses VIII, IX, XI and
XII are kept in the half circle that ends at the ascendant. South of the equator the cusps
are worked for -phi and th + 180 degrees. Obliquity 23.4392911 degrees.

placidus_reference.txt: latitude and sidereal time in degrees, then the twelve cusps in
degrees, cusp 0 (ascendant) first.
"""
import math

OUT = __file__.rsplit("/", 1)[0]
E = math.radians(23.4392911)


def rising_point(th, pole):
    """Longitude of the ecliptic point on the eastern horizon of pole height `pole`."""
    # tan(lambda) = -cos(th) / (sin(th) cos(e) + sin(e) tan(pole)), eastern solution.
    lam = math.atan2(-math.cos(th), math.sin(th) * math.cos(E) + math.sin(E) * math.tan(pole))
    # atan2 picks the branch with cos(lambda) of the denominator's sign; the eastern point
    # lies 0..180 degrees after the midheaven's right ascension.
    if (lam - th) % (2 * math.pi) > math.pi:
        lam += math.pi
    return lam % (2 * math.pi)


def cusps(lat_deg, th_deg):
    th = math.radians(th_deg)
    ph = math.radians(lat_deg)
    c = [None] * 12
    c[0] = rising_point(th, ph)
    c[6] = (c[0] + math.pi) % (2 * math.pi)
    c[9] = math.atan2(math.sin(th), math.cos(th) * math.cos(E)) % (2 * math.pi)
    c[3] = (c[9] + math.pi) % (2 * math.pi)
    t, p = (th + math.pi, -ph) if ph < 0 else (th, ph)
    p1 = math.atan(math.tan(p) / 3)
    p2 = math.atan(2 * math.tan(p) / 3)
    d30, d60 = math.radians(30), math.radians(60)
    for r, pole, k in ((t - d30, p2, 11), (t - d60, p1, 10), (t + d60, p1, 8), (t + d30, p2, 7)):
        x = rising_point(r, pole)
        if (c[0] - x) % (2 * math.pi) > math.pi:
            x = (x + math.pi) % (2 * math.pi)
        c[k] = x
        c[k - 6] = (x + math.pi) % (2 * math.pi)
    return [math.degrees(v) for v in c]


with open(f"{OUT}/placidus_reference.txt", "w") as f:
    f.write("# latitude_deg sidereal_time_deg cusp0..cusp11 (deg), obliquity 23.4392911\n")
    for lat in (30.0, 48.8333, -45.0):
        for th in (15.0, 130.0, 285.0):
            f.write(f"{lat} {th} " + " ".join(f"{v:.9f}" for v in cusps(lat, th)) + "\n")
