"""Turns SVG text into Pillow images through rsvg-convert.

Pictures are described in points; the renderer draws them at content scale 2, so a
38-point cell comes out 76 pixels wide.
"""
import atexit
import io
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

SCALE = 2


def svg_document(w_pt, h_pt, body, defs=""):
    """Wraps drawing elements in an SVG document whose user units are points."""
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        'xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{w_pt * SCALE:g}" height="{h_pt * SCALE:g}" '
        f'viewBox="0 0 {w_pt:g} {h_pt:g}">'
        f"<defs>{defs}</defs>{body}</svg>"
    )


def _rsvg():
    exe = shutil.which("rsvg-convert")
    if not exe:
        raise SystemExit("rsvg-convert not found: install librsvg2-bin (scripts/setup --content)")
    return exe


# The game's own faces (content/fonts, the ones its labels are baked from) next to the
# system's, so a picture can set its text in the face of the game's titles.
FONT_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                        "content", "fonts")
_env = None


def _render_env():
    global _env
    if _env is None:
        work = tempfile.mkdtemp(prefix="pelora-art-fonts-")
        atexit.register(shutil.rmtree, work, True)
        conf = os.path.join(work, "fonts.conf")
        with open(conf, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                    '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
                    f'  <dir>{FONT_DIR}</dir>\n  <cachedir>{os.path.join(work, "cache")}</cachedir>\n'
                    '</fontconfig>\n')
        _env = dict(os.environ, FONTCONFIG_FILE=conf)
    return _env


def render(svg_text, w_px, h_px):
    """Renders one SVG document to an RGBA image of exactly w_px x h_px pixels."""
    proc = subprocess.run(
        [_rsvg(), "-f", "png", "-w", str(w_px), "-h", str(h_px)],
        input=svg_text.encode("utf-8"),
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        check=False,
        env=_render_env(),
    )
    if proc.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + proc.stderr.decode("utf-8", "replace")[:500])
    img = Image.open(io.BytesIO(proc.stdout)).convert("RGBA")
    if img.size != (w_px, h_px):
        img = img.resize((w_px, h_px), Image.LANCZOS)
    return img


def render_many(jobs, workers=2):
    """jobs: list of (svg_text, w_px, h_px); answers the images in the same order."""
    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(lambda j: render(*j), jobs))
