#!/usr/bin/python3
"""Writes the particle effects of content/particles/particles.json into
resources/particles/: one .plist per effect and the textures they draw."""
import json
import math
import plistlib
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

ROOT = Path(__file__).resolve().parents[2]
SRC = ROOT / "content" / "particles"
OUT = ROOT / "resources" / "particles"
SS = 4  # shapes are drawn this many times larger, then reduced, for smooth edges

KEYS = {
    "format": str, "texture": str, "maxParticles": int, "duration": float,
    "emissionRate": float, "life": float, "lifeVariance": float,
    "positionVarianceX": float, "positionVarianceY": float, "angle": float,
    "angleVariance": float, "speed": float, "speedVariance": float, "gravityX": float,
    "gravityY": float, "radialAccel": float, "radialAccelVariance": float,
    "tangentialAccel": float, "tangentialAccelVariance": float, "startSize": float,
    "startSizeVariance": float, "endSize": float, "endSizeVariance": float,
    "startSpin": float, "startSpinVariance": float, "endSpin": float,
    "endSpinVariance": float, "startColor": list, "startColorVariance": list,
    "endColor": list, "endColorVariance": list, "blend": str,
}


def fail(msg):
    sys.exit(f"build_particles: {msg}")


def star_points(cx, cy, r_out, r_in, points, turn=-90):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_shape(shape, size):
    n = size * SS
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = n / 2
    if shape == "coin":
        d.ellipse((n * .06, n * .06, n * .94, n * .94), fill=(176, 112, 16, 255))
        d.ellipse((n * .14, n * .14, n * .86, n * .86), fill=(255, 200, 40, 255))
        d.ellipse((n * .24, n * .24, n * .76, n * .76), fill=(255, 222, 90, 255))
        d.polygon(star_points(c, c, n * .2, n * .09, 5), fill=(214, 150, 20, 255))
        d.ellipse((n * .26, n * .18, n * .46, n * .30), fill=(255, 250, 210, 255))
    elif shape == "bill":
        d.rounded_rectangle((n * .04, n * .2, n * .96, n * .8), radius=n * .06, fill=(30, 120, 40, 255))
        d.rounded_rectangle((n * .1, n * .27, n * .9, n * .73), radius=n * .04, fill=(90, 190, 80, 255))
        d.ellipse((n * .36, n * .3, n * .64, n * .7), fill=(40, 140, 50, 255))
        d.ellipse((n * .42, n * .38, n * .58, n * .62), fill=(170, 235, 150, 255))
    elif shape == "spark":
        glow = Image.new("RGBA", (n, n), (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse((n * .25, n * .25, n * .75, n * .75), fill=(255, 255, 255, 150))
        img = glow.filter(ImageFilter.GaussianBlur(n * .08))
        d = ImageDraw.Draw(img)
        d.polygon(star_points(c, c, n * .48, n * .07, 4), fill=(255, 255, 255, 255))
    elif shape == "flake":
        glow = Image.new("RGBA", (n, n), (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse((n * .3, n * .3, n * .7, n * .7), fill=(255, 255, 255, 120))
        img = glow.filter(ImageFilter.GaussianBlur(n * .06))
        d = ImageDraw.Draw(img)
        w = max(1, int(n * .06))
        for k in range(6):
            a = math.radians(k * 60)
            x, y = c + n * .42 * math.cos(a), c + n * .42 * math.sin(a)
            d.line((c, c, x, y), fill=(255, 255, 255, 255), width=w)
            for t in (.55, .75):
                bx, by = c + n * .42 * t * math.cos(a), c + n * .42 * t * math.sin(a)
                for side in (-1, 1):
                    b = a + side * math.radians(40)
                    d.line((bx, by, bx + n * .12 * math.cos(b), by + n * .12 * math.sin(b)),
                           fill=(255, 255, 255, 255), width=w)
        d.ellipse((c - n * .07, c - n * .07, c + n * .07, c + n * .07), fill=(255, 255, 255, 255))
    elif shape == "star":
        d.polygon(star_points(c, c, n * .48, n * .2, 5), fill=(255, 255, 255, 255))
        d.polygon(star_points(c, c * 1.02, n * .3, n * .12, 5), fill=(255, 255, 230, 255))
    else:
        fail(f"unknown texture shape {shape!r}")
    return img.resize((size, size), Image.LANCZOS)


def effect_dict(name, job, textures):
    out = {"format": "pelora-particles-1"}
    for key, value in job.items():
        if key.startswith("_"):
            continue
        want = KEYS.get(key)
        if want is None:
            fail(f"{name}: unknown key {key}")
        if want is list:
            if len(value) != 4 or not all(0 <= v <= 1 for v in value):
                fail(f"{name}: {key} must be four values in 0..1")
            value = [float(v) for v in value]
        elif want is float:
            value = float(value)
        elif want is int:
            value = int(value)
        out[key] = value
    if out.get("texture") and out["texture"] not in textures:
        fail(f"{name}: texture {out['texture']} is not drawn here")
    if out.get("blend", "normal") not in ("normal", "additive"):
        fail(f"{name}: blend must be normal or additive")
    return out


def main():
    cfg = json.loads((SRC / "particles.json").read_text(encoding="utf-8"))
    OUT.mkdir(parents=True, exist_ok=True)
    for name, tex in cfg["textures"].items():
        draw_shape(tex["shape"], tex["size"]).save(OUT / name, optimize=True)
    for name, job in cfg["effects"].items():
        data = plistlib.dumps(effect_dict(name, job, cfg["textures"]),
                              fmt=plistlib.FMT_XML, sort_keys=False)
        data = b"".join(l for l in data.splitlines(keepends=True) if not l.startswith(b"<!DOCTYPE"))
        (OUT / name).write_bytes(data)
    print(f"build_particles: {len(cfg['effects'])} effects, {len(cfg['textures'])} textures")


if __name__ == "__main__":
    main()
