#!/usr/bin/env python3
"""Turn the published VSOP87D and ELP2000-82B files into the C++ tables of the series module.

Usage (from the repository root):
    python3 ephemeris/series/generate_tables.py VSOP87D_DIR ELP2000_82B_DIR [OUT_DIR]

VSOP87D_DIR holds VSOP87D.mer ... VSOP87D.nep, ELP2000_82B_DIR holds ELP1 ... ELP36; OUT_DIR
defaults to the folder of this script. Writes vsop87d_tables.cpp and elp82b_tables.cpp (the
module's arrays) and, under scalar_reference/, the same terms as one record per term for the
scalar evaluation that the tests compare the module with.

Each table keeps a fixed number of terms: those of largest amplitude; where several terms tie
at the cut, those that come first in the published file. Kept terms stay in file order.

The module's layout: every table is a set of contiguous arrays (amplitudes, phases,
frequencies), padded with zero terms to a multiple of PAD entries. A periodic term's argument
is a combination of integer multiples of the mean arguments; the cosines and sines of the
combinations are built as a tree of nodes (see Nodes), each node a factor or a shorter node
times a factor, and each term names the node of its combination.
"""

import math
import os
import sys

PLANETS = [("mer", "Mercury"), ("ven", "Venus"), ("ear", "Earth"), ("mar", "Mars"),
           ("jup", "Jupiter"), ("sat", "Saturn"), ("ura", "Uranus"), ("nep", "Neptune")]

# Terms kept per planet, coordinate (L, B, R) and power 0..5; None: no table for that power.
VSOP_COUNTS = {
    "mer": [[1380, 97, 15, 7, 5, 1], [818, 33, 11, 6, 2, 1], [1215, 30, 10, 6, 1, 1]],
    "ven": [[367, 53, 16, 4, 3, 1], [210, 27, 5, 4, 1, 1], [330, 18, 4, 1, 1, 1]],
    "ear": [[559, 341, 141, 22, 11, 5], [184, 99, 49, 11, 5, None], [526, 292, 139, 27, 10, 3]],
    "mar": [[1217, 208, 83, 20, 6, 1], [441, 66, 16, 4, 2, 1], [1118, 170, 63, 8, 4, 1]],
    "jup": [[760, 180, 97, 46, 19, 4], [249, 71, 40, 11, 6, 1], [745, 244, 128, 67, 24, 9]],
    "sat": [[1152, 297, 135, 63, 27, 12], [500, 110, 51, 25, 12, 2], [1205, 583, 298, 137, 58, 25]],
    "ura": [[947, 224, 73, 24, 4, 1], [283, 75, 60, 8, 1, None], [1124, 514, 192, 55, 11, None]],
    "nep": [[423, 65, 24, 5, 1, 1], [172, 24, 12, 4, 1, 1], [607, 250, 72, 22, 7, None]],
}

# A power-0 term keeps only its nonzero multipliers: at most this many, none above this size
# (vsop87d_tables.h holds the same limits).
VSOP_MAX_ARGUMENTS = 5
VSOP_MAX_MULTIPLIER = 33
VSOP_MULTIPLE_STRIDE = 2 * VSOP_MAX_MULTIPLIER + 1
# Bound of the padded node arrays (vsop87d_tables.h holds the same).
VSOP_MAX_NODES = 6400
# Bound of the padded count of a table of powers 1 to 5 (vsop87d_tables.h holds the same).
VSOP_MAX_POISSON_TERMS = 584

# The twelve VSOP87 mean motions (radians per Julian millennium), as vsop87d.cpp holds them:
# a term's rate is the sum of its multipliers times these, summed in argument order.
VSOP_RATES = ["26087.9031415742", "10213.285546211", "6283.0758499914", "3340.6124266998",
              "529.6909650946", "213.299095438", "74.7815985673", "38.1330356378",
              "77713.7714681205", "84334.6615813083", "83286.9142695536", "83997.0911355954"]

# Arrays are padded with zero terms to a multiple of this (the widest vector, 8 doubles).
PAD = 8

# ELP series whose tables are cut, with their kept counts; every other series is kept whole.
ELP_COUNTS = {10: 1149, 11: 597, 12: 1471, 13: 942, 15: 637}
# The amplitude thresholds the cut counts correspond to (checked, ties aside).
ELP_THRESHOLDS = {10: 0.0007, 11: 0.0005, 12: 0.0003, 13: 0.00005, 15: 0.00005}

# Bounds of the multiple tables and of the combinations (elp82b_tables.h holds the same).
ELP_MULTIPLE_CAPACITY = 512
ELP_MAX_NODES = 6912

# The arguments of the lunar terms, in the order in which every table lists its multipliers.
ELP_ARGUMENTS = ["zeta", "Me", "V", "Te", "Ma", "J", "S", "U", "N", "D", "lp", "l", "F"]
ELP_COLUMNS = {"main": ["D", "lp", "l", "F"], "figure": ["zeta", "D", "lp", "l", "F"],
               "planetary1": ["Me", "V", "Te", "Ma", "J", "S", "U", "N", "D", "l", "F"],
               "planetary2": ["Me", "V", "Te", "Ma", "J", "S", "U", "D", "lp", "l", "F"],
               "small": ["D", "lp", "l", "F"]}


def keep_largest(terms, count, amplitude):
    """Indexes of the count terms of largest amplitude, ties broken by file order; in file order."""
    order = sorted(range(len(terms)), key=lambda i: (-amplitude(terms[i]), i))
    return sorted(order[:count])


def padded(n):
    return (n + PAD - 1) // PAD * PAD


def array_lines(ctype, label, values, per_line):
    out = ["alignas(64) const %s %s[] = {" % (ctype, label)]
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(values[i:i + per_line]) + ",")
    out.append("};")
    return out


def double_text(x):
    return repr(float(x))


def read_vsop(path):
    """{(variable, power): [(multipliers, S, K, A, B, C, text fields)]} in file order."""
    blocks = {}
    current = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(" VSOP87"):
                variable = int(line[41])
                power = int(line[59])
                current = blocks.setdefault((variable, power), [])
                continue
            if not line.strip():
                continue
            mult = [int(line[10 + 3 * k:13 + 3 * k]) for k in range(12)]
            texts = [line[46:61].strip(), line[61:79].strip(), line[79:97].strip(),
                     line[97:111].strip(), line[111:131].strip()]
            current.append((mult, texts))
    return blocks


def read_vsop_kept(vsop_dir):
    """[(code, name, {(variable, power): kept terms in file order})], the total term count."""
    planets = []
    total = 0
    for code, name in PLANETS:
        blocks = read_vsop(os.path.join(vsop_dir, "VSOP87D." + code))
        kept_blocks = {}
        for variable in (1, 2, 3):
            counts = VSOP_COUNTS[code][variable - 1]
            for power in range(6):
                count = counts[power]
                terms = blocks.get((variable, power))
                if count is None:
                    assert terms is None, (code, variable, power)
                    continue
                assert terms is not None and len(terms) >= count, (code, variable, power)
                if power == 0:
                    assert count == len(terms)
                    for mult, _ in terms:
                        nonzero = [m for m in mult if m != 0]
                        assert len(nonzero) <= VSOP_MAX_ARGUMENTS
                        assert all(abs(m) <= VSOP_MAX_MULTIPLIER for m in nonzero)
                kept = keep_largest(terms, count, lambda t: float(t[1][2]))
                kept_blocks[(variable, power)] = [terms[i] for i in kept]
                total += count
        planets.append((code, name, kept_blocks))
    return planets, total


def write_vsop_records(planets, total, path):
    """One record per term, in file order: the layout of the scalar evaluation."""
    out = ["// Generated by generate_tables.py from the published VSOP87D files. Do not edit.",
           '#include "ephemeris/series/scalar_reference/vsop87d_tables.h"', "",
           "namespace kv::scalar_reference {", "namespace {", ""]
    registry = []
    for code, name, kept_blocks in planets:
        coords = []
        for variable in (1, 2, 3):
            entry = {}
            for power in range(6):
                terms = kept_blocks.get((variable, power))
                if terms is None:
                    continue
                label = "k%s%s%d" % (name, "LBR"[variable - 1], power)
                if power == 0:
                    out.append("const VsopPeriodicTerm %s[] = {" % label)
                    for mult, texts in terms:
                        nonzero = [(k, m) for k, m in enumerate(mult) if m != 0]
                        pad = [(0, 0)] * (VSOP_MAX_ARGUMENTS - len(nonzero))
                        out.append("    {%d, {%s}, {%s}, %s, %s}," % (
                            len(nonzero), ",".join(str(k) for k, _ in nonzero + pad),
                            ",".join(str(m) for _, m in nonzero + pad), texts[0], texts[1]))
                else:
                    out.append("const VsopPoissonTerm %s[] = {" % label)
                    for _, texts in terms:
                        out.append("    {%s, %s, %s}," % (texts[2], texts[3], texts[4]))
                out.append("};")
                entry[power] = (label, len(terms))
            coords.append(entry)
        registry.append((name, coords))
    out += ["", "}  // namespace", "",
            "const VsopCoordinateTables kVsopTables[8][3] = {"]
    for name, coords in registry:
        out.append("    {")
        for entry in coords:
            label0, count0 = entry[0]
            ptrs = []
            for power in range(1, 6):
                if power in entry:
                    ptrs.append("{%s, %d}" % entry[power])
                else:
                    ptrs.append("{nullptr, 0}")
            out.append("        {%s, %d, {%s}}," % (label0, count0, ", ".join(ptrs)))
        out.append("    },")
    out += ["};", "", "const int kVsopTermCount = %d;" % total, "",
            "}  // namespace kv::scalar_reference", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


class Nodes:
    """The cosines and sines of the combinations, built as a tree: a node is a combination's
    first factor (a leaf), or a shorter node times one more factor, so that combinations that
    begin alike share their products. Nodes are added in segments (one for each planet, the
    Earth's first); within a segment they are grouped by depth, each group a run padded to PAD,
    so that a run's parents are all in earlier runs."""

    def __init__(self, factor_index, identity):
        self.factor_index = factor_index
        self.identity = identity
        self.index = {}
        self.parent = []
        self.factor = []
        self.runs = []  # (start, count, leaf)

    def add_segment(self, combos):
        """Adds the nodes that combos need and earlier segments lack; returns the run count."""
        seen = {}
        for key in combos:
            for j in range(1, max(len(key), 1) + 1):
                prefix = key[:j]
                if prefix not in self.index:
                    seen.setdefault(prefix, len(seen))
        for depth in range(1, 1 + max(max(len(k), 1) for k in seen)):
            keys = sorted((k for k in seen if max(len(k), 1) == depth), key=seen.get)
            if not keys:
                continue
            start = len(self.parent)
            for i, key in enumerate(keys):
                self.index[key] = start + i
                if depth == 1:
                    self.parent.append(0)
                    self.factor.append(self.factor_index(*key[0]) if key else self.identity)
                else:
                    self.parent.append(self.index[key[:-1]])
                    self.factor.append(self.factor_index(*key[-1]))
            for _ in range(padded(len(keys)) - len(keys)):
                self.parent.append(0)
                self.factor.append(self.identity)
            self.runs.append((start, len(self.parent) - start, depth == 1))
        assert 2 * len(self.parent) < 65536
        return len(self.runs)

    def offset(self, key):
        """A node's pair offset: the position of its cosine in the array of pairs."""
        return 2 * self.index[key]

    def emit(self, out, label):
        out += array_lines("std::uint16_t", label + "Parent", [str(2 * x) for x in self.parent], 16)
        out += array_lines("std::uint16_t", label + "Factor", [str(2 * x) for x in self.factor], 16)
        out.append("const SeriesNodeRun %sRuns[] = {" % label)
        for start, count, leaf in self.runs:
            out.append("    {%d, %d, %s}," % (start, count, "true" if leaf else "false"))
        out.append("};")


def vsop_rate(key):
    """d phi / dt as the scalar evaluation sums it: multiplier times rate, in argument order."""
    rate = 0.0
    for k, m in key:
        rate += m * float(VSOP_RATES[k])
    return rate


def write_vsop_arrays(planets, total, path):
    out = ["// Generated by generate_tables.py from the published VSOP87D files. Do not edit.",
           '#include "ephemeris/series/vsop87d_tables.h"', "", "namespace kv {", "namespace {", ""]
    nodes = Nodes(lambda k, m: k * VSOP_MULTIPLE_STRIDE + VSOP_MAX_MULTIPLIER + m,
                  VSOP_MAX_MULTIPLIER)
    keys_of = {}
    for code, name, kept_blocks in planets:
        keys_of[name] = [tuple((k, m) for k, m in enumerate(mult) if m != 0)
                         for variable in (1, 2, 3) for mult, _ in kept_blocks[(variable, 0)]]
    # The Earth's segment first: the Sun alone needs no other planet's nodes.
    runs_of = {}
    largest_of = {}
    largest = [0] * 12
    for name in ["Earth"] + [n for _, n in PLANETS if n != "Earth"]:
        runs_of[name] = nodes.add_segment(keys_of[name])
        for key in keys_of[name]:
            for k, m in key:
                largest[k] = max(largest[k], abs(m))
        largest_of[name] = list(largest)
    assert len(nodes.parent) <= VSOP_MAX_NODES
    assert all(padded(n or 0) <= VSOP_MAX_POISSON_TERMS
               for planet in VSOP_COUNTS.values() for powers in planet for n in powers[1:])
    nodes.emit(out, "kVsopNode")
    rates = ["0.0"] * len(nodes.parent)
    for key, i in nodes.index.items():
        rates[i] = double_text(vsop_rate(key))
    out += array_lines("double", "kVsopNodeRateValues", rates, 4)
    registry = []
    for code, name, kept_blocks in planets:
        coords = []
        for variable in (1, 2, 3):
            label = "k%s%s" % (name, "LBR"[variable - 1])
            terms = kept_blocks[(variable, 0)]
            n = padded(len(terms))
            keys = [tuple((k, m) for k, m in enumerate(mult) if m != 0) for mult, _ in terms]
            zeros = ["0.0"] * (n - len(terms))
            out += array_lines("double", label + "0S", [t[1][0] for t in terms] + zeros, 6)
            out += array_lines("double", label + "0K", [t[1][1] for t in terms] + zeros, 6)
            out += array_lines("std::uint16_t", label + "0Node",
                               [str(nodes.offset(key)) for key in keys] +
                               ["0"] * (n - len(terms)), 16)
            poisson = []
            for power in range(1, 6):
                terms = kept_blocks.get((variable, power))
                if terms is None:
                    poisson.append("{0, nullptr, nullptr, nullptr}")
                    continue
                n = padded(len(terms))
                zeros = ["0.0"] * (n - len(terms))
                for column, suffix in ((2, "A"), (3, "B"), (4, "C")):
                    out += array_lines("double", "%s%d%s" % (label, power, suffix),
                                       [t[1][column] for t in terms] + zeros, 6)
                poisson.append("{%d, %s%dA, %s%dB, %s%dC}" % (len(terms), label, power, label, power,
                                                              label, power))
            coords.append("{{%d, %s0S, %s0K, %s0Node}, {%s}}" % (
                len(kept_blocks[(variable, 0)]), label, label, label, ", ".join(poisson)))
        registry.append("    {%d, {%s},\n     {%s}}," % (
            runs_of[name], ", ".join(map(str, largest_of[name])), ",\n      ".join(coords)))
    out += ["", "}  // namespace", "",
            "const SeriesNodes kVsopNodes = {kVsopNodeParent, kVsopNodeFactor, kVsopNodeRuns, %d, %d};"
            % (len(nodes.runs), len(nodes.parent)),
            "const double* const kVsopNodeRate = kVsopNodeRateValues;",
            "", "const VsopPlanetTables kVsopPlanets[8] = {"]
    out += registry
    out += ["};", "", "const int kVsopTermCount = %d;" % total, "", "}  // namespace kv", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


def read_elp(path, series):
    """[(multipliers, phase text or None, amplitude text)] in file order."""
    terms = []
    with open(path) as f:
        f.readline()
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                continue
            if series <= 3:
                mult = [int(line[3 * k:3 * k + 3]) for k in range(4)]
                terms.append((mult, None, line[14:27].strip()))
            elif series <= 9 or series >= 22:
                mult = [int(line[3 * k:3 * k + 3]) for k in range(5)]
                terms.append((mult, line[16:25].strip(), line[26:35].strip()))
            else:
                mult = [int(line[3 * k:3 * k + 3]) for k in range(11)]
                terms.append((mult, line[34:43].strip(), line[44:53].strip()))
    return terms


def read_elp_groups(elp_dir):
    """The 30 summation groups in evaluation order: (label, kind, rows), and the term count.

    Per coordinate (longitude, latitude, distance): the main problem, Earth figure, planetary
    tables 1 and 2, the combined small series, then the series multiplied by T and the one
    multiplied by T^2. A small-series row drops its zeta multiplier (always 0)."""
    series_terms = {}
    for s in range(1, 37):
        terms = read_elp(os.path.join(elp_dir, "ELP%d" % s), s)
        if s in ELP_COUNTS:
            count = ELP_COUNTS[s]
            kept = keep_largest(terms, count, lambda t: abs(float(t[2])))
            smallest = min(abs(float(terms[i][2])) for i in kept)
            assert smallest >= ELP_THRESHOLDS[s] - 1e-12, (s, smallest)
            terms = [terms[i] for i in kept]
        series_terms[s] = terms

    groups = []

    def group(label, kind, series_list):
        rows = [t for s in series_list for t in series_terms[s]]
        if kind == "small":
            assert all(mult[0] == 0 for mult, _, _ in rows)
            rows = [(mult[1:], phase, amp) for mult, phase, amp in rows]
        groups.append((label, kind, rows))

    for c, cname in enumerate(("Longitude", "Latitude", "Distance")):
        group("kMain%s" % cname, "main", [1 + c])
        group("kFigure%s" % cname, "figure", [4 + c])
        group("kPlanetary1%s" % cname, "planetary1", [10 + c])
        group("kPlanetary2%s" % cname, "planetary2", [16 + c])
        group("kSmall%s" % cname, "small", [22 + c, 28 + c, 31 + c])
        group("kFigure%sT" % cname, "figure", [7 + c])
        group("kPlanetary1%sT" % cname, "planetary1", [13 + c])
        group("kPlanetary2%sT" % cname, "planetary2", [19 + c])
        group("kTidal%sT" % cname, "small", [25 + c])
        group("kSolar%sT2" % cname, "small", [34 + c])
    return groups, sum(len(rows) for _, _, rows in groups)


def write_elp_records(groups, total, path):
    """One record per term: the layout of the scalar evaluation."""
    out = ["// Generated by generate_tables.py from the published ELP2000-82B files. Do not edit.",
           '#include "ephemeris/series/scalar_reference/elp82b_tables.h"', "",
           "namespace kv::scalar_reference {", "namespace {", ""]
    ctypes = {"main": "ElpMainTerm", "figure": "ElpFigureTerm", "planetary1": "ElpPlanetaryTerm",
              "planetary2": "ElpPlanetaryTerm", "small": "ElpSmallTerm"}
    for label, kind, rows in groups:
        out.append("const %s %s[] = {" % (ctypes[kind], label))
        for mult, phase, amp in rows:
            if kind == "main":
                out.append("    {{%s}, %s}," % (",".join(map(str, mult)), amp))
            else:
                out.append("    {{%s}, %s, %s}," % (",".join(map(str, mult)), phase, amp))
        out.append("};")
    out += ["", "}  // namespace", "", "const ElpSeriesTables kElpTables[3] = {"]
    for c in range(3):
        g = groups[10 * c:10 * c + 10]
        out.append("    {" + ", ".join("{%s, %d}" % (label, len(rows)) for label, _, rows in g) + "},")
    out += ["};", "", "const int kElpTermCount = %d;" % total, "",
            "}  // namespace kv::scalar_reference", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


def elp_key(kind, mult):
    """A row's combination: (argument number, multiple) in ELP_ARGUMENTS order."""
    columns = ELP_COLUMNS[kind]
    key = sorted((ELP_ARGUMENTS.index(a), m) for a, m in zip(columns, mult) if m != 0)
    # Every table lists its columns in the global argument order, so the factors keep the
    # order in which each table's terms combine them.
    assert [a for a, _ in key] == [ELP_ARGUMENTS.index(a) for a, m in zip(columns, mult) if m != 0]
    return tuple(key)


def write_elp_arrays(groups, total, path):
    out = ["// Generated by generate_tables.py from the published ELP2000-82B files. Do not edit.",
           '#include "ephemeris/series/elp82b_tables.h"', "", "namespace kv {", "namespace {", ""]
    keys = [elp_key(kind, mult) for _, kind, rows in groups for mult, _, _ in rows]
    largest = [0] * len(ELP_ARGUMENTS)
    for key in keys:
        for k, m in key:
            largest[k] = max(largest[k], abs(m))
    offsets = []
    offset = 0
    for m in largest:
        offsets.append(offset)
        offset += 2 * m + 1
    assert offset <= ELP_MULTIPLE_CAPACITY and padded(sum(largest)) <= ELP_MULTIPLE_CAPACITY
    nodes = Nodes(lambda k, m: offsets[k] + largest[k] + m, offsets[0] + largest[0])
    nodes.add_segment(keys)
    assert len(nodes.parent) <= ELP_MAX_NODES
    nodes.emit(out, "kElpNode")
    degree = math.pi / 180.0
    texts = []
    for label, kind, rows in groups:
        n = padded(len(rows))
        zeros = ["0.0"] * (n - len(rows))
        if kind == "main":
            # A sin(arg), or A cos(arg) for the distance.
            column = "Cos" if label == "kMainDistance" else "Sin"
            out += array_lines("double", label + column, [amp for _, _, amp in rows] + zeros, 6)
            sin_label = label + "Sin" if column == "Sin" else "nullptr"
            cos_label = label + "Cos" if column == "Cos" else "nullptr"
        else:
            # A sin(arg + phase) = (A cos phase) sin(arg) + (A sin phase) cos(arg).
            sin_label, cos_label = label + "Sin", label + "Cos"
            out += array_lines("double", sin_label, [
                double_text(float(a) * math.cos(float(p) * degree)) for _, p, a in rows] + zeros, 4)
            out += array_lines("double", cos_label, [
                double_text(float(a) * math.sin(float(p) * degree)) for _, p, a in rows] + zeros, 4)
        out += array_lines("std::uint16_t", label + "Node",
                           [str(nodes.offset(elp_key(kind, mult))) for mult, _, _ in rows] +
                           ["0"] * (n - len(rows)), 16)
        texts.append("{%d, %s, %s, %sNode}" % (len(rows), sin_label, cos_label, label))
    out += ["", "}  // namespace", "",
            "const std::uint8_t kElpMaxMultiple[kElpArgumentCount] = {%s};" % ", ".join(map(str, largest)),
            "const int kElpMultipleOffset[kElpArgumentCount] = {%s};" % ", ".join(map(str, offsets)),
            "const int kElpMultipleCount = %d;" % offset,
            "const SeriesNodes kElpNodes = {kElpNodeParent, kElpNodeFactor, kElpNodeRuns, %d, %d};" % (
                len(nodes.runs), len(nodes.parent)),
            "", "const ElpSeriesTables kElpTables[3] = {"]
    for c in range(3):
        out.append("    {{" + ",\n      ".join(texts[10 * c:10 * c + 10]) + "}},")
    out += ["};", "", "const int kElpTermCount = %d;" % total, "", "}  // namespace kv", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    out_dir = sys.argv[3] if len(sys.argv) == 4 else os.path.dirname(os.path.abspath(__file__))
    reference_dir = os.path.join(out_dir, "scalar_reference")
    os.makedirs(reference_dir, exist_ok=True)
    planets, vsop = read_vsop_kept(sys.argv[1])
    write_vsop_arrays(planets, vsop, os.path.join(out_dir, "vsop87d_tables.cpp"))
    write_vsop_records(planets, vsop, os.path.join(reference_dir, "vsop87d_tables.cpp"))
    groups, elp = read_elp_groups(sys.argv[2])
    write_elp_arrays(groups, elp, os.path.join(out_dir, "elp82b_tables.cpp"))
    write_elp_records(groups, elp, os.path.join(reference_dir, "elp82b_tables.cpp"))
    print("VSOP87D: %d terms, ELP2000-82B: %d terms" % (vsop, elp))
    assert vsop == 23219 and elp == 10377


if __name__ == "__main__":
    main()
