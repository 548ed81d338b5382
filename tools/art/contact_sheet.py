"""Writes one review PNG per sprite sheet: every frame, rebuilt from the sheet exactly as
the engine would cut it (rotation undone, trimmed pixels placed by their offset in the
untrimmed size), on a checkerboard with its name underneath.

Usage: /usr/bin/python3 tools/art/contact_sheet.py [out-dir] [Sheet ...]
Default output: out/contact/ (gitignored). Also checks each frame against the texture.
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CELL = 200
LABEL = 28


def read_plist(path):
    """Minimal reader for the dictionaries and integers of a pelora-sheet-1 plist."""
    def value(el):
        if el.tag == "dict":
            kids = list(el)
            return {kids[i].text: value(kids[i + 1]) for i in range(0, len(kids), 2)}
        if el.tag == "integer":
            return int(el.text)
        if el.tag == "string":
            return el.text or ""
        if el.tag in ("true", "false"):
            return el.tag == "true"
        raise ValueError(f"unexpected <{el.tag}> in {path}")
    return value(ET.parse(path).getroot()[0])


def frame_image(tex, f):
    """The untrimmed picture of one frame."""
    if f["rotated"]:
        region = tex.crop((f["x"], f["y"], f["x"] + f["h"], f["y"] + f["w"]))
        region = region.transpose(Image.Transpose.ROTATE_90)
    else:
        region = tex.crop((f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"]))
    full = Image.new("RGBA", (f["sourceW"], f["sourceH"]), (0, 0, 0, 0))
    left = (f["sourceW"] - f["w"]) // 2 + f["offsetX"]
    top = (f["sourceH"] - f["h"]) // 2 - f["offsetY"]
    full.paste(region, (left, top))
    return full


def checker(w, h, s=10):
    img = Image.new("RGBA", (w, h), (200, 200, 200, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(235, 235, 235, 255))
    return img


def contact(plist_path, out_dir, font):
    sheet = read_plist(plist_path)
    tex = Image.open(os.path.join(os.path.dirname(plist_path), sheet["texture"])).convert("RGBA")
    frames = sheet["frames"]
    problems = []
    for name, f in frames.items():
        tw, th = (f["h"], f["w"]) if f["rotated"] else (f["w"], f["h"])
        if f["x"] < 0 or f["y"] < 0 or f["x"] + tw > tex.width or f["y"] + th > tex.height:
            problems.append(f"{name}: rectangle outside the texture")
    cols = 6
    rows = (len(frames) + cols - 1) // cols
    sheet_img = Image.new("RGBA", (cols * CELL, max(1, rows) * (CELL + LABEL)), (60, 64, 80, 255))
    d = ImageDraw.Draw(sheet_img)
    for k, (name, f) in enumerate(frames.items()):
        img = frame_image(tex, f)
        scale = min((CELL - 8) / img.width, (CELL - 8) / img.height, 1.0)
        thumb = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.LANCZOS)
        x0, y0 = (k % cols) * CELL, (k // cols) * (CELL + LABEL)
        bg = checker(thumb.width, thumb.height)
        bg.alpha_composite(thumb)
        sheet_img.paste(bg, (x0 + (CELL - thumb.width) // 2, y0 + (CELL - thumb.height) // 2))
        d.text((x0 + 4, y0 + CELL + 2), name, fill=(255, 255, 255, 255), font=font)
        d.text((x0 + 4, y0 + CELL + 14), f"{f['sourceW']}x{f['sourceH']}", fill=(180, 190, 210, 255), font=font)
    base = os.path.splitext(os.path.basename(plist_path))[0]
    out = os.path.join(out_dir, base + ".png")
    sheet_img.convert("RGB").save(out)
    return out, len(frames), problems


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "out", "contact")
    only = set(sys.argv[2:])
    os.makedirs(out_dir, exist_ok=True)
    try:
        font = ImageFont.truetype("DejaVuSans.ttf", 11)
    except OSError:
        font = ImageFont.load_default()
    bad = 0
    for plist in sorted(glob.glob(os.path.join(ROOT, "resources", "sheets", "*.plist"))):
        if only and os.path.splitext(os.path.basename(plist))[0] not in only:
            continue
        out, n, problems = contact(plist, out_dir, font)
        print(f"{out}: {n} frames")
        for p in problems:
            print("  " + p)
        bad += len(problems)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
