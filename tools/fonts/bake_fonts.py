#!/usr/bin/python3
"""Bakes the game's fonts from content/fonts/fonts.json into resources/:
BMFont text files with their page images, the digit atlases, and the outline fonts with
their alias table and licences."""
import json
import plistlib
import shutil
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parents[2]
SRC = ROOT / "content" / "fonts"
RES = ROOT / "resources"
OUT = RES / "fonts"

CHARS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))
PAGE_MAX = 2048
PAD = 2          # empty pixels around every glyph on a page, so filtering never bleeds
KERN_CHARS = [c for c in range(0x21, 0x7F)]


def fail(msg):
    sys.exit(f"bake_fonts: {msg}")


class Glyph:
    def __init__(self, cid, image, xoff, yoff, advance):
        self.cid, self.image, self.xoff, self.yoff, self.advance = cid, image, xoff, yoff, advance
        self.x = self.y = self.page = 0


def has_glyph(font, ch, notdef):
    return ch.isspace() or ch == "\u00a0" or bytes(font.getmask(ch)) != notdef


def render_glyphs(font, outline):
    notdef = bytes(font.getmask("\ue000"))
    glyphs = []
    for cid in CHARS:
        ch = chr(cid)
        shown = ch
        if not has_glyph(font, ch, notdef):
            # A soft hyphen shows as a hyphen when a line breaks at it; anything else the
            # font lacks is left out, and a label draws nothing for it.
            if cid == 0xAD:
                shown = "-"
            else:
                print(f"bake_fonts: {font.getname()} lacks U+{cid:04X}, left out")
                continue
        advance = round(font.getlength(shown)) + outline
        box = font.getbbox(shown, anchor="ls", stroke_width=outline)
        w, h = box[2] - box[0], box[3] - box[1]
        if ch.isspace() or ch == "\u00a0" or w <= 0 or h <= 0:
            glyphs.append(Glyph(cid, None, 0, 0, advance))
            continue
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(img).text((-box[0], -box[1]), shown, font=font, anchor="ls",
                                 fill=(255, 255, 255, 255), stroke_width=outline,
                                 stroke_fill=(0, 0, 0, 255))
        # xoffset/yoffset are filled in later once the baseline is known; keep the bbox.
        glyphs.append(Glyph(cid, img, box[0], box[1], advance))
    return glyphs


def pack(glyphs, width):
    """Shelf packing, tallest first; answers the pages' heights or None if a glyph is
    wider than the page."""
    pages = [0]
    x = y = shelf = 0
    for g in sorted((g for g in glyphs if g.image), key=lambda g: -g.image.height):
        w, h = g.image.width + PAD, g.image.height + PAD
        if w > width:
            return None
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        if y + h > PAGE_MAX:
            pages.append(0)
            x, y, shelf = 0, 0, 0
        g.x, g.y, g.page = x + PAD // 2, y + PAD // 2, len(pages) - 1
        x += w
        shelf = max(shelf, h)
        pages[-1] = max(pages[-1], y + shelf)
    return pages


def pow2(n):
    p = 64
    while p < n:
        p *= 2
    return p


def kernings(font):
    # Pillow lays text out with the font's kerning, so a pair's kerning is how much the
    # pair's length differs from its two letters' lengths.
    single = {c: font.getlength(chr(c)) for c in KERN_CHARS}
    out = []
    for a in KERN_CHARS:
        for b in KERN_CHARS:
            amount = round(font.getlength(chr(a) + chr(b)) - single[a] - single[b])
            if amount:
                out.append((a, b, amount))
    return out


def bake_bitmap(job):
    name = Path(job["fnt"]).stem
    size, outline = job["size"], job["outline"]
    font = ImageFont.truetype(str(SRC / job["source"]), size)
    glyphs = render_glyphs(font, outline)
    ascent, descent = font.getmetrics()
    ascii_glyphs = [g for g in glyphs if g.image and g.cid < 0x7F]
    base = max(ascent, max(-g.yoff for g in ascii_glyphs)) + outline
    below = max(descent, max(g.yoff + g.image.height for g in ascii_glyphs))
    line_height = base + below

    # The smallest single page wins, the squarer one on a tie; a font too large for one
    # page spreads over full-size pages.
    best = None
    for width in (256, 512, 1024, 2048):
        pages = pack(glyphs, width)
        if pages and len(pages) == 1:
            key = (width * pow2(pages[0]), abs(width - pow2(pages[0])))
            if best is None or key < best[0]:
                best = (key, width)
    width = best[1] if best else PAGE_MAX
    pages = pack(glyphs, width)
    page_w = width
    page_h = [pow2(h) if len(pages) == 1 else PAGE_MAX for h in pages]
    page_h = [min(h, PAGE_MAX) for h in page_h]
    images = [Image.new("RGBA", (page_w, h), (0, 0, 0, 0)) for h in page_h]
    for g in glyphs:
        if g.image:
            images[g.page].paste(g.image, (g.x, g.y))
    page_files = []
    for i, img in enumerate(images):
        fname = f"{name}_{i}.png"
        img.save(OUT / fname, optimize=True)
        page_files.append(fname)

    lines = [
        f'info face="{font.getname()[0]} {font.getname()[1]}" size={size} bold=1 italic=0 '
        f'charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={PAD},{PAD} '
        f'outline={outline}',
        f"common lineHeight={line_height} base={base} scaleW={page_w} scaleH={max(page_h)} "
        f"pages={len(images)} packed=0",
    ]
    lines += [f'page id={i} file="{f}"' for i, f in enumerate(page_files)]
    lines.append(f"chars count={len(glyphs)}")
    for g in sorted(glyphs, key=lambda g: g.cid):
        if g.image:
            w, h, xo, yo = g.image.width, g.image.height, g.xoff, base + g.yoff
        else:
            w = h = xo = yo = 0
        lines.append(f"char id={g.cid} x={g.x} y={g.y} width={w} height={h} xoffset={xo} "
                     f"yoffset={yo} xadvance={g.advance} page={g.page} chnl=15")
    kerns = kernings(font)
    if kerns:
        lines.append(f"kernings count={len(kerns)}")
        lines += [f"kerning first={a} second={b} amount={n}" for a, b, n in kerns]
    (OUT / job["fnt"]).write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"bake_fonts: {job['fnt']}: {size} px, line {line_height}, base {base}, "
          f"{len(images)} page(s) of {page_w}x{max(page_h)}")


def bake_atlas(job):
    cw, ch = job["cell"]
    chars, outline = job["chars"], job["outline"]
    path = SRC / job["source"]
    # The largest size whose tallest glyph, outline included, fits the cell with a pixel
    # to spare on every side.
    size = ch
    while size > 4:
        font = ImageFont.truetype(str(path), size)
        boxes = [font.getbbox(c, anchor="ls", stroke_width=outline) for c in chars]
        if max(b[3] - b[1] for b in boxes) <= ch - 2 and max(b[2] - b[0] for b in boxes) <= cw - 2:
            break
        size -= 1
    top = min(b[1] for b in boxes)
    bottom = max(b[3] for b in boxes)
    baseline = (ch - (bottom - top)) // 2 - top
    img = Image.new("RGBA", (cw * len(chars), ch), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for i, c in enumerate(chars):
        b = font.getbbox(c, anchor="ls", stroke_width=outline)
        x = i * cw + (cw - (b[2] - b[0])) // 2 - b[0]
        draw.text((x, baseline), c, font=font, anchor="ls", fill=tuple(job["fill"]) + (255,),
                  stroke_width=outline, stroke_fill=tuple(job["outline_color"]) + (255,))
    dest = RES / job["file"]
    dest.parent.mkdir(parents=True, exist_ok=True)
    img.save(dest, optimize=True)
    print(f"bake_fonts: {job['file']}: {len(chars)} glyphs of {cw}x{ch} px, font size {size}")


def outline_fonts(cfg):
    aliases = {}
    used = set()
    for alias, source in cfg["outline"].items():
        if source not in cfg["sources"]:
            fail(f"alias {alias} names {source}, which is not a listed source")
        aliases[alias] = f"fonts/{source}"
        used.add(source)
    for job in cfg["bitmap"] + cfg["atlases"]:
        used.add(job["source"])
    # Ship every font that an alias names, and the licence of every font that we use at
    # all: baked pages are derived from the font too.
    for source in sorted(used):
        info = cfg["sources"][source]
        if source in {s for s in cfg["outline"].values()}:
            shutil.copyfile(SRC / source, OUT / source)
        shutil.copyfile(SRC / info["licence"], OUT / info["licence"])
    data = plistlib.dumps(aliases, fmt=plistlib.FMT_XML, sort_keys=False)
    data = b"".join(l for l in data.splitlines(keepends=True) if not l.startswith(b"<!DOCTYPE"))
    (OUT / "FontAliases.plist").write_bytes(data)


def main():
    cfg = json.loads((SRC / "fonts.json").read_text(encoding="utf-8"))
    OUT.mkdir(parents=True, exist_ok=True)
    for job in cfg["bitmap"]:
        bake_bitmap(job)
    for job in cfg["atlases"]:
        bake_atlas(job)
    outline_fonts(cfg)


if __name__ == "__main__":
    main()
