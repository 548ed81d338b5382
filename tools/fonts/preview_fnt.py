#!/usr/bin/python3
"""Draws sample lines with baked .fnt files the way a bitmap-font label lays them out
(xoffset, yoffset, xadvance, kerning), to check a bake by eye.

usage: preview_fnt.py OUT.png FONT.fnt [FONT.fnt ...]"""
import re
import sys
from pathlib import Path

from PIL import Image

SAMPLE = ["LAS VEGAS 00:12:59 x2.5k", "Rounds Played: 37 Coins Cashes", "Ça é ü ñ ß Øre ¡¿ «»"]


def load(path):
    chars, kerns, pages, common = {}, {}, {}, {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        tag, _, rest = line.partition(" ")
        vals = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', rest))
        vals = {k: v.strip('"') for k, v in vals.items()}
        if tag == "common":
            common = {k: int(v) for k, v in vals.items()}
        elif tag == "page":
            pages[int(vals["id"])] = Image.open(Path(path).parent / vals["file"]).convert("RGBA")
        elif tag == "char":
            chars[int(vals["id"])] = {k: int(v) for k, v in vals.items()}
        elif tag == "kerning":
            kerns[(int(vals["first"]), int(vals["second"]))] = int(vals["amount"])
    return common, pages, chars, kerns


def draw(canvas, x, y, text, font):
    common, pages, chars, kerns = font
    prev = None
    for ch in text:
        c = chars.get(ord(ch))
        if not c:
            continue
        if prev is not None:
            x += kerns.get((prev, ord(ch)), 0)
        if c["width"]:
            glyph = pages[c["page"]].crop((c["x"], c["y"], c["x"] + c["width"], c["y"] + c["height"]))
            canvas.alpha_composite(glyph, (x + c["xoffset"], y + c["yoffset"]))
        x += c["xadvance"]
        prev = ord(ch)


def main():
    out, fonts = sys.argv[1], [load(p) for p in sys.argv[2:]]
    height = sum(f[0]["lineHeight"] * len(SAMPLE) + 10 for f in fonts) + 10
    canvas = Image.new("RGBA", (1400, height), (40, 70, 140, 255))
    y = 10
    for f in fonts:
        for line in SAMPLE:
            draw(canvas, 10, y, line, f)
            y += f[0]["lineHeight"]
        y += 10
    canvas.save(out)


if __name__ == "__main__":
    main()
