#!/usr/bin/python3
"""Reference data for the picker tests, written with the record layouts of the place lookup's
fixture module (settings/testdata/country_tree.py), never by the program's writers.

    picker_tree.py FOLDER      writes FOLDER/countries and FOLDER/zones, prints a JSON manifest

countries/dircountries.kvr lists, in this file order: Zambie, France, Guadeloupe (a territory
of France), Ecosse (whose folder and city file differ in case from the names written here),
then Allemagne, which has no city file of its own, and its states Saxe (no city file either),
Bavière and Berlin.
France holds 1,601 cities: the first one whose name begins with "M" is record 1,234, one name
begins with "É" and none with "E". zones/ holds tables of 1,700 and 800 periods, an empty file
and one of 617 bytes. The manifest gives the expected list lines of some records, made here
from the documented text forms.
"""
import datetime as dt
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "settings", "testdata"))
import country_tree as ct  # noqa: E402

BIG_COUNT = 1601
FIRST_M = 1234


def big_city(i):
    if i == 5:
        name = "Étretat"
    elif i < FIRST_M:
        name = "Ville %04d" % i
    elif i == FIRST_M:
        name = "Marseille"
    else:
        name = "Nîmes %04d" % i
    longitude = -4.5 + i * 0.01            # degrees, east positive
    latitude = 42.0 + (i % 900) * 0.01
    return name, "Comté %d" % (i % 7), longitude, latitude, i % 5 + 1


# The cities of Allemagne's states, in directory order, with their state.
GERMAN_STATES = [
    ("Bavière", "bavaria", [("Munich", "", 11.58, 48.14, 1), ("Nuremberg", "Franconie", 11.08, 49.45, 2)]),
    ("Berlin", "berlin", [("Berlin", "", 13.41, 52.52, 1)]),
]


def city_line(name, county, longitude, latitude, table, state=""):
    lon = ct.angle_text(longitude / 15.0, ct.UNIT_HOURS, ct.KIND_EAST_WEST, 2)
    lat = ct.angle_text(latitude, ct.UNIT_DEGREES, ct.KIND_NORTH_SOUTH, 2)
    in_state = f" ({state})" if state else ""
    return f"{name} {county}{in_state} Lon:{lon} Lat:{lat} TZ:{table}"


def period(i):
    start = dt.datetime(1900, 1, 1) + dt.timedelta(days=10 * i)
    end = start + dt.timedelta(days=10, seconds=-1)
    correction = [-1.0, -2.0, 5.5, -9.75][i % 4]
    return start, end, correction, "Période %d" % i


def zone_line(start, end, correction, name):
    hours = ct.angle_text(correction, ct.UNIT_HOURS, ct.KIND_PLAIN, 2)
    return f"{ct.date_text(start)}\t{ct.date_text(end)}\tGMT = Légal:{hours} {name}"


def main(folder):
    countries = os.path.join(folder, "countries")
    zones = os.path.join(folder, "zones")
    for path in (os.path.join(countries, "zambie"), os.path.join(countries, "france", "guadeloupe"),
                 os.path.join(countries, "ecosse"), zones):
        os.makedirs(path, exist_ok=True)
    ct.write_records(os.path.join(countries, "dircountries.kvr"), [
        ct.directory_entry("Zambie", "zambie"),
        ct.directory_entry(" France ", "france"),
        ct.directory_entry("Guadeloupe", "guadeloupe", "France"),
        ct.directory_entry("Écosse", "ECOSSE"),
        ct.directory_entry("Allemagne", "de"),
        ct.directory_entry("Saxe", "saxony", "Allemagne"),
        *[ct.directory_entry(name, folder, "Allemagne") for name, folder, _ in GERMAN_STATES],
    ])
    os.makedirs(os.path.join(countries, "de", "saxony"))
    for _, folder, cities in GERMAN_STATES:
        os.makedirs(os.path.join(countries, "de", folder))
        ct.write_records(os.path.join(countries, "de", folder, "lonlat.kvr"),
                         [ct.birth_place(*c) for c in cities])
    ct.write_records(os.path.join(countries, "zambie", "lonlat.kvr"),
                     [ct.birth_place("Lusaka", "", 28.28, -15.42, 1)])
    ct.write_records(os.path.join(countries, "ecosse", "LONLAT.kvr"),
                     [ct.birth_place("Édimbourg", "Lothian", -3.19, 55.95, 1)])
    ct.write_records(os.path.join(countries, "france", "guadeloupe", "lonlat.kvr"), [
        ct.birth_place("Basse-Terre", "", -61.73, 16.0, 2),
        ct.birth_place("Pointe-à-Pitre", "Grande-Terre", -61.53, 16.24, 3),
    ])
    big = [big_city(i) for i in range(BIG_COUNT)]
    ct.write_records(os.path.join(countries, "france", "lonlat.kvr"),
                     [ct.birth_place(*c) for c in big])

    periods = [period(i) for i in range(1700)]
    ct.write_records(os.path.join(zones, "z1.kvr"), [ct.dst_period(*p) for p in periods])
    ct.write_records(os.path.join(zones, "z800.kvr"), [ct.dst_period(*p) for p in periods[:800]])
    ct.write_records(os.path.join(zones, "empty.kvr"), [])
    with open(os.path.join(zones, "odd.kvr"), "wb") as f:
        f.write(ct.dst_period(*periods[0]) + b"\0")

    print(json.dumps({
        "cityLines": {str(i): city_line(*big[i]) for i in (0, 799, 800, 1599, 1600, FIRST_M)},
        "zoneLines": {str(i): zone_line(*periods[i]) for i in (0, 805, 1699)},
        "germanLines": [city_line(*c, state) for state, _, cities in GERMAN_STATES for c in cities],
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
