#!/usr/bin/python3
"""Checks that no two labels of one dialog template share a mnemonic: Alt+letter would then
only move the focus between them. Reads every XRC template of the dialogs and of the tools.

    check_mnemonics.py SOURCE_FOLDER         (exit code 0 when every template passes)

A mnemonic is the letter after a single "&" of a label ("&&" is a plain ampersand); letter
case does not tell two mnemonics apart, an accent does (é is a key of its own).
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.wxwidgets.org/wxxrc}"
TEMPLATES = ["dialogs/settings/*.xrc", "dialogs/chart/*.xrc", "dialogs/places/*.xrc", "tools/*.xrc"]


def mnemonic(label):
    match = re.search(r"&(.)", label.replace("&&", ""))
    if not match:
        return None
    return match.group(1).lower()


def main(argv):
    root = argv[1]
    failures = []
    checked = 0
    for pattern in TEMPLATES:
        for path in sorted(glob.glob(os.path.join(root, pattern))):
            for template in ET.parse(path).getroot().findall(NS + "object"):
                checked += 1
                keys = {}
                for control in template.iter(NS + "object"):
                    label = control.find(NS + "label")
                    if label is None or label.text is None:
                        continue
                    key = mnemonic(label.text)
                    if key:
                        keys.setdefault(key, []).append(label.text)
                for key, labels in sorted(keys.items()):
                    if len(labels) > 1:
                        failures.append(f"{os.path.relpath(path, root)} {template.get('name')}: "
                                        f"Alt+{key} in {labels}")
    for failure in failures:
        print(failure)
    print(f"{checked} templates checked, {len(failures)} shared mnemonics")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
