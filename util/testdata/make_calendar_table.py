#!/usr/bin/python3
"""Reference table for calendar <-> Julian day conversions in the Gregorian calendar.

Made once with ERFA (python3-erfa: cal2jd, jd2cal; proleptic Gregorian) and Python's
datetime (weekdays). Run from this folder:  /usr/bin/python3 make_calendar_table.py
Rows:
  C,year,month,day,hour,minute,second,jd        fields (Gregorian) -> universal-time jd
  J,jd,year,month,day,hour,minute,second,weekday jd -> Gregorian fields, seconds rounded
                                                 to hundredths, weekday 0 = Sunday
"""
import datetime
import platform
import random

import erfa

rng = random.Random(20240517)
rows = []


def weekday(y, m, d):
    if y < 1:
        return -1
    return (datetime.date(y, m, d).weekday() + 1) % 7  # Python: Monday 0


# Fields to Julian day. Years before 1583 are proleptic Gregorian dates (explicit flag).
for i in range(300):
    y = rng.randint(-4700, 9999) if i % 3 == 0 else rng.randint(1583, 2200)
    m = rng.randint(1, 12)
    d = rng.randint(1, 28)
    h, mi, cs = rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 5999)
    jd1, jd2 = erfa.cal2jd(y, m, d)
    jd = float(jd1) + float(jd2) + (h * 3600 + mi * 60 + cs / 100) / 86400
    rows.append(f"C,{y},{m},{d},{h},{mi},{cs / 100:.2f},{jd!r}")

# Julian day to fields, from the first Gregorian midnight to the year 9999.
specials = [2299160.5, 2451544.5, 2451545.0, 2460310.5, 2415020.5, 5373483.5]
jds = specials + [rng.uniform(2299160.5, 5373484.0) for _ in range(400)]
for jd in jds:
    y, m, d, fd = erfa.jd2cal(jd, 0.0)
    y, m, d, fd = int(y), int(m), int(d), float(fd)
    centis = fd * 8640000
    frac = centis - int(centis)
    if abs(frac - 0.5) < 1e-3 or centis >= 8640000 - 0.5:
        continue  # a tie or a roll-over to the next day: covered by dedicated tests
    c = int(centis) + (1 if frac > 0.5 else 0)
    h, rest = divmod(c, 360000)
    mi, cs = divmod(rest, 6000)
    rows.append(f"J,{jd!r},{y},{m},{d},{h},{mi},{cs / 100:.2f},{weekday(y, m, d)}")

with open("calendar_gregorian.csv", "w") as f:
    f.write("# made by make_calendar_table.py (ERFA cal2jd/jd2cal, Python datetime) with "
            f"python3-erfa {erfa.__version__}, Python {platform.python_version()}\n")
    f.write("\n".join(rows) + "\n")
