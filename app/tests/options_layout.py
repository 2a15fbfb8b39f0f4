#!/usr/bin/python3
"""Checks the window layout kept at the start of options.kvr, read with struct from the
record's byte layout: six bytes (showToolbar, toolbarHorizontal, toolbarLeft, toolbarTop,
showStatusBar, statusBarTop), two reserved, then the window rectangle as four little-endian
32-bit integers (left, top, right, bottom) at bytes 8-23.

    options_layout.py OPTIONS_FILE NAME=VALUE ...   (rect=left,top,right,bottom)

Prints what it read; exits 1 when a value differs."""
import struct
import sys

FIELDS = ("showToolbar", "toolbarHorizontal", "toolbarLeft", "toolbarTop",
          "showStatusBar", "statusBarTop")
OPTIONS_SIZE = 67152

data = open(sys.argv[1], "rb").read()
if len(data) != OPTIONS_SIZE:
    sys.exit(f"{sys.argv[1]}: {len(data)} bytes, not {OPTIONS_SIZE}")
values = dict(zip(FIELDS, (str(v) for v in struct.unpack_from("<6B", data, 0))))
values["rect"] = ",".join(str(v) for v in struct.unpack_from("<4i", data, 8))
print(values)
wrong = [f"{name} is {values[name]}, expected {want}"
         for name, want in (arg.split("=", 1) for arg in sys.argv[2:]) if values[name] != want]
for line in wrong:
    print(line)
sys.exit(1 if wrong else 0)
