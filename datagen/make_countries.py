#!/usr/bin/python3
"""The country folders' text files, made at build time from the system's data.

Cities come from Locations.xml of libgweather-4-common (each country, and each state of a
country, with its cities and their coordinates), their French names from the same package's
message catalogue (msgctxt included), their IANA zones from the committed city_zones.tsv
(made once by make_city_zones.mjs from zone boundaries; a city it lacks keeps the nearest
tz-hint of Locations.xml, its own, its state's or its country's, with a warning). Daylight-
saving tables come from the system tz database through `zdump -v`.

    make_countries.py LOCATIONS_XML CATALOGUE_MO CITY_ZONES_TSV OUTPUT_FOLDER MANIFEST_JSON
    make_countries.py --cities LOCATIONS_XML      (prints the cities as JSON for the table)

OUTPUT_FOLDER is emptied, then receives one folder a country (its ISO 3166 code) holding
name.txt, lonlat.txt and z<n>.txt, with one sub-folder a state (an ASCII name made from its
English name) whose name.txt names its country as owner. The tools' rebuild turns them into
dircountries.kvr, lonlat.kvr and z<n>.kvr. Countries without a city are left out.

Each table is one zone: contiguous periods whose boundaries are the wall-clock time before
each change (so that every table passes the tools' check); until the zone's first change the
correction is 7777 (local mean time of the birth place), from year -3000; the last period
ends in 2100. Directory names are made unique (a state that bears the name of a country or of
another state gets its country's name in brackets), since the lookup takes the first entry
of a name. A city kept at country level in a country split into states goes to a state, so
that each of its cities has one: the one named in REGIONS, else the state of the country's
nearest city. Such a country has no city file of its own; the lookup given no state searches
its states in directory order, and the city picker lists their cities under the country. A city whose coordinates lie outside the sphere's ranges
is left out. The manifest (JSON) lists every city with its folder, table, zone, coordinates
and the universal time of its zone's first change, for the tests.
"""
import datetime as dt
import gettext
import json
import math
import os
import re
import shutil
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "settings",
                                "testdata"))
import country_tree  # noqa: E402  the documented text forms of the records

LAST = dt.datetime(2100, 12, 31, 23, 59, 59)
LOCAL_MEAN_TIME = 7777.0
LOCAL_MEAN_TIME_NAME = "Heure locale moyenne"
FIRST_LINE_START = "-3000-01-01 00:00:00.00 JD"
# The state of a city kept at country level, by country code and English name.
REGIONS = {("GB", "Fairford"): "South and South West England"}  # Gloucestershire
MONTHS = {m: i + 1 for i, m in enumerate("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split())}


def zdump_all(zones):
    """{zone: (offset and name before the first change, [(UT of change, new offset, name)])}
    from `zdump -v`, the zones shared among parallel runs (zdump steps through the years).
    No zone changes before 1834: the listing starts in 1800."""
    ordered = sorted(zones)
    runs = max(1, min(os.cpu_count() or 1, 16))
    processes = [subprocess.Popen(["zdump", "-v", "-c", f"1800,{LAST.year + 1}",
                                   *ordered[i::runs]], stdout=subprocess.PIPE, text=True)
                 for i in range(runs) if ordered[i::runs]]
    outputs = [p.communicate()[0] for p in processes]
    if any(p.returncode != 0 for p in processes):
        raise RuntimeError("zdump failed")
    out = "".join(outputs)
    rows = {}
    for line in out.splitlines():
        if "NULL" in line:
            continue
        zone, left, right = line.split(None, 1)[0], *line.split(None, 1)[1].split(" UT = ")
        _, month, day, clock, year = left.split()
        hour, minute, second = (int(v) for v in clock.split(":"))
        ut = dt.datetime(int(year), MONTHS[month], int(day), hour, minute, second)
        fields = right.split()
        rows.setdefault(zone, []).append((ut, fields[5], int(fields[7].split("=")[1])))
    changes = {}
    for zone in zones:
        found = rows.get(zone)
        if not found:
            raise ValueError(f"{zone}: zdump lists no change")
        # zdump prints the last second before each change, then the first second after it.
        changes[zone] = (found[0][2], found[0][1],
                         [(found[i][0], found[i][2], found[i][1]) for i in range(1, len(found), 2)])
    return changes


def table_lines(offset, name, changes):
    """The z<n>.txt lines of a zone."""
    lines = []
    start = None  # the first period starts in -3000, which datetime cannot hold
    for index, (ut, new_offset, new_name) in enumerate(changes):
        boundary = ut + dt.timedelta(seconds=offset)
        correction, label = ((LOCAL_MEAN_TIME, LOCAL_MEAN_TIME_NAME) if index == 0
                             else (-offset / 3600, name))
        lines.append(period_line(start, boundary, correction, label))
        offset, name, start = new_offset, new_name, boundary
    lines.append(period_line(start, LAST, -offset / 3600, name))
    return lines


def period_line(start, end, correction, name):
    line = country_tree.dst_line(start or end, end, correction, name)
    if start is None:
        line = FIRST_LINE_START + line[line.index("@"):]
    return line


def french(catalogue, element):
    name = element.find("_name")
    if name is None:  # a name the catalogue does not translate
        return element.findtext("name")
    context = name.get("msgctxt")
    return catalogue.pgettext(context, name.text) if context else catalogue.gettext(name.text)


def ascii_name(text):
    folded = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")
    return re.sub(r"[^A-Za-z0-9]+", "-", folded).strip("-").lower() or "etat"


def match_key(text):
    """Names the lookup cannot tell apart: case, accents and punctuation ignored."""
    folded = unicodedata.normalize("NFKD", text)
    return "".join(c for c in folded if c.isalnum()).casefold()


def read_regions(locations, catalogue):
    """[{name, folder, cities, states}] of the countries that have cities; each city with its
    zone hint, not yet its zone."""
    root = ET.parse(locations).getroot()
    countries = []
    for region in root.findall("region"):
        for country in region.findall("country"):
            hint = country.findtext("tz-hint")
            code = country.findtext("iso-code")
            entry = {"name": french(catalogue, country), "english": country.findtext("_name"),
                     "folder": code, "cities": read_cities(country, code, hint, catalogue),
                     "states": []}
            used = set()
            for state in country.findall("state"):
                cities = read_cities(state, code, state.findtext("tz-hint") or hint, catalogue)
                if not cities:
                    continue
                folder = ascii_name(state.findtext("_name"))
                while folder in used:
                    folder += "-2"
                used.add(folder)
                entry["states"].append({"name": french(catalogue, state), "folder": folder,
                                        "english": state.findtext("_name"), "cities": cities})
            if entry["cities"] or entry["states"]:
                countries.append(entry)
    return countries


def read_cities(parent, code, hint, catalogue):
    cities = []
    for city in parent.findall("city"):
        zone = city.findtext("tz-hint") or hint
        coordinates = city.findtext("coordinates")
        if not zone or not coordinates:
            continue
        latitude_text, longitude_text = coordinates.split()
        latitude, longitude = float(latitude_text), float(longitude_text)
        if abs(latitude) > 90 or abs(longitude) > 180:  # a slip of the source (one city)
            continue
        english = city.findtext("_name") or city.findtext("name")
        cities.append({"name": french(catalogue, city), "hint": zone,
                       "latitude": latitude, "longitude": longitude,
                       "key": (code, latitude_text, longitude_text, english)})
    return cities


def read_city_zones(path):
    """{(country code, latitude text, longitude text, English name): zone} of the table."""
    zones = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 7 or not fields[4]:
                raise ValueError(f"{path}:{number}: not a line of the city-zone table")
            zones[tuple(fields[:4])] = fields[4]
    return zones


def assign_zones(countries, table):
    """Each city takes its zone from the table, or its hint when the table lacks it."""
    for country in countries:
        for city in country["cities"] + [c for s in country["states"] for c in s["cities"]]:
            city["zone"] = table.get(city["key"])
            if city["zone"] is None:
                city["zone"] = city["hint"]
                print(f"make_countries.py: {' '.join(city['key'])} is not in the city-zone "
                      f"table, hint {city['hint']} kept; run make_city_zones.mjs again",
                      file=sys.stderr)


def distance(a, b):
    """Central angle between two cities, in radians."""
    la, lb = math.radians(a["latitude"]), math.radians(b["latitude"])
    dl = math.radians(a["longitude"] - b["longitude"])
    cosine = math.sin(la) * math.sin(lb) + math.cos(la) * math.cos(lb) * math.cos(dl)
    return math.acos(max(-1.0, min(1.0, cosine)))


def place_country_cities(countries):
    """Moves the cities kept at country level of a country split into states into a state."""
    for country in countries:
        if not country["states"]:
            continue
        for city in country["cities"]:
            named = REGIONS.get((country["folder"], city["key"][3]))
            states = [s for s in country["states"] if s["english"] == named]
            if not states:
                states = [min(country["states"],
                              key=lambda s: min(distance(city, c) for c in s["cities"]))]
            states[0]["cities"].append(city)
        country["cities"] = []


def disambiguate(countries):
    """A state whose name is taken by a country or another state gets " (country)"."""
    seen = {}
    for country in countries:
        seen.setdefault(match_key(country["name"]), []).append(country)
    states = [(country, state) for country in countries for state in country["states"]]
    for country, state in states:
        seen.setdefault(match_key(state["name"]), []).append(state)
    for country, state in states:
        if len(seen[match_key(state["name"])]) > 1:
            state["name"] = f"{state['name']} ({country['name']})"
    names = [match_key(c["name"]) for c in countries] + [match_key(s["name"]) for _, s in states]
    if len(names) != len(set(names)):
        raise ValueError("two directory entries share a name")


def write_text(path, lines):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(lines))


def write_folder(root, relative, name, owner, cities, zones, manifest, country, state=""):
    folder = os.path.join(root, relative)
    os.makedirs(folder)
    write_text(os.path.join(folder, "name.txt"), [name + (";" + owner if owner else "")])
    if not cities:
        return
    tables = {}
    lines = []
    for city in cities:
        zone = city["zone"]
        if zone not in tables:
            tables[zone] = len(tables) + 1
            write_text(os.path.join(folder, f"z{tables[zone]}.txt"), zones[zone]["lines"])
        lines.append(country_tree.city_line(
            city["name"], "",
            (city["longitude"], country_tree.UNIT_DEGREES, country_tree.KIND_EAST_WEST),
            (city["latitude"], country_tree.UNIT_DEGREES, country_tree.KIND_NORTH_SOUTH),
            tables[zone]))
        manifest.append({"country": country, "state": state, "city": city["name"],
                         "folder": relative, "table": tables[zone], "zone": zone,
                         "longitude": city["longitude"], "latitude": city["latitude"],
                         "first_change_ut": zones[zone]["first"]})
    write_text(os.path.join(folder, "lonlat.txt"), lines)


def list_cities(locations):
    """The cities for make_city_zones.mjs: country code, coordinate texts, English name and
    zone hint."""
    countries = read_regions(locations, gettext.NullTranslations())
    cities = [city for country in countries
              for city in country["cities"] + [c for s in country["states"] for c in s["cities"]]]
    keys = ("country", "latitude", "longitude", "city")
    json.dump([dict(zip(keys, c["key"]), hint=c["hint"]) for c in cities], sys.stdout,
              ensure_ascii=False, indent=0)


def main(argv):
    if len(argv) == 3 and argv[1] == "--cities":
        list_cities(argv[2])
        return
    if len(argv) != 6:
        sys.exit(__doc__)
    locations, catalogue_path, city_zones, output, manifest_path = argv[1:]
    with open(catalogue_path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)
    countries = read_regions(locations, catalogue)
    assign_zones(countries, read_city_zones(city_zones))
    place_country_cities(countries)
    disambiguate(countries)
    used = {c["zone"] for country in countries
            for c in country["cities"] + [c for s in country["states"] for c in s["cities"]]}
    zones = {}
    for zone, (offset, name, changes) in zdump_all(used).items():
        zones[zone] = {"lines": table_lines(offset, name, changes),
                       "first": changes[0][0].isoformat()}
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    manifest = []
    for country in countries:
        write_folder(output, country["folder"], country["name"], "", country["cities"], zones,
                     manifest, country["name"])
        for state in country["states"]:
            write_folder(output, os.path.join(country["folder"], state["folder"]), state["name"],
                         country["name"], state["cities"], zones, manifest, country["name"],
                         state["name"])
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=0)


if __name__ == "__main__":
    main(sys.argv)
