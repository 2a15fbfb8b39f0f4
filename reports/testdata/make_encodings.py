#!/usr/bin/python3
# Writes encodings.txt: texts as UTF-16 units, then their UTF-8 and Windows-1252 bytes as
# Python encodes them ("?" where the code page has no character). Run from this folder:
#   /usr/bin/python3 make_encodings.py
import sys

TEXTS = [
    "Données de naissance",
    "é à ç € œ Ÿ … “ ” ‚",
    "Ascendant ♈ Bélier 😀 fin",
    "Привет, Земля",
    "𝄞",
    "{ } \\ < > & \"",
]


def hexbytes(b):
    return b.hex() if b else "-"


with open("encodings.txt", "w", encoding="ascii", newline="\n") as out:
    out.write(f"# made by make_encodings.py with Python {sys.version.split()[0]}\n")
    out.write("# utf16-units utf8-bytes cp1252-bytes (hex)\n")
    for t in TEXTS:
        units = t.encode("utf-16-be").hex()
        out.write(f"{units} {hexbytes(t.encode('utf-8'))} {hexbytes(t.encode('cp1252', 'replace'))}\n")
