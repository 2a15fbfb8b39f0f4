#!/usr/bin/python3
"""City and date pairs drawn from the shipped country folders' manifest, with the universal
time that Python's zoneinfo (an independent reader of the tz database) gives for them.

    zone_samples.py MANIFEST_JSON COUNT SEED      (prints a JSON list)
    zone_samples.py --at ZONE LOCAL [ZONE LOCAL ...]   (the universal times, a JSON list)

Each pair is a city whose name no other city of its folder shares (the lookup takes the
first of a name) and a local time from 1850 to 2099, to the minute, more than a day from any
change of the zone's offset. Before the zone's first change the tables give the local mean
time of the city: UT = local time - longitude / 15 hours.
"""
import datetime as dt
import json
import random
import sys
import unicodedata
import zoneinfo


def match_key(text):
    folded = unicodedata.normalize("NFKD", text)
    return "".join(c for c in folded if c.isalnum()).casefold()


def offset(zone, local):
    return local.replace(tzinfo=zone).utcoffset()


def steady(zone, local):
    """No change of offset within a day and an hour either side."""
    first = offset(zone, local)
    return all(offset(zone, local + dt.timedelta(hours=h)) == first for h in range(-25, 26))


def universal(zone, local):
    """The universal time of a local time in a zone, as [year, month, day, hour, minute, s]."""
    return fields(local.replace(tzinfo=zone).astimezone(dt.timezone.utc).replace(tzinfo=None))


def fields(ut):
    return [ut.year, ut.month, ut.day, ut.hour, ut.minute, ut.second + ut.microsecond / 1e6]


def main(argv):
    if argv[1] == "--at":
        pairs = zip(argv[2::2], argv[3::2])
        json.dump([universal(zoneinfo.ZoneInfo(z), dt.datetime.fromisoformat(t)) for z, t in pairs],
                  sys.stdout)
        return
    manifest_path, count, seed = argv[1], int(argv[2]), int(argv[3])
    with open(manifest_path, encoding="utf-8") as f:
        cities = json.load(f)
    names = {}
    for c in cities:
        key = (c["folder"], match_key(c["city"]))
        names[key] = names.get(key, 0) + 1
    cities = [c for c in cities if names[(c["folder"], match_key(c["city"]))] == 1]
    rng = random.Random(seed)
    first_minute = dt.datetime(1850, 1, 1)
    minutes = int((dt.datetime(2099, 12, 31) - first_minute).total_seconds() // 60)
    samples = []
    while len(samples) < count:
        city = rng.choice(cities)
        local = first_minute + dt.timedelta(minutes=rng.randrange(minutes))
        zone = zoneinfo.ZoneInfo(city["zone"])
        if not steady(zone, local):
            continue
        first_change = dt.datetime.fromisoformat(city["first_change_ut"])
        if local - dt.timedelta(days=1) <= first_change + offset(zone, first_change):
            ut = fields(local - dt.timedelta(hours=city["longitude"] / 15.0))
        else:
            ut = universal(zone, local)
        samples.append({"country": city["country"], "state": city["state"], "city": city["city"],
                        "local": local.strftime("%Y-%m-%d %H:%M:00.00 GD"), "ut": ut})
    json.dump(samples, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv)
