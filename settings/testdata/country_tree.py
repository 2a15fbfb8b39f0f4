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
Texts are UTF-16 units, zero-terminated inside their arrays. Period boundaries are written
with the noDeltaT flag set (their TT day equals their UT day): the lookup compares UT days only.

A period runs from one change of offset to the next, as zdump lists them; where clocks go
back, two periods overlap and the lookup takes the first (the earlier offset, as zoneinfo
does with fold=0); local times skipped by a change lie in no period.

Use from Python:
    import country_tree
    manifest = country_tree.build_tree("/tmp/x/countries")       # the default tree
    country_tree.utc_of("Europe/Paris", datetime(1975, 6, 21, 14, 30))
or from a shell:
    country_tree.py build FOLDER [--first-year 1900] [--last-year 2037]   (prints the manifest)
    country_tree.py utc ZONE "YYYY-MM-DD HH:MM:SS" [ZONE LOCAL ...]       (one UT a line)
The manifest (JSON) lists every city: country, state, city, county, zone, folder (relative
to the countries folder), table, longitude and latitude in degrees.
"""
import argparse
import dataclasses
import datetime as dt
import json
import os
import struct
import subprocess
import sys
import zoneinfo

ZONEINFO = "/usr/share/zoneinfo"

NAME_UNITS = 255
FOLDER_UNITS = 260
LANGUAGE_FRENCH = 1
UNIT_DEGREES, UNIT_HOURS = 2, 3
KIND_PLAIN, KIND_EAST_WEST, KIND_NORTH_SOUTH = 0, 1, 2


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
    record = (wide(city, NAME_UNITS) + wide(county, NAME_UNITS) + bytes(4) +
              angle_value(longitude, UNIT_DEGREES, KIND_EAST_WEST) +
              angle_value(latitude, UNIT_DEGREES, KIND_NORTH_SOUTH) +
              struct.pack("<h", table) + bytes(6))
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
    args = parser.parse_args(argv)
    if args.command == "build":
        print(json.dumps(build_tree(args.folder, None, args.first_year, args.last_year),
                         ensure_ascii=False, indent=1))
        return 0
    if len(args.pairs) % 2:
        parser.error("utc takes ZONE LOCAL pairs")
    for zone, local in zip(args.pairs[::2], args.pairs[1::2]):
        moment = dt.datetime.strptime(local, "%Y-%m-%d %H:%M:%S")
        print(utc_of(zone, moment).strftime("%Y-%m-%d %H:%M:%S"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
