"""Trimming, packing and writing sprite sheets in the pelora-sheet-1 format."""
import os
from xml.sax.saxutils import escape

from PIL import Image

import packer

PADDING = 2


def trim_box(img):
    """Smallest box holding every visible pixel, widened by a transparent pixel where
    needed so that its width and height have the parity of the picture's: then the
    offset between the two centres is a whole number of pixels."""
    W, H = img.size
    box = img.getchannel("A").point(lambda a: 255 if a > 0 else 0).getbbox()
    if box is None:
        cx, cy = W // 2, H // 2
        box = (cx - 1, cy - 1, cx + 1, cy + 1)
    l, t, r, b = box
    if (r - l) % 2 != W % 2:
        if r < W:
            r += 1
        else:
            l -= 1
    if (b - t) % 2 != H % 2:
        if b < H:
            b += 1
        else:
            t -= 1
    return l, t, r, b


class Frame:
    def __init__(self, name, img, trim=True):
        self.name = name
        self.source_w, self.source_h = img.size
        box = trim_box(img) if trim else (0, 0) + img.size
        self.img = img.crop(box)
        l, t, r, b = box
        self.w, self.h = r - l, b - t
        # Centre of the trimmed rectangle minus centre of the picture, y up.
        self.offset_x = (2 * l + self.w - self.source_w) // 2
        self.offset_y = -((2 * t + self.h - self.source_h) // 2)
        self.x = self.y = 0
        self.rotated = False


def build_sheet(name, frames, out_dir, max_side=2048):
    """Packs frames into <name>.png and writes <name>.plist beside it; answers the
    texture size."""
    seen = set()
    for f in frames:
        if f.name in seen:
            raise ValueError(f"{name}: frame {f.name} appears twice")
        seen.add(f.name)
    tw, th, spots = packer.pack([(f.w, f.h) for f in frames], max_side, PADDING)
    tex = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    for f, (x, y, rot) in zip(frames, spots):
        f.x, f.y, f.rotated = x, y, rot
        # Stored turned 90 degrees clockwise, occupying h x w pixels.
        tex.paste(f.img.transpose(Image.Transpose.ROTATE_270) if rot else f.img, (x, y))
    png = os.path.join(out_dir, name + ".png")
    tex.save(png, optimize=True)
    with open(os.path.join(out_dir, name + ".plist"), "w", encoding="utf-8") as out:
        out.write(plist_text(name + ".png", frames))
    return tw, th


def plist_text(texture, frames):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0"><dict>',
             '  <key>format</key><string>pelora-sheet-1</string>',
             f'  <key>texture</key><string>{escape(texture)}</string>',
             '  <key>frames</key><dict>']
    for f in frames:
        lines.append(f'    <key>{escape(f.name)}</key><dict>')
        for key, val in (("x", f.x), ("y", f.y), ("w", f.w), ("h", f.h)):
            lines.append(f"      <key>{key}</key><integer>{val}</integer>")
        lines.append("      <key>rotated</key><%s/>" % ("true" if f.rotated else "false"))
        for key, val in (("offsetX", f.offset_x), ("offsetY", f.offset_y),
                         ("sourceW", f.source_w), ("sourceH", f.source_h)):
            lines.append(f"      <key>{key}</key><integer>{val}</integer>")
        lines.append("    </dict>")
    lines += ["  </dict>", "</dict></plist>", ""]
    return "\n".join(lines)
