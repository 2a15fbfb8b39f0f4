#!/usr/bin/python3
"""Writes db_value_names.txt: the 1,011 names of a chart's database value list, one a line,
in list order, as the table of the database value list sets them out (fixed names, then the
rows whose names are made with printf patterns over the body, sign, division and house
tables). The list's own code must produce exactly these names.

Run once from this folder: /usr/bin/python3 make_db_value_names.py
"""

import platform

BODIES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "AS", "MH", "Rahu",
          "Kethu", "Uranus", "Neptune", "Pluto", "Fortun", "Gulika", "Mandi", "Arudha"]
PLANETS = BODIES[:7]
SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
         "Sagittarius", "Capricornus", "Aquarius", "Pisces"]
DIVISIONS = ["1/1", "1/2", "1/3", "1/7", "1/9", "1/12", "1/30", "1/4", "1/5", "1/10", "1/11",
             "1/16", "1/60"]


def names():
    out = ["Id Field", "Name", "First Name", "Aka", "Sex", "Rodden", "Year", "Month", "Day",
           "Date/Hour UT Encode", "Date UT Encode", "Date Local Encode",
           "Date/Hour Local Encode", "Hour", "Minute", "Second", "Hour UT Encode",
           "Hour UT Decimal", "Sidereal Time Decimal Hours", "Is Julian Date", "Julian Day UT",
           "Julian Day ET", "City Name", "County Name", "State Name", "Country Name",
           "City Longitude Decimal Hours Abs", "City Longitude Hours Encode Abs",
           "City Longitude Decimal Degrees Abs", "City Longitude Is West",
           "City Latitude Decimal Degrees Abs", "City Latitude Is South", "Zero JD ET",
           "Zero Date UT Encode", "Zero Date/Hour UT Encode"]
    for pattern in ["Mov Longitude degrees House %d SHSD", "Mov Longitude degrees House %d SHOD",
                    "Fix Longitude degrees House %d SHSD", "Fix Longitude degrees House %d SHOD"]:
        out += [pattern % d for d in range(1, 13)]
    out.append("House division type")
    for pattern in ["%s Geo Mov Longitude Degrees", "%s Geo Mov Latitude Degrees",
                    "%s Geo Fix Longitude Degrees", "%s Geo Fix Latitude Degrees",
                    "%s Helio Mov Longitude Degrees", "%s Helio Mov Latitude Degrees",
                    "%s Helio Fix Longitude Degrees", "%s Helio Fix Latitude Degrees"]:
        out += [pattern % b for b in BODIES]
    out += ["%s Strength" % p for p in PLANETS]
    out += ["House %d Strength SHSD" % d for d in range(1, 13)]
    out += ["Lunar Day", "Solar Hour", "Year Lord", "Month Lord", "Day Lord", "Hour Lord"]
    out += ["%s %s" % (b, d) for d in DIVISIONS for b in BODIES]
    out += ["%s Bindus in %s Ashtakavarga%s" % (s, p, r) for s in SIGNS for p in PLANETS
            for r in (" Before Reduction", " After Reduction")]
    houses = [b for b in BODIES if b not in ("AS", "MH")]
    out += ["H_%s_SHSD" % b for b in houses]
    out += ["H_%s_SHOD" % b for b in houses]
    out += ["Angle_%s_%s" % (a, b) for a in BODIES for b in BODIES]
    return out


def main():
    table = names()
    assert len(table) == 1011, len(table)
    # Spot checks of positions the table states.
    assert table[84] == "Sun Geo Mov Longitude Degrees"
    assert table[253] == "Sun 1/1" and table[254] == "Moon 1/1"
    assert table[487] == "Aries Bindus in Sun Ashtakavarga Before Reduction"
    assert table[655] == "H_Sun_SHSD" and table[687] == "Angle_Sun_Sun"
    assert table[1010] == "Angle_Arudha_Arudha"
    with open("db_value_names.txt", "w", encoding="utf-8", newline="\n") as f:
        f.write(f"# made by make_db_value_names.py, Python {platform.python_version()}\n")
        f.write("\n".join(table) + "\n")


if __name__ == "__main__":
    main()
