#!/usr/bin/python3
# Reads an HTML file (UTF-8) with Python's html.parser and prints, one a line, the words of
# its text outside <style>, then "@face=" and the FACE attribute of every FONT element.
import sys
from html.parser import HTMLParser


class Words(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.words, self.faces, self.in_style = [], [], False

    def handle_starttag(self, tag, attrs):
        if tag == "style":
            self.in_style = True
        if tag == "font":
            self.faces += [value for name, value in attrs if name == "face"]

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if not self.in_style:
            self.words += data.split()


parser = Words()
with open(sys.argv[1], encoding="utf-8") as f:
    parser.feed(f.read())
parser.close()
lines = parser.words + ["@face=" + face for face in parser.faces]
sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))
