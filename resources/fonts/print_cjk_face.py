#!/usr/bin/python3
"""Writes the CJK face the reports print with: a copy of one face of a CJK collection whose
character map leaves out the code points that share a glyph with a more common one.

A PDF writer that maps each glyph back to the lowest code point drawn with it turns 青 into
the radical U+2ED8 and "・" into U+2027 in the PDF's text; once the copy holds only the common
code point for each glyph, copying and searching give back what was typed.

The face is licensed under the SIL Open Font License, which asks a modified copy to carry
another name: the copy is named by the family given on the command line.

usage: print_cjk_face.py COLLECTION INDEX FAMILY OUTPUT
"""

import struct
import sys

from fontTools.ttLib import TTCollection
from fontTools.ttLib.tables.DefaultTable import DefaultTable

# Blocks whose letters a person types; a glyph shared with one of these keeps only these.
COMMON = [
    (0x0000, 0x024F),    # Latin
    (0x1100, 0x11FF),    # Hangul jamo
    (0x3000, 0x303F),    # CJK symbols and punctuation
    (0x3040, 0x30FF),    # Hiragana, Katakana
    (0x3130, 0x318F),    # Hangul compatibility jamo
    (0x31F0, 0x31FF),    # Katakana phonetic extensions
    (0x3400, 0x4DBF),    # CJK unified ideographs extension A
    (0x4E00, 0x9FFF),    # CJK unified ideographs
    (0xAC00, 0xD7AF),    # Hangul syllables
    (0xFF00, 0xFFEF),    # Half- and full-width forms
    (0x20000, 0x3FFFF),  # CJK unified ideographs, further extensions
]
# Never kept when shared: the radicals look like ideographs but are not what anyone types.
RADICALS = (0x2E80, 0x2FDF)


def common(cp):
    return any(lo <= cp <= hi for lo, hi in COMMON)


def read_cmap(data):
    """The full-repertoire map (format 12) and the variation sequences (format 14, raw)."""
    count = struct.unpack(">H", data[2:4])[0]
    mapping, sequences = None, None
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHL", data[4 + 8 * i:12 + 8 * i])
        form = struct.unpack(">H", data[offset:offset + 2])[0]
        if form == 12 and mapping is None:
            groups = struct.unpack(">L", data[offset + 12:offset + 16])[0]
            mapping = {}
            for g in range(groups):
                start, end, glyph = struct.unpack(">LLL", data[offset + 16 + 12 * g:offset + 28 + 12 * g])
                for k in range(end - start + 1):
                    mapping[start + k] = glyph + k
        elif form == 14 and sequences is None:
            length = struct.unpack(">L", data[offset + 2:offset + 6])[0]
            sequences = data[offset:offset + length]
    if mapping is None:
        sys.exit("print_cjk_face: the face has no full-repertoire character map")
    return mapping, sequences


def write_cmap(mapping, sequences):
    groups = []
    for cp in sorted(mapping):
        glyph = mapping[cp]
        if groups and groups[-1][1] == cp - 1 and groups[-1][2] + (cp - groups[-1][0]) == glyph:
            groups[-1][1] = cp
        else:
            groups.append([cp, cp, glyph])
    full = struct.pack(">HHLLL", 12, 0, 16 + 12 * len(groups), 0, len(groups))
    full += b"".join(struct.pack(">LLL", *g) for g in groups)
    records = [(0, 4, 0), (3, 10, 0)]
    if sequences:
        records.insert(1, (0, 5, 1))
    header = 4 + 8 * len(records)
    offsets = [header, header + len(full)]
    out = struct.pack(">HH", 0, len(records))
    out += b"".join(struct.pack(">HHL", p, e, offsets[s]) for p, e, s in records)
    return out + full + (sequences or b"")


def shadowing(mapping):
    """The code points a writer would wrongly give back for a glyph it shares with a common one."""
    by_glyph = {}
    for cp, glyph in mapping.items():
        by_glyph.setdefault(glyph, []).append(cp)
    dropped = set()
    for cps in by_glyph.values():
        if len(cps) < 2:
            continue
        kept = [cp for cp in cps if common(cp)]
        if kept:
            first = min(kept)
            dropped.update(cp for cp in cps if cp < first)
    dropped.update(cp for cp in mapping if RADICALS[0] <= cp <= RADICALS[1])
    return dropped


def rename(font, family):
    postscript = family.replace(" ", "") + "-" + font["name"].getDebugName(2).replace(" ", "")
    names = {1: family, 3: postscript, 4: family + " " + font["name"].getDebugName(2),
             6: postscript, 16: family, 21: family}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
        elif record.nameID in (17, 22) or (record.nameID in (1, 4, 16) and record.langID not in (0, 0x409)):
            table.removeNames(nameID=record.nameID, platformID=record.platformID,
                              platEncID=record.platEncID, langID=record.langID)


def main():
    collection, index, family, output = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    font = TTCollection(collection, lazy=True).fonts[index]
    mapping, sequences = read_cmap(font.reader["cmap"])
    for cp in shadowing(mapping):
        del mapping[cp]
    cmap = DefaultTable("cmap")
    cmap.data = write_cmap(mapping, sequences)
    font["cmap"] = cmap
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    main()
