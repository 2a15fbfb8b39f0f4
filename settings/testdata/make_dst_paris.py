#!/usr/bin/env python3
"""Makes the Europe/Paris daylight-saving fixtures of the place lookup tests.

dst_paris_periods.csv: the periods of a daylight-saving table, read from the system's tz
database with `zdump -v Europe/Paris` (1976-2037): local start, local end (both inclusive,
whole seconds), correction in hours (added to local time gives universal time), name.

dst_paris_samples.csv: 300 local times with their universal time from Python's zoneinfo
(an independent reading of the tz data) and whether the time lies within a day of a change
(1) or clearly not (0). Times within three hours of a change (the skipped and repeated
hours) and between 0.8 and 1.2 days from one are left out, so the flag never depends on
which side of a boundary the offset falls.

Run once from this folder: python3 make_dst_paris.py
"""
import datetime as dt
import platform
import random
import zoneinfo

from country_tree import zdump_changes, zone_periods

ZONE = "Europe/Paris"


def tzdata_version():
    with open("/usr/share/zoneinfo/tzdata.zi") as f:
        return f.readline().split()[-1]  # "# version 2025b"


MADE = (f"# made by make_dst_paris.py with Python {platform.python_version()} and tzdata "
        f"{tzdata_version()} (zdump, zoneinfo)\n")
FIRST_YEAR, LAST_YEAR = 1976, 2037


def main():
    table = zone_periods(ZONE, FIRST_YEAR, LAST_YEAR)
    with open("dst_paris_periods.csv", "w") as f:
        f.write("# local start;local end;correction hours;name\n")
        f.write(MADE)
        for start, end, correction, name in table:
            f.write(f"{start:%Y-%m-%d %H:%M:%S};{end:%Y-%m-%d %H:%M:%S};{correction:g};{name}\n")

    zone = zoneinfo.ZoneInfo(ZONE)
    changes = zdump_changes(ZONE, FIRST_YEAR, LAST_YEAR)[2]
    change_locals = [ut + dt.timedelta(seconds=gmtoff) for ut, gmtoff, _ in changes]
    rng = random.Random(1976)
    near, far = [], []
    lo, hi = dt.datetime(1976, 2, 1), dt.datetime(2037, 12, 1)
    while len(near) < 100 or len(far) < 200:
        if len(near) < 100 and rng.random() < 0.5:
            anchor = rng.choice(change_locals)
            t = anchor + dt.timedelta(minutes=rng.choice([-1, 1]) * rng.randint(3 * 60 + 60, int(0.8 * 1440)))
        else:
            t = lo + dt.timedelta(minutes=rng.randint(0, int((hi - lo).total_seconds() // 60)))
        t = t.replace(second=0)
        distance = min(abs((t - c).total_seconds()) for c in change_locals) / 86400
        if distance < 3 / 24 or 0.8 < distance < 1.2:
            continue
        ut = t.replace(tzinfo=zone).astimezone(dt.timezone.utc).replace(tzinfo=None)
        row = (t, ut, 1 if distance <= 0.8 else 0)
        if row[2] and len(near) < 100:
            near.append(row)
        elif not row[2] and len(far) < 200:
            far.append(row)
    samples = sorted(near + far)
    with open("dst_paris_samples.csv", "w") as f:
        f.write("# local time;universal time (zoneinfo);within a day of a change\n")
        f.write(MADE)
        for t, ut, flag in samples:
            f.write(f"{t:%Y-%m-%d %H:%M};{ut:%Y-%m-%d %H:%M};{flag}\n")


if __name__ == "__main__":
    main()
