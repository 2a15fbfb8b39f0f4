#!/usr/bin/python3
"""Old (65,280-byte) options files with a marker in every block, written with struct from the
old layout, and the check that each marker reached its place in the current 67,152-byte
options.kvr.

    legacy_options.py write FILE SIZE     SIZE a multiple of 65,280 (the markers in the first
                                          record; later records hold other markers), or any size
    legacy_options.py check OPTIONS BACKUP
        OPTIONS the converted options.kvr, BACKUP the copy kept before the import: each marker
        is at its new offset, the paths (bytes 72-4211) are those of the backup, and the
        use-RTF-tables flag of the fonts is 1.

Prints what differs; exits 1 when anything does."""
import struct
import sys

OLD_SIZE = 65280
NEW_SIZE = 67152

# (name, old offset, new offset) of the blocks copied whole; the marker goes at the block's
# start, or for the exaltations in the first entry's colour (bytes 1-7 of an entry are
# reserved and written as zeros).
BLOCKS = [
    ("colours", 4812, 5356),
    ("glyph styles", 5448, 5992),
    ("house halos", 17616, 18160),
    ("display", 21072, 21616),
    ("database", 21984, 23856),
    ("exaltations", 22592 + 32, 24464 + 32),
    ("nakshatras", 23360, 25232),
    ("vimshottari", 45176, 47048),
    ("relationships", 62872, 64744),
    ("ephemeris", 63196, 65068),
]
OLD_HOME, NEW_HOME = 21192, 21736
# (name, old offset, new offset, format, value)
FIELDS = [
    ("window rectangle", 8, 8, "<4i", (11, 22, 333, 444)),
    ("astrology bytes", 64, 64, "<5B", (2, 1, 1, 1, 1)),
    ("home time-zone index", 21480, NEW_HOME + 1072, "<h", (7,)),
    ("home offset", 21968, NEW_HOME + 2104, "<d", (5.5,)),
]
# (name, old offset, old units, new offset): texts of the home place and the font faces.
TEXTS = [
    ("home city", 21192, 60, NEW_HOME),
    ("home county", 21312, 60, NEW_HOME + 510),
    ("home country", 21488, 120, NEW_HOME + 1080),
    ("home state", 21728, 120, NEW_HOME + 1590),
] + [(f"font {k} face", 3672 + 228 * k + 28, 32, 4212 + 228 * k + 28) for k in range(5)]


def marker(i, record):
    return ("KZ"[record] + chr(0x41 + i)).encode("utf-16-le")


def text(name, record):
    return (name.replace(" ", "_") + ("" if record == 0 else "_2")).encode("utf-16-le")


def write(path, size):
    data = bytearray(size)
    for record in range(size // OLD_SIZE):
        base = record * OLD_SIZE
        for i, (_, old, _) in enumerate(BLOCKS):
            m = marker(i, record)
            data[base + old:base + old + len(m)] = m
        for _, old, _, fmt, values in FIELDS:
            struct.pack_into(fmt, data, base + old, *values)
        for name, old, units, _ in TEXTS:
            t = text(name, record)[:2 * (units - 1)]
            data[base + old:base + old + len(t)] = t
    open(path, "wb").write(data)


def check(options_path, backup_path):
    data = open(options_path, "rb").read()
    backup = open(backup_path, "rb").read()
    wrong = []
    if len(data) != NEW_SIZE:
        sys.exit(f"{options_path}: {len(data)} bytes, not {NEW_SIZE}")
    for i, (name, _, new) in enumerate(BLOCKS):
        m = marker(i, 0)
        if data[new:new + len(m)] != m:
            wrong.append(f"{name}: {data[new:new + len(m)]!r} at {new}, expected {m!r}")
    for name, _, new, fmt, values in FIELDS:
        got = struct.unpack_from(fmt, data, new)
        if got != values:
            wrong.append(f"{name}: {got} at {new}, expected {values}")
    for name, _, _, new in TEXTS:
        t = text(name, 0) + b"\0\0"
        if data[new:new + len(t)] != t:
            wrong.append(f"{name}: {data[new:new + len(t)]!r} at {new}, expected {t!r}")
    if data[72:4212] != backup[72:4212]:
        wrong.append("the paths differ from the backup's")
    if data[4212 + 1140] != 1:
        wrong.append(f"use-RTF-tables flag is {data[4212 + 1140]}")
    for line in wrong:
        print(line)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]))
    else:
        check(sys.argv[2], sys.argv[3])
