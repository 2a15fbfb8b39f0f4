#!/usr/bin/env python3
"""Writes utf8_replace_table.txt: byte strings, many of them malformed UTF-8, and the UTF-16
units that Python's bytes.decode('utf-8', 'replace') gives for them (one U+FFFD for each
maximal invalid subpart). Format per line: input bytes (hex) TAB output units (hex), each
list space-separated, '-' for an empty list. The random cases are seeded, so a run makes
the same file. Run: /usr/bin/python3 make_utf8_replace_table.py"""
import os
import platform
import random

CASES = [
    "41", "C3A9", "E282AC", "F09F9880", "EFBFBD",
    "80", "BF", "8080", "C0", "C080", "C1BF", "C2", "C241", "C3A9C3",
    "E0", "E080", "E08080", "E09F80", "E0A0", "E0A080", "E1", "E180", "E18041", "E1C0",
    "ED9FBF", "EDA080", "EDBFBF", "EDA0", "EE8080", "EF", "EFBF", "EFBFBF",
    "F0", "F080", "F08080", "F0808080", "F08F8080", "F0908080", "F09080", "F0909041",
    "F48FBFBF", "F4908080", "F5808080", "F7BFBFBF", "F8888080", "FC8480808080", "FE", "FF",
    "FEFF", "41FF42", "E2282A", "F1808080E180C0", "61F18080E1809262",
    "EDA0BDEDB880", "C0AF", "E080AF", "F08080AF",
]

def units(s):
    enc = s.encode("utf-16-le")
    return [int.from_bytes(enc[i:i + 2], "little") for i in range(0, len(enc), 2)]

def line(data):
    out = units(data.decode("utf-8", "replace"))
    left = " ".join("%02X" % b for b in data) or "-"
    right = " ".join("%04X" % u for u in out) or "-"
    return left + "\t" + right + "\n"

here = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(1252)
# Bytes drawn mostly from the lead and continuation ranges, where the decoders can differ.
pool = list(range(0x80, 0x100)) * 3 + [0x41, 0x00 + 0x7A]
with open(os.path.join(here, "utf8_replace_table.txt"), "w") as out:
    out.write("# input bytes\tunits of python's decode('utf-8', 'replace')\n")
    out.write(f"# made by make_utf8_replace_table.py with Python {platform.python_version()}\n")
    for case in CASES:
        out.write(line(bytes.fromhex(case)))
    for _ in range(400):
        data = bytes(rng.choice(pool) for _ in range(rng.randint(1, 10)))
        out.write(line(data))
