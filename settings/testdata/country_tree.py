#!/usr/bin/python3
"""A small tree of the place lookup's reference data, written for tests.

The files are made here with `struct` from their documented record layouts, never by the
program's own writers, and their contents come from the system's time-zone data: the
cities' coordinates from zone1970.tab, the daylight-saving periods from `zdump -v`. Python's
zoneinfo, an independent reader of the same data, gives the universal time a test expects
(`utc_of`). Tests build the tree in a temporary folder at run time, so that both sides read
the same tzdata.

Files (little-endian raw records, no header):
  dircountries.kvr  1540 bytes a record: name wchar[255], folder wchar[260], owner country
                    wchar[255] (empty for a country; a state names its country)
  lonlat.kvr        1080 bytes a record (in each country or state folder): city wchar[255],
                    county wchar[255], 4 reserved, longitude AngleValue (degrees, east
                    positive), latitude AngleValue (degrees, north positive), int16 table
                    number n of "Z<n>.kvr", 6 reserved
  Z<n>.kvr          616 bytes a record (beside lonlat.kvr): start DateTime, end DateTime (both
                    local time, inclusive, whole seconds), correction AngleValue in hours (added
                    to local time it gives universal time), name wchar[255], 2 reserved
  AngleValue        24 bytes: int32 language (1), 4 unused, double value, int32 unit (2 degrees,
                    3 hours), int32 kind (0 plain, 1 east/west, 2 north/south)
  DateTime          40 bytes: int16 year, uint8 month, day, hour, minute, 2 unused, double
                    second, uint8 weekday (0 Sunday), julian flag, noDeltaT flag, 1 unused,
                    int32 language (1), double Julian day (UT), double Julian day (TT)
  stars.skvr        704 bytes a record: uint8 valid flag, 3 unused, int32 number, name
                    wchar[30], 4 unused, double magnitude, spectrum wchar[5], 6 unused, right
                    ascension, declination and their annual proper motions (four AngleValues),
                    comment wchar[100], DateTime of the position, then the cache of computed
                    positions (DateTime, DateTime, 2 AngleValues, DateTime, 4 AngleValues, all
                    undefined here), uint8 draw flag, 7 unused
Texts are UTF-16 units, zero-terminated inside their arrays. Period boundaries are written
with the noDeltaT flag set (their TT day equals their UT day): the lookup compares UT days only.
An undefined DateTime has year -32768, the other calendar fields 0x80 and plus infinity for the
seconds and both Julian days; an undefined AngleValue plus infinity with unit and kind 0.

Text forms of the same records, one UTF-8 line each, ended by CR LF (the tools convert the
binary files to them and back):
  city              city@county@longitude@latitude@table@
  daylight saving   start@end@correction@name            (correction with 0 decimals)
  star              number@date@name@magnitude@spectrum@RA@Dec@pmRA@pmDec@comment@YES|NO
  directory         name TAB folder TAB owner TAB TAB    (written only)
Angles are written in their own unit and kind: degrees "%3dd%02d'" or hours "%02dh%02d'",
then the seconds "%0<d+3>.<d>f" (d decimals, rounded half down) and a double quote, then
" E"/" W" or " N"/" S", or for a plain angle a leading blank that a minus sign replaces; a
number without unit is "%0<d+3>.<d>f". Dates "%04d-%02d-%02d %02d:%02d:%05.2f GD" (JD for the
Julian calendar); a star's magnitude "%.2f", its position 2 and its proper motions 5 decimals,
the cities' angles 2 decimals.

A period runs from one change of offset to the next, as zdump lists them; where clocks go
back, two periods overlap and the lookup takes the first (the earlier offset, as zoneinfo
does with fold=0); local times skipped by a change lie in no period.

Use from Python:
    import country_tree
    manifest = country_tree.build_tree("/tmp/x/countries")       # the default tree
    country_tree.utc_of("Europe/Paris", datetime(1975, 6, 21, 14, 30))
or from a shell:
    country_tree.py build FOLDER [--first-year 1900] [--last-year 2037]   (prints the manifest)
    country_tree.py text FOLDER [--first-year 1900] [--last-year 2037]    (the same tree as
                 the text files the tools rebuild it from; prints the manifest)
    country_tree.py utc ZONE "YYYY-MM-DD HH:MM:SS" [ZONE LOCAL ...]       (one UT a line)
    country_tree.py lines        (sample records of each kind with their lines, as JSON)
The manifest (JSON) lists every city: country, state, city, county, zone, folder (relative
to the countries folder), table, longitude and latitude in degrees.
"""
import argparse
import dataclasses
import datetime as dt
import json
import math
import os
import struct
import subprocess
import sys
import zoneinfo

ZONEINFO = "/usr/share/zoneinfo"

NAME_UNITS = 255
FOLDER_UNITS = 260
LANGUAGE_FRENCH = 1
UNIT_NONE, UNIT_RADIANS, UNIT_DEGREES, UNIT_HOURS = 0, 1, 2, 3
KIND_PLAIN, KIND_EAST_WEST, KIND_NORTH_SOUTH = 0, 1, 2
STAR_NAME_UNITS, STAR_SPECTRUM_UNITS, STAR_COMMENT_UNITS = 30, 5, 100
INFINITY = math.inf


@dataclasses.dataclass
class City:
    name: str
    zone: str
    county: str = ""
    coordinates: str = ""  # ISO 6709 as in zone1970.tab; empty: the zone's own


@dataclasses.dataclass
class Region:
    """A country (or a state of one) and its folder; a country with states has no cities."""
    name: str
    folder: str
    cities: list = dataclasses.field(default_factory=list)
    states: list = dataclasses.field(default_factory=list)


# Western and southern longitudes, a half-hour offset, a zone without daylight saving, one
# country whose folder holds two cities of one table, and countries with states.
DEFAULT_TREE = [
    Region("France", "france", cities=[
        City("Paris", "Europe/Paris", "Paris"),
        City("Lyon", "Europe/Paris", "Rhône", "+4545+00451"),
    ]),
    Region("Royaume-Uni", "royaume-uni", cities=[City("London", "Europe/London", "Greater London")]),
    Region("États-Unis", "etats-unis", states=[
        Region("New York", "new-york", cities=[City("New York", "America/New_York", "New York")]),
        Region("Illinois", "illinois", cities=[City("Chicago", "America/Chicago", "Cook")]),
        Region("Californie", "californie",
               cities=[City("Los Angeles", "America/Los_Angeles", "Los Angeles")]),
    ]),
    Region("Australie", "australie", states=[
        Region("Nouvelle-Galles du Sud", "nouvelle-galles-du-sud",
               cities=[City("Sydney", "Australia/Sydney", "Sydney")]),
        Region("Queensland", "queensland", cities=[City("Brisbane", "Australia/Brisbane", "Brisbane")]),
    ]),
    Region("Inde", "inde", cities=[City("Kolkata", "Asia/Kolkata", "Bengale-Occidental")]),
]


def wide(text, units):
    data = text.encode("utf-16-le")
    if len(data) // 2 >= units:
        raise ValueError(f"{text!r} does not fit {units} units")
    return data.ljust(units * 2, b"\0")


def angle_value(value, unit, kind):
    return struct.pack("<i4xdii", LANGUAGE_FRENCH, value, unit, kind)


def julian_day(moment):
    """Julian day of a Gregorian date and time read as universal time."""
    seconds = moment.hour * 3600 + moment.minute * 60 + moment.second
    return moment.toordinal() + 1721424.5 + seconds / 86400.0


def date_time(moment):
    jd = julian_day(moment)
    weekday = moment.isoweekday() % 7
    return struct.pack("<hBBBB2xdBBBxidd", moment.year, moment.month, moment.day, moment.hour,
                       moment.minute, float(moment.second), weekday, 0, 1, LANGUAGE_FRENCH,
                       jd, jd)


def directory_entry(name, folder, owner=""):
    return wide(name, NAME_UNITS) + wide(folder, FOLDER_UNITS) + wide(owner, NAME_UNITS)


def birth_place(city, county, longitude, latitude, table):
    """Longitude and latitude in degrees (east and north positive)."""
    return birth_place_angles(city, county, (longitude, UNIT_DEGREES, KIND_EAST_WEST),
                              (latitude, UNIT_DEGREES, KIND_NORTH_SOUTH), table)


def birth_place_angles(city, county, longitude, latitude, table):
    """Longitude and latitude as (value, unit, kind) triples."""
    record = (wide(city, NAME_UNITS) + wide(county, NAME_UNITS) + bytes(4) +
              angle_value(*longitude) + angle_value(*latitude) + struct.pack("<h", table) +
              bytes(6))
    assert len(record) == 1080
    return record


def dst_period(start, end, correction_hours, name):
    record = (date_time(start) + date_time(end) +
              angle_value(correction_hours, UNIT_HOURS, KIND_PLAIN) + wide(name, NAME_UNITS) +
              bytes(2))
    assert len(record) == 616
    return record


def parse_iso6709(text):
    """'+4852+00220' or '+404251-0740023' -> (latitude, longitude) in degrees."""
    split = max(text.rfind("+"), text.rfind("-"))
    def part(s, degree_digits):
        sign = -1 if s[0] == "-" else 1
        digits = s[1:]
        d = int(digits[:degree_digits])
        m = int(digits[degree_digits:degree_digits + 2])
        sec = int(digits[degree_digits + 2:] or 0)
        return sign * (d + m / 60 + sec / 3600)
    return part(text[:split], 2), part(text[split:], 3)


def zone_coordinates(zone):
    with open(os.path.join(ZONEINFO, "zone1970.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if fields[2] == zone:
                return parse_iso6709(fields[1])
    raise KeyError(f"{zone} is not in zone1970.tab")


def zdump_changes(zone, first_year, last_year):
    """(offset before the first change, its name, [(UT of change, new offset, new name)])."""
    out = subprocess.run(["zdump", "-v", "-c", f"{first_year},{last_year + 1}", zone],
                         check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        if "NULL" in line:
            continue
        left, right = line.split(" UT = ")
        ut = dt.datetime.strptime(" ".join(left.split()[1:]), "%a %b %d %H:%M:%S %Y")
        fields = right.split()
        rows.append((ut, fields[5], int(fields[7].split("=")[1])))
    # zdump prints the last second before each change, then the first second after it.
    if not rows:
        return None
    changes = [(rows[i][0], rows[i][2], rows[i][1]) for i in range(1, len(rows), 2)]
    return rows[0][2], rows[0][1], changes


def zone_periods(zone, first_year, last_year):
    """[(local start, local end, correction hours, name)] covering the years."""
    first = dt.datetime(first_year, 1, 1)
    last = dt.datetime(last_year, 12, 31, 23, 59, 59)
    found = zdump_changes(zone, first_year, last_year)
    if found is None:  # no change in those years: one period of the zone's offset
        info = zoneinfo.ZoneInfo(zone)
        offset = int(first.replace(tzinfo=info).utcoffset().total_seconds())
        return [(first, last, -offset / 3600, first.replace(tzinfo=info).tzname())]
    offset, name, changes = found
    periods = []
    start = first
    for ut, new_offset, new_name in changes:
        end = ut + dt.timedelta(seconds=offset - 1)
        periods.append((start, end, -offset / 3600, name))
        offset, name = new_offset, new_name
        start = ut + dt.timedelta(seconds=offset)
    periods.append((start, last, -offset / 3600, name))
    return periods


def write_records(path, records):
    with open(path, "wb") as f:
        for record in records:
            f.write(record)


def build_region(root, region, relative, owner, first_year, last_year, manifest, state=""):
    folder = os.path.join(root, relative)
    os.makedirs(folder, exist_ok=True)
    tables = {}
    places = []
    for city in region.cities:
        if city.zone not in tables:
            tables[city.zone] = len(tables) + 1
            write_records(os.path.join(folder, f"Z{tables[city.zone]}.kvr"),
                          [dst_period(*p) for p in zone_periods(city.zone, first_year, last_year)])
        latitude, longitude = (parse_iso6709(city.coordinates) if city.coordinates
                               else zone_coordinates(city.zone))
        places.append(birth_place(city.name, city.county, longitude, latitude, tables[city.zone]))
        manifest.append({"country": owner or region.name, "state": state, "city": city.name,
                         "county": city.county, "zone": city.zone, "folder": relative,
                         "table": tables[city.zone], "longitude": longitude,
                         "latitude": latitude})
    if places:
        write_records(os.path.join(folder, "lonlat.kvr"), places)


def build_tree(countries_folder, tree=None, first_year=1900, last_year=2037):
    """Writes the tree (DEFAULT_TREE when none) under countries_folder; returns the manifest."""
    tree = DEFAULT_TREE if tree is None else tree
    os.makedirs(countries_folder, exist_ok=True)
    entries = []
    manifest = []
    for country in tree:
        entries.append(directory_entry(country.name, country.folder))
        build_region(countries_folder, country, country.folder, "", first_year, last_year,
                     manifest)
        for state in country.states:
            entries.append(directory_entry(state.name, state.folder, country.name))
            build_region(countries_folder, state, os.path.join(country.folder, state.folder),
                         country.name, first_year, last_year, manifest, state.name)
    write_records(os.path.join(countries_folder, "dircountries.kvr"), entries)
    return manifest


def contiguous_periods(zone, first_year, last_year):
    """Periods that share their boundaries, as a checked daylight-saving table has them: the
    local time of each change by the offset before it ends one period and starts the next."""
    first = dt.datetime(first_year, 1, 1)
    last = dt.datetime(last_year, 12, 31, 23, 59, 59)
    found = zdump_changes(zone, first_year, last_year)
    if found is None:
        return zone_periods(zone, first_year, last_year)
    offset, name, changes = found
    periods = []
    start = first
    for ut, new_offset, new_name in changes:
        boundary = ut + dt.timedelta(seconds=offset)
        periods.append((start, boundary, -offset / 3600, name))
        offset, name, start = new_offset, new_name, boundary
    periods.append((start, last, -offset / 3600, name))
    return periods


def write_text(path, lines):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(lines))


def build_text_region(root, region, relative, owner, first_year, last_year, manifest, state=""):
    """name.txt, lonlat.txt and z<n>.txt of one folder; lines in reverse order, so that a
    rebuild must sort them."""
    folder = os.path.join(root, relative)
    os.makedirs(folder, exist_ok=True)
    write_text(os.path.join(folder, "name.txt"), [region.name + (";" + owner if owner else "")])
    tables = {}
    lines = []
    for city in region.cities:
        if city.zone not in tables:
            tables[city.zone] = len(tables) + 1
            periods = contiguous_periods(city.zone, first_year, last_year)
            write_text(os.path.join(folder, f"z{tables[city.zone]}.txt"),
                       [dst_line(*p) for p in reversed(periods)])
        latitude, longitude = (parse_iso6709(city.coordinates) if city.coordinates
                               else zone_coordinates(city.zone))
        lines.append(city_line(city.name, city.county, (longitude, UNIT_DEGREES, KIND_EAST_WEST),
                               (latitude, UNIT_DEGREES, KIND_NORTH_SOUTH), tables[city.zone]))
        manifest.append({"country": owner or region.name, "state": state, "city": city.name,
                         "county": city.county, "zone": city.zone, "folder": relative,
                         "table": tables[city.zone], "longitude": longitude,
                         "latitude": latitude})
    if lines:
        write_text(os.path.join(folder, "lonlat.txt"), reversed(lines))


def build_text_tree(countries_folder, tree=None, first_year=1900, last_year=2037):
    """The text form of the tree under countries_folder; returns the manifest."""
    tree = DEFAULT_TREE if tree is None else tree
    manifest = []
    for country in tree:
        build_text_region(countries_folder, country, country.folder, "", first_year, last_year,
                          manifest)
        for state in country.states:
            build_text_region(countries_folder, state, os.path.join(country.folder, state.folder),
                              country.name, first_year, last_year, manifest, state.name)
    return manifest


UNDEFINED_DATE_TIME = struct.pack("<hBBBB2xdBBBxidd", -32768, 0x80, 0x80, 0x80, 0x80, INFINITY,
                                  0x80, 0, 0, LANGUAGE_FRENCH, INFINITY, INFINITY)
UNDEFINED_ANGLE = angle_value(INFINITY, UNIT_NONE, KIND_PLAIN)


def star(valid, number, name, magnitude, spectrum, right_ascension, declination, motion_ra,
         motion_dec, comment, epoch, draw):
    """A 704-byte star record; the four angles are (value, unit, kind) triples, epoch a datetime."""
    record = (struct.pack("<B3xi", valid, number) + wide(name, STAR_NAME_UNITS) + bytes(4) +
              struct.pack("<d", magnitude) + wide(spectrum, STAR_SPECTRUM_UNITS) + bytes(6) +
              b"".join(angle_value(*a) for a in (right_ascension, declination, motion_ra,
                                                 motion_dec)) +
              wide(comment, STAR_COMMENT_UNITS) + date_time(epoch) + UNDEFINED_DATE_TIME * 2 +
              UNDEFINED_ANGLE * 2 + UNDEFINED_DATE_TIME + UNDEFINED_ANGLE * 4 +
              struct.pack("<B7x", draw))
    assert len(record) == 704
    return record


# ---- Text forms ----

def fixed_text(value, decimals):
    """Seconds and plain numbers: zero-padded to decimals + 3 places (2 without decimals)."""
    width = 2 if decimals == 0 else decimals + 3
    return "%0*.*f" % (width, decimals, value)


def angle_text(value, unit, kind, decimals):
    """An angle in its own unit and kind with that many decimals of seconds."""
    if value == INFINITY or math.isnan(value):
        return "ERROR"
    if value == -INFINITY:
        return "NA"
    if unit in (UNIT_NONE, UNIT_RADIANS):
        text = fixed_text(value, decimals)
        return "0" if text.strip(" +-").strip("0") == "" else text
    negative = value < 0
    scaled = abs(value) * 3600.0 * 10.0 ** decimals
    whole = math.floor(scaled)
    seconds = (whole + 1.0 if scaled - whole > 0.5 else whole) / 10.0 ** decimals
    total = math.floor(seconds)
    text = ("%3dd%02d'" if unit == UNIT_DEGREES else "%02dh%02d'") % (total // 3600,
                                                                       total % 3600 // 60)
    text += fixed_text(seconds - total + total % 60, decimals) + '"'
    if kind == KIND_EAST_WEST:
        return text + (" W" if negative else " E")
    if kind == KIND_NORTH_SOUTH:
        return text + (" S" if negative else " N")
    text = " " + text
    if negative:
        blanks = len(text) - len(text.lstrip(" "))
        text = text[:blanks - 1] + "-" + text[blanks:]
    return text


def date_text(moment, julian=False):
    """The numeric form of a date and time (a datetime; seconds with their fraction)."""
    second = moment.second + moment.microsecond / 1e6
    return "%04d-%02d-%02d %02d:%02d:%05.2f %s" % (moment.year, moment.month, moment.day,
                                                   moment.hour, moment.minute, second,
                                                   "JD" if julian else "GD")


def city_line(city, county, longitude, latitude, table):
    """Longitude and latitude are (value, unit, kind) triples."""
    return "@".join([city, county, angle_text(*longitude, 2), angle_text(*latitude, 2),
                     "%d" % table, ""]) + "\r\n"


def dst_line(start, end, correction_hours, name):
    return "@".join([date_text(start), date_text(end),
                     angle_text(correction_hours, UNIT_HOURS, KIND_PLAIN, 0), name]) + "\r\n"


def star_line(number, name, magnitude, spectrum, right_ascension, declination, motion_ra,
              motion_dec, comment, epoch, draw):
    magnitude_text = "ERROR" if magnitude == INFINITY else "%.2f" % magnitude
    return "@".join(["%d" % number, date_text(epoch), name, magnitude_text, spectrum,
                     angle_text(*right_ascension, 2), angle_text(*declination, 2),
                     angle_text(*motion_ra, 5), angle_text(*motion_dec, 5), comment,
                     "YES" if draw else "NO"]) + "\r\n"


def directory_line(name, folder, owner=""):
    return "\t".join([name, folder, owner, "", ""]) + "\r\n"


def sample_lines():
    """Records of each kind with their lines: the default tree's cities and the Paris table,
    with a city of no table (-1), a local-mean-time period, half-hour and negative
    corrections, and stars with an empty comment and an undrawn one."""
    cities = []
    for region in DEFAULT_TREE:
        for place in region.cities + [c for state in region.states for c in state.cities]:
            latitude, longitude = (parse_iso6709(place.coordinates) if place.coordinates
                                   else zone_coordinates(place.zone))
            cities.append((place.name, place.county, (longitude, UNIT_DEGREES, KIND_EAST_WEST),
                           (latitude, UNIT_DEGREES, KIND_NORTH_SOUTH), len(cities) + 1))
    cities.append(("Sans fuseau", "", (-(1 + 52 / 60 + 30 / 3600), UNIT_HOURS, KIND_EAST_WEST),
                   (-(33 + 55 / 60), UNIT_DEGREES, KIND_NORTH_SOUTH), -1))
    periods = [p for p in zone_periods("Europe/Paris", 1975, 1978)]
    periods += [(dt.datetime(1800, 1, 1), dt.datetime(1891, 3, 14, 23, 59, 59), 7777.0,
                 "Heure locale moyenne"),
                (dt.datetime(1970, 1, 1), dt.datetime(2037, 12, 31, 23, 59, 59), -5.5,
                 "IST"),
                (dt.datetime(1990, 4, 1, 2, 0, 0), dt.datetime(1990, 10, 28, 1, 59, 59), 4.0,
                 "EDT \u00e9t\u00e9")]
    j2000 = dt.datetime(2000, 1, 1, 12)
    stars = [
        (1, 1, "Sirius", -1.46, "A1V", (6 + 45 / 60 + 8.92 / 3600, UNIT_HOURS, KIND_PLAIN),
         (-(16 + 42 / 60 + 58.02 / 3600), UNIT_DEGREES, KIND_PLAIN),
         (-0.03640 / 3600, UNIT_HOURS, KIND_PLAIN), (-1.22310 / 3600, UNIT_DEGREES, KIND_PLAIN),
         "alpha Canis Majoris", j2000, 1),
        (1, 2, "Aldebaran", 0.87, "K5", (4 + 35 / 60 + 55.24 / 3600, UNIT_HOURS, KIND_PLAIN),
         (16 + 30 / 60 + 33.49 / 3600, UNIT_DEGREES, KIND_PLAIN),
         (0.00420 / 3600, UNIT_HOURS, KIND_PLAIN), (-0.18936 / 3600, UNIT_DEGREES, KIND_PLAIN),
         "", j2000, 0),
        (1, 0, "\u00c9toile \u00e0 z\u00e9ro", 5.0, "",
         (120.5, UNIT_DEGREES, KIND_PLAIN), (-(1 / 60 + 2.5 / 3600), UNIT_DEGREES, KIND_PLAIN),
         (0.0, UNIT_HOURS, KIND_PLAIN), (0.0, UNIT_DEGREES, KIND_PLAIN), "sans n\u00b0",
         dt.datetime(1950, 1, 1, 0), 1),
    ]
    directories = [("France", "france", ""), ("New York", "new-york", "\u00c9tats-Unis")]
    hexed = lambda record: record.hex()
    return {
        "cities": [{"line": city_line(*c), "record": hexed(birth_place_angles(*c))}
                   for c in cities],
        "periods": [{"line": dst_line(*p), "record": hexed(dst_period(*p))} for p in periods],
        "stars": [{"line": star_line(*s[1:]), "record": hexed(star(*s))} for s in stars] +
                 [{"line": "ERROR", "record": hexed(star(0, *stars[0][1:]))}],
        "directories": [{"line": directory_line(*d), "record": hexed(directory_entry(*d))}
                        for d in directories],
    }


def utc_of(zone, local):
    """Universal time of a naive local time by zoneinfo (fold 0 for repeated times)."""
    aware = local.replace(tzinfo=zoneinfo.ZoneInfo(zone))
    return aware.astimezone(dt.timezone.utc).replace(tzinfo=None)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    build = sub.add_parser("build")
    build.add_argument("folder")
    build.add_argument("--first-year", type=int, default=1900)
    build.add_argument("--last-year", type=int, default=2037)
    utc = sub.add_parser("utc")
    utc.add_argument("pairs", nargs="+", help="ZONE LOCAL pairs")
    text = sub.add_parser("text")
    text.add_argument("folder")
    text.add_argument("--first-year", type=int, default=1900)
    text.add_argument("--last-year", type=int, default=2037)
    sub.add_parser("lines")
    args = parser.parse_args(argv)
    if args.command == "build":
        print(json.dumps(build_tree(args.folder, None, args.first_year, args.last_year),
                         ensure_ascii=False, indent=1))
        return 0
    if args.command == "text":
        print(json.dumps(build_text_tree(args.folder, None, args.first_year, args.last_year),
                         ensure_ascii=False, indent=1))
        return 0
    if args.command == "lines":
        print(json.dumps(sample_lines(), ensure_ascii=False, indent=1))
        return 0
    if len(args.pairs) % 2:
        parser.error("utc takes ZONE LOCAL pairs")
    for zone, local in zip(args.pairs[::2], args.pairs[1::2]):
        moment = dt.datetime.strptime(local, "%Y-%m-%d %H:%M:%S")
        print(utc_of(zone, moment).strftime("%Y-%m-%d %H:%M:%S"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
