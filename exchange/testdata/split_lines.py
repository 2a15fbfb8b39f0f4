#!/usr/bin/python3
"""Reads a file of chart text lines as an independent reader would: the line ends must all
be CR LF, and each line is split by Python's csv module with the given delimiter and no
quoting. Prints a JSON list with the fields of each line; exits 1 when a line end is not
CR LF or the file does not end with one.

Usage: split_lines.py FILE DELIMITER
"""
import csv
import json
import sys


def main(path, delimiter):
    data = open(path, "rb").read()
    lines = data.split(b"\r\n")
    if lines[-1] != b"" or any(b"\r" in line or b"\n" in line for line in lines):
        print("line ends other than CR LF", file=sys.stderr)
        return 1
    rows = []
    for line in lines[:-1]:
        text = line.decode("utf-8")
        rows.extend(csv.reader([text], delimiter=delimiter, quoting=csv.QUOTE_NONE))
    print(json.dumps(rows, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
