#!/usr/bin/python3
"""Checks both help books: every page, contents and index file is UTF-8 with its http-equiv
charset line, the project names no charset (wx would convert the contents a second time from it)
and names its index file, every page passes `xmllint --html --noout` and is listed in its book's
.hhp and .hhc (and every listed page exists); every index entry names one keyword and one listed
page, every listed page has an entry, and no keyword repeats an entry at its level (wx would
ask which page in a list that GTK draws too small: a keyword of several pages has sub-entries);
every help topic the code opens has its page in its book.

    check_help.py SOURCE_FOLDER         (exit code 0 when every check passes)

Topics are the string literals of the code (tests and test data left out): "html/…htm"
opens in the tools' book when the file is under tools/, else in the main book; a bare page
"name.htm" is a dialog's page, "html/dialogs/name.htm" of the main book.
"""
import os
import re
import subprocess
import sys

BOOKS = {"main": "data/help/Kelvhlp_fr", "tools": "data/help/kelvoratools_fr"}
TOPIC = re.compile(r'u?"(html/[A-Za-z0-9_./-]+\.htm)"')
PAGE = re.compile(r'u"([A-Za-z0-9_-]+\.htm)"')
CHARSET = '<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">'
SITEMAP = re.compile(r'<(/?)ul>|<object type="text/sitemap">(.*?)</object>', re.DOTALL)


def book_files(root, book):
    folder = os.path.join(root, BOOKS[book])
    name = os.path.basename(BOOKS[book])
    with open(os.path.join(folder, name + ".hhp"), encoding="utf-8") as f:
        hhp = f.read()
    listed = {l.strip() for l in hhp.split("[FILES]", 1)[1].splitlines()
              if l.strip() and not l.startswith("[")}
    with open(os.path.join(folder, name + ".hhc"), encoding="utf-8") as f:
        hhc = f.read()
    contents = set(re.findall(r'name="Local" value="([^"]+)"', hhc))
    pages = set()
    for base, _, files in os.walk(os.path.join(folder, "html")):
        for file in files:
            if file.endswith(".htm"):
                pages.add(os.path.relpath(os.path.join(base, file), folder))
    return folder, hhp, hhc, listed, contents, pages


def sitemap_entries(text):
    """[(keyword, names, pages)] of a contents or index file's entries, in order; the keyword
    of an entry in a nested list starts with the names of the entries the lists hang from."""
    entries = []
    parents = []
    for match in SITEMAP.finditer(text):
        closing, body = match.groups()
        if body is None:
            if closing:
                parents.pop()
            else:
                parents.append(entries[-1][0] if entries else ())
            continue
        names = re.findall(r'name="Name" value="([^"]*)"', body)
        pages = re.findall(r'name="Local" value="([^"]*)"', body)
        entries.append(((parents[-1] if parents else ()) + tuple(names[:1]), names, pages))
    return entries


def check_index(book, folder, hhp, listed, pages):
    """The failures of a book's index file (named by the .hhp's "Index file=")."""
    named = re.search(r"^Index file=(.+)$", hhp, re.MULTILINE)
    if not named:
        return [f"{BOOKS[book]}: the .hhp names no index file"]
    path = os.path.join(folder, named.group(1).strip())
    try:
        with open(path, "rb") as f:
            hhk = f.read().decode("utf-8")
    except OSError:
        return [f"{path}: the index file named by the .hhp does not exist"]
    except UnicodeDecodeError:
        return [f"{path}: not UTF-8"]
    failures = [] if CHARSET in hhk else [f"{path}: no http-equiv charset line"]
    keywords = {}
    for keyword, names, local in sitemap_entries(hhk):
        # wx keeps the first name and the last page of an entry.
        if len(names) != 1 or len(local) != 1:
            failures.append(f"{path}: entry {names} names {len(local)} pages, wx shows one")
        for page in local:
            keywords.setdefault(keyword, []).append(page)
            if page not in pages:
                failures.append(f"{path}: entry {' / '.join(keyword)} names {page}, "
                                "which does not exist")
            elif page not in listed:
                failures.append(f"{path}: entry {' / '.join(keyword)} names {page}, "
                                f"which is not listed in the .hhp of {BOOKS[book]}")
    for keyword, local in keywords.items():
        if len(local) > 1:
            failures.append(f"{path}: {' / '.join(keyword)} has {len(local)} entries "
                            f"({', '.join(local)}): give each page a sub-entry")
    indexed = {page for local in keywords.values() for page in local}
    for page in sorted((listed & pages) - indexed):
        failures.append(f"{path}: no entry leads to {page}")
    return failures


def code_topics(root):
    """[(book, topic, where)] of the literals of the code."""
    topics = []
    for base, folders, files in os.walk(root):
        folders[:] = [d for d in folders if not d.startswith(".") and d != "testdata"]
        if "CMakeCache.txt" in files:  # a build folder
            folders[:] = []
            continue
        for file in files:
            if not file.endswith((".cpp", ".h")) or file.endswith("_test.cpp"):
                continue
            path = os.path.join(base, file)
            relative = os.path.relpath(path, root)
            book = "tools" if relative.startswith("tools" + os.sep) else "main"
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, start=1):
                    where = f"{relative}:{number}"
                    topics += [(book, t, where) for t in TOPIC.findall(line)]
                    topics += [(book, "html/dialogs/" + p, where) for p in PAGE.findall(line)]
    return topics


def main(argv):
    root = argv[1]
    failures = []
    found = {}
    for book in BOOKS:
        folder, hhp, hhc, listed, contents, pages = book_files(root, book)
        found[book] = pages
        if CHARSET not in hhc:
            failures.append(f"{BOOKS[book]}: no http-equiv charset line in the .hhc")
        if re.search(r"^Charset=", hhp, re.MULTILINE):
            failures.append(f"{BOOKS[book]}: the .hhp names a charset")
        for page in sorted(pages):
            path = os.path.join(folder, page)
            with open(path, "rb") as f:
                data = f.read()
            try:
                text = data.decode("utf-8")
            except UnicodeDecodeError:
                failures.append(f"{path}: not UTF-8")
                continue
            if CHARSET not in text:
                failures.append(f"{path}: no http-equiv charset line")
            lint = subprocess.run(["xmllint", "--html", "--noout", path], capture_output=True,
                                  text=True)
            if lint.returncode != 0 or lint.stderr:
                failures.append(f"{path}: xmllint: {lint.stderr.strip()}")
            if page not in listed:
                failures.append(f"{path}: not listed in the .hhp of {BOOKS[book]}")
            if page not in contents and not page.endswith("index.htm"):
                failures.append(f"{path}: not in the .hhc of {BOOKS[book]}")
        for page in sorted((listed | contents) - pages):
            failures.append(f"{BOOKS[book]}: lists {page}, which does not exist")
        failures += check_index(book, folder, hhp, listed, pages)
    for book, topic, where in code_topics(root):
        if topic not in found[book]:
            failures.append(f"help topic {topic} opened at {where} has no page in {BOOKS[book]}")
    for failure in failures:
        print(failure)
    print(f"{sum(len(p) for p in found.values())} pages checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
