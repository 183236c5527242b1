#!/usr/bin/python3
"""Makes the game's three faces: the IPA fonts cut down to the characters the game can show.

    mkfonts.py OUT_DIR LICENCE_FILE PGOTHIC GOTHIC MINCHO TEXT_FILE...

Each face keeps every glyph of the characters in the game's texts (every character of the given
UTF-8 files), of the JIS symbol, alphanumeric and kana rows, of ASCII and of half-width katakana,
with the fonts' own outlines, hinting and metrics, so a character draws exactly as from the
system font. Anything else the game might meet is drawn from the system font, which the game
names as each face's substitute. Deleting OUT_DIR brings the system fonts back everywhere.

The IPA Font License asks of a derived font another name (no "IPA" in its font or file names),
the licence beside it and a way back to the original: the faces are named after the game, the
licence is copied from the font package's copyright file and README.md says how to go back.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FACES = [  # (file, family, PostScript name)
    ("soramina-pgothic.ttf", "Soramina PGothic", "SoraminaPGothic"),
    ("soramina-gothic.ttf", "Soramina Gothic", "SoraminaGothic"),
    ("soramina-mincho.ttf", "Soramina Mincho", "SoraminaMincho"),
]


def jis_rows():
    """Every character of the CP932 rows of symbols, digits, Latin, kana, Greek, Cyrillic and
    box drawing (lead bytes 0x81 to 0x84), and the NEC special row (0x87)."""
    chars = set()
    for lead in (0x81, 0x82, 0x83, 0x84, 0x87):
        for trail in range(0x40, 0xFD):
            try:
                chars |= set(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                pass
    return chars


def characters(text_files):
    # ASCII and Latin-1 together: fontconfig counts a face as Latin (English) only when it has
    # the accented letters too, and Qt shares a face's engine between the scripts of one line
    # (kana, kanji, digits) only for a Latin face. Without them every script run of every size
    # would make an engine of its own.
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    chars |= set(chr(c) for c in range(0xFF61, 0xFFA0))
    chars |= jis_rows()
    for f in text_files:
        chars |= set(pathlib.Path(f).read_text(encoding="utf-8"))
    return {ord(c) for c in chars if ord(c) >= 0x20}


def rename(font, family, postscript):
    names = font["name"]
    version = names.getDebugName(5) or "Version 1.0"
    own = {1: family, 2: "Regular", 3: postscript + ": " + version, 4: family, 6: postscript,
           5: version + "; cut down for Soramina Star 4"}
    for record in list(names.names):
        if record.nameID in (16, 17, 18, 21, 22):
            names.removeNames(nameID=record.nameID)
    for record in names.names:
        if record.nameID in own:
            record.string = own[record.nameID]
    for record in names.names:
        if record.nameID in (1, 3, 4, 6) and "IPA" in record.toUnicode():
            raise SystemExit(f"mkfonts: a name of {family} still says IPA")


def licence(copyright_file):
    """The IPA licence's own text from a Debian copyright file (its "License: IPA-1" paragraph)."""
    lines = pathlib.Path(copyright_file).read_text(encoding="utf-8").splitlines()
    # The stand-alone paragraph, not the short field of a Files paragraph.
    start = next((i for i, l in enumerate(lines[:-1]) if l.strip() == "License: IPA-1"
                  and lines[i + 1].startswith(" ")), None)
    if start is None:
        raise SystemExit(f"mkfonts: no IPA licence in {copyright_file}")
    text = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        text.append("" if line.strip() == "." else line[1:])
    return "\n".join(text).rstrip() + "\n"


def main(argv):
    if len(argv) < 6:
        raise SystemExit(__doc__)
    out, copyright_file, sources, texts = pathlib.Path(argv[1]), argv[2], argv[3:6], argv[6:]
    out.mkdir(parents=True, exist_ok=True)
    wanted = characters(texts)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    for source, (file, family, postscript) in zip(sources, FACES):
        font = TTFont(source, recalcTimestamp=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=wanted)
        subsetter.subset(font)
        rename(font, family, postscript)
        font.save(out / file)
    (out / "LICENSE").write_text(licence(copyright_file), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
