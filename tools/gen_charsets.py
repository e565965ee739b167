#!/usr/bin/env python3
"""Writes io/charset_tables.cpp: the 8-bit character sets and the mnemonic fallback table.

Run once by hand (python3 tools/gen_charsets.py [output]); the build uses the checked-in
result. The code pages come from the glibc charmaps of the machine, the two-character
mnemonics from glibc's ISO_10646 charmap, whose symbol names are those of RFC 1345.
"""

import gzip
import os
import re
import sys

CHARMAPS = "/usr/share/i18n/charmaps/"
DIGRAPHS = "/usr/share/vim/vim90/doc/digraph.txt"

# vim's digraphs that are not RFC 1345's own (RFC 1345 has no euro sign).
NOT_RFC1345 = {0x20AC}

# Our name, glibc charmap, whether the display-oriented substitutions below apply.
SETS = [
    ("cp1250", "CP1250", True),
    ("cp1251", "CP1251", True),
    ("cp1252", "CP1252", True),
    ("cp437", "IBM437", True),
    ("cp850", "IBM850", True),
    ("cp852", "IBM852", True),
    ("cp866", "IBM866", True),
    ("koi8-r", "KOI8-R", True),
    ("latin1", "ISO-8859-1", True),
    ("latin2", "ISO-8859-2", False),
]

# Positions the published tables leave undefined; checked against the charmaps.
UNDEFINED = {
    "cp1250": [0x81, 0x83, 0x88, 0x90, 0x98],
    "cp1251": [0x98],
    "cp1252": [0x81, 0x8D, 0x8F, 0x90, 0x9D],
}

BULLET, BULLET_OPERATOR = 0x2022, 0x2219
MICRO_SIGN, GREEK_MU = 0x00B5, 0x03BC
BOX_SETS = {"cp437", "cp850", "cp852", "cp866", "koi8-r"}

# Double-line box drawing (U+2550..U+256C) is shown with its heavy-line counterpart.
HEAVY = [0x2501, 0x2503, 0x250D, 0x250E, 0x250F, 0x2511, 0x2512, 0x2513, 0x2515, 0x2516,
         0x2517, 0x2519, 0x251A, 0x251B, 0x251D, 0x2520, 0x2523, 0x2525, 0x2528, 0x252B,
         0x252F, 0x2530, 0x2533, 0x2537, 0x2538, 0x253B, 0x253F, 0x2542, 0x254B]
DOUBLE_TO_HEAVY = {0x2550 + i: h for i, h in enumerate(HEAVY)}

# The game client's own set: cp437 with a few symbols.
ZVN1_CHANGES = {0x9E: 0x2258, 0x9F: 0x00D7, 0xA9: 0x00AE, 0xAA: 0x2122, 0xDD: 0x25C0, 0xDE: 0x25B6}


def read_charmap(name):
    values = {}
    with gzip.open(CHARMAPS + name + ".gz", "rt", encoding="latin-1") as f:
        for line in f:
            m = re.match(r"<U([0-9A-Fa-f]{4})>\s+/x([0-9A-Fa-f]{2})\s", line)
            if m:
                byte = int(m.group(2), 16)
                if byte >= 0x80 and byte not in values:
                    values[byte] = int(m.group(1), 16)
    return [values.get(b, 0) for b in range(0x80, 0x100)]


def read_mnemonics():
    result = {}
    with gzip.open(CHARMAPS + "ISO_10646.gz", "rt", encoding="latin-1") as f:
        for line in f:
            m = re.match(r"<((?:[^>/]|/.)+)>\s+/x([0-9A-Fa-f]{2})/x([0-9A-Fa-f]{2})\s", line)
            if m:
                name = re.sub(r"/(.)", r"\1", m.group(1))
                code = int(m.group(2) + m.group(3), 16)
                if len(name) == 2 and code not in result:
                    result[code] = name
    with open(DIGRAPHS, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\S+\t(\S\S)\t([0-9A-Fa-f]{4})\t\d+\t", line)
            if m:
                code = int(m.group(2), 16)
                if code not in result and code not in NOT_RFC1345:
                    result.setdefault(code, m.group(1))
    return result


def build_sets():
    sets = []
    for ours, glibc, adjust in SETS:
        values = read_charmap(glibc)
        undefined = [0x80 + i for i, v in enumerate(values) if v == 0]
        if undefined != UNDEFINED.get(ours, []):
            sys.exit("%s: unexpected undefined positions %s" % (ours, [hex(b) for b in undefined]))
        if adjust:
            values = [BULLET_OPERATOR if v == BULLET else v for v in values]
            values = [GREEK_MU if v == MICRO_SIGN else v for v in values]
            if ours in BOX_SETS:
                values = [DOUBLE_TO_HEAVY.get(v, v) for v in values]
        if ours == "cp1252":
            values[0x88 - 0x80] = 0x005E
            values[0x98 - 0x80] = 0x007E
        sets.append((ours, values))
    cp437 = dict(sets)["cp437"]
    zvn1 = list(cp437)
    for byte, value in ZVN1_CHANGES.items():
        zvn1[byte - 0x80] = value
    sets.append(("zvn1", zvn1))
    return sets


def check(sets):
    # A few values known independently of the charmaps.
    s = dict(sets)
    expect = [("cp437", 0xE1, 0x00DF), ("cp437", 0x84, 0x00E4), ("cp437", 0xE6, GREEK_MU),
              ("cp437", 0xCD, 0x2501), ("cp1252", 0x80, 0x20AC), ("cp1252", 0x95, BULLET_OPERATOR),
              ("koi8-r", 0xC1, 0x0430), ("latin2", 0xB1, 0x0105), ("cp866", 0x80, 0x0410),
              ("cp1251", 0xC7, 0x0417), ("latin1", 0xB5, GREEK_MU), ("zvn1", 0xE6, GREEK_MU),
              ("cp850", 0xE6, GREEK_MU)]
    for name, byte, value in expect:
        if s[name][byte - 0x80] != value:
            sys.exit("%s 0x%02X: U+%04X, expected U+%04X" % (name, byte, s[name][byte - 0x80], value))


def c_char(ch):
    if ch in "\\'":
        return "'\\%s'" % ch
    return "'%s'" % ch


def write(path, sets, mnemonics):
    used = sorted({v for _, values in sets for v in values if v >= 0x80})
    rows = [(u, mnemonics[u]) for u in used if u in mnemonics]
    out = []
    out.append("// The character sets and the mnemonic fallback table; generated by tools/gen_charsets.py.")
    out.append("// Do not edit: change the generator and run it again.")
    out.append('#include "io/charset_tables.h"')
    out.append("")
    out.append("namespace {")
    out.append("")
    for name, values in sets:
        ident = "values_" + name.replace("-", "_")
        out.append("const uint16_t %s[128] = {" % ident)
        for row in range(0, 128, 8):
            items = ", ".join("0x%04X" % v for v in values[row:row + 8])
            out.append("    %s,  // 0x%02X" % (items, 0x80 + row))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const Charset charset_list[] = {")
    for name, _ in sets:
        out.append('    Charset("%s", values_%s),' % (name, name.replace("-", "_")))
    out.append("};")
    out.append("const size_t charset_list_size = sizeof(charset_list) / sizeof(charset_list[0]);")
    out.append("")
    out.append("// Ordered by Unicode value.")
    out.append("const CharsetMnemonic charset_mnemonics[] = {")
    for i in range(0, len(rows), 4):
        items = " ".join("{0x%04X, {%s, %s}}," % (u, c_char(m[0]), c_char(m[1])) for u, m in rows[i:i + 4])
        out.append("    " + items)
    out.append("};")
    out.append("const size_t charset_mnemonics_size = sizeof(charset_mnemonics) / sizeof(charset_mnemonics[0]);")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    missing = [u for u in used if u not in mnemonics]
    print("%s: %d sets, %d mnemonics; no mnemonic for %s" %
          (path, len(sets), len(rows), " ".join("U+%04X" % u for u in missing)))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "io", "charset_tables.cpp")
    sets = build_sets()
    check(sets)
    write(path, sets, read_mnemonics())


if __name__ == "__main__":
    main()
