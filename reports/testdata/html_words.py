#!/usr/bin/python3
# Reads an HTML file (UTF-8) with Python's html.parser and prints, one a line, the words of
# its text outside <style>, then "@face=" and the FACE attribute of every FONT element, then
# "@style in head" or "@style outside head" for every STYLE element.
import sys
from html.parser import HTMLParser


class Words(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.words, self.faces, self.styles = [], [], []
        self.in_style = self.in_head = False

    def handle_starttag(self, tag, attrs):
        if tag == "head":
            self.in_head = True
        if tag == "style":
            self.in_style = True
            self.styles.append("@style in head" if self.in_head else "@style outside head")
        if tag == "font":
            self.faces += [value for name, value in attrs if name == "face"]

    def handle_endtag(self, tag):
        if tag == "head":
            self.in_head = False
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if not self.in_style:
            self.words += data.split()


parser = Words()
with open(sys.argv[1], encoding="utf-8") as f:
    parser.feed(f.read())
parser.close()
lines = parser.words + ["@face=" + face for face in parser.faces] + parser.styles
sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))
