#!/usr/bin/python3
"""Reads hindus_aspects.ini from its line format: UTF-8, CRLF line ends, comment lines beginning
with "#", and one line an entry: the body number, then for each aspected sign "@" followed by
the sign's offset from the body's own sign, ":" and four pens separated by ":", each pen the
colour in 8 hexadecimal digits, a blank, the width with 2 decimals (at least 5 characters), a
blank, the dash style and ":". A line ends with "@".

    hindu_aspects_file.py HINDU_ASPECTS_FILE

Prints one line per aspected sign: "body offset" and, for each pen, "colour width dash" (the
colour in lower-case hexadecimal, the width with 2 decimals). Exits 1 on a line it cannot read."""
import sys

raw = open(sys.argv[1], "rb").read()
if b"\n" in raw.replace(b"\r\n", b""):
    sys.exit("a line does not end with CRLF")
for line in raw.decode("utf-8").split("\r\n"):
    if line == "" or line.startswith("#"):
        continue
    fields = line.split("@")
    if fields[-1] != "":
        sys.exit(f"line without its closing @: {line!r}")
    body = int(fields[0])
    for field in fields[1:-1]:
        parts = field.split(":")
        if len(parts) != 6 or parts[5] != "":
            sys.exit(f"bad sign field {field!r}")
        pens = []
        for pen in parts[1:5]:
            colour, width, dash = pen.split(" ")
            pens.append(f"{int(colour, 16):08x} {float(width):.2f} {int(dash)}")
        print(f"{body} {int(parts[0])} " + " ".join(pens))
