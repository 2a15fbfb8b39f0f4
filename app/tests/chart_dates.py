#!/usr/bin/python3
"""Prints how far the birth dates of a chart file moved from those of another, in minutes,
read with the standard library alone: the universal and the local date-time, then the
initial (last saved) universal and local date-time.

    chart_dates.py BEFORE.xml AFTER.xml

Dates are "YYYY-MM-DD hh:mm:ss.ss GD" (Gregorian dates only)."""
import sys
import xml.etree.ElementTree as ET
from datetime import datetime

FIELDS = ("birthdatehourut", "birthdatehourlocale",
          "initialebirthdatehourut", "initialebirthdatehourlocale")


def dates(path):
    root = ET.parse(path).getroot()
    out = []
    for name in FIELDS:
        text = root.findtext(name).strip()
        stamp, mark = text.rsplit(" ", 1)
        if mark != "GD":
            sys.exit(f"{path}: {name} is not a Gregorian date: {text}")
        out.append(datetime.strptime(stamp, "%Y-%m-%d %H:%M:%S.%f"))
    return out


before, after = dates(sys.argv[1]), dates(sys.argv[2])
print(" ".join(f"{(a - b).total_seconds() / 60:.6f}" for b, a in zip(before, after)))
