"""Regenerates resources/sheets and resources/images from content/art.

Usage: tools/build-art [--fast] [--only Sheet[,Sheet...]]
  --fast   skip the PNG optimiser (quicker while drawing; commit a full build)
  --only   rebuild only the named sheets ("images" for the loose pictures, "icons" for
           the desktop icons); the manifest is still written for everything
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "content", "art"))

import sheets  # noqa: E402
import svgrender  # noqa: E402
import catalogue  # noqa: E402  (content/art/catalogue.py)

SHEET_DIR = os.path.join(ROOT, "resources", "sheets")
IMAGE_DIR = os.path.join(ROOT, "resources", "images")
# The desktop's icon theme layout (hicolor/<n>x<n>/apps/<name>.png), installed as it stands.
ICON_DIR = os.path.join(ROOT, "resources", "icons")


def optimise(paths):
    exe = shutil.which("optipng")
    if not exe:
        print("optipng not found; PNGs are left as Pillow wrote them")
        return
    for i in range(0, len(paths), 8):
        subprocess.run([exe, "-quiet", "-o2", "-strip", "all"] + paths[i:i + 8], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--fast", action="store_true")
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))

    started = time.time()
    pics = catalogue.pictures()
    names = {}
    for p in pics:
        if p.name in names:
            raise SystemExit(f"picture {p.name} is listed twice ({names[p.name]} and {p.dest})")
        names[p.name] = p.dest
    unknown = {p.dest for p in pics} - set(catalogue.SHEETS) - {"images", "icons"}
    if unknown:
        raise SystemExit(f"unknown destinations: {sorted(unknown)}")

    wanted = [p for p in pics if not only or p.dest in only]
    images = svgrender.render_many([(p.svg(), p.px_w, p.px_h) for p in wanted])
    print(f"rendered {len(wanted)} pictures in {time.time() - started:.1f}s")

    os.makedirs(SHEET_DIR, exist_ok=True)
    os.makedirs(IMAGE_DIR, exist_ok=True)
    written = []
    for sheet in catalogue.SHEETS:
        if only and sheet not in only:
            continue
        frames = [sheets.Frame(p.name, img) for p, img in zip(wanted, images) if p.dest == sheet]
        if not frames:
            print(f"{sheet}.plist: no pictures, not written")
            continue
        tw, th = sheets.build_sheet(sheet, frames, SHEET_DIR)
        written.append(os.path.join(SHEET_DIR, sheet + ".png"))
        print(f"{sheet}.plist: {len(frames)} frames, {tw}x{th}")
    if not only or "images" in only:
        for p, img in zip(wanted, images):
            if p.dest == "images":
                path = os.path.join(IMAGE_DIR, p.name)
                img.save(path, optimize=True)
                written.append(path)

    if not only or "icons" in only:
        for p, img in zip(wanted, images):
            if p.dest == "icons":
                path = os.path.join(ICON_DIR, p.name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                img.save(path, optimize=True)
                written.append(path)

    with open(os.path.join(SHEET_DIR, "manifest.txt"), "w", encoding="utf-8") as out:
        out.write("# Every picture name the art pipeline writes: '<Sheet>.plist <frame>' for\n"
                  "# sprite-sheet frames, 'images <file>' for loose pictures (in resources/images,\n"
                  "# or icons/... for the desktop icons).\n")
        for sheet in catalogue.SHEETS + ["images", "icons"]:
            for p in pics:
                if p.dest == sheet:
                    where = {"images": "images", "icons": "images"}.get(sheet, sheet + ".plist")
                    name = "icons/" + p.name if sheet == "icons" else p.name
                    out.write(f"{where} {name}\n")

    if not args.fast:
        optimise(written)
    print(f"done in {time.time() - started:.1f}s")


if __name__ == "__main__":
    main()
