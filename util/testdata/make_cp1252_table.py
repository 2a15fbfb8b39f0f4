#!/usr/bin/env python3
"""Writes cp1252_table.txt: each byte that Windows-1252 defines and its UTF-16 unit, as
Python's cp1252 codec (which agrees with iconv's WINDOWS-1252) decodes it. The five bytes
the page leaves undefined are absent: the codec refuses them.
Run: /usr/bin/python3 make_cp1252_table.py"""
import os
import platform

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "cp1252_table.txt"), "w") as out:
    out.write("# byte unit (hex), from python's cp1252 codec\n")
    out.write(f"# made by make_cp1252_table.py with Python {platform.python_version()}\n")
    for b in range(256):
        try:
            ch = bytes([b]).decode("cp1252")
        except UnicodeDecodeError:
            continue
        out.write("%02X %04X\n" % (b, ord(ch)))
