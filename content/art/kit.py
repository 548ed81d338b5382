"""The drawing kit every picture is made with: palette, rounded panels, buttons, text
and the small icons (coin, cash, star, lock, puzzle piece, ...).

Everything is SVG in points; the pipeline renders it at content scale 2. Shapes are
rounded, outlines are dark ink, and each mark has its own silhouette so that it reads
without its colour.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "palette.json"), encoding="utf-8") as _f:
    P = {k: v for k, v in json.load(_f).items() if not k.startswith("_")}

FONT = "DejaVu Sans"
# The face of the dialogs' titles ("AardvarkBold" in the game, content/fonts): for pictures
# that stand in for such a title.
TITLE_FONT = "League Spartan"
SCALE = 2


class Pic:
    """One picture: its name as the game asks for it, where it goes (a sheet name or
    "images"), its size in points and its SVG drawing."""

    def __init__(self, name, dest, w, h, body, defs=""):
        self.name, self.dest, self.w, self.h = name, dest, w, h
        self.body, self.defs = body, defs
        self.px_w, self.px_h = int(round(w * SCALE)), int(round(h * SCALE))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" '
                f'width="{self.px_w}" height="{self.px_h}" viewBox="0 0 {self.w:g} {self.h:g}">'
                f'<defs>{self.defs}</defs>{self.body}</svg>')


class Canvas:
    """Collects elements and gradient definitions for one picture."""
    _ids = 0

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.parts = []
        self.defs = []

    def add(self, *els):
        self.parts.extend(e for e in els if e)
        return self

    def uid(self, prefix="g"):
        Canvas._ids += 1
        return f"{prefix}{Canvas._ids}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid()
        st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
                     for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid()
        st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
                     for o, c, a in _stops(stops))
        f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}>{st}</radialGradient>')
        return f"url(#{gid})"

    def clip(self, inner):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    def pic(self, name, dest):
        return Pic(name, dest, self.w, self.h, "".join(self.parts), "".join(self.defs))


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


def c(name):
    return P.get(name, name)


def mix(a, b, t):
    a, b = c(a).lstrip("#"), c(b).lstrip("#")
    va = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    vb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(va, vb))


def light(col, t=0.35):
    return mix(col, "#FFFFFF", t)


def dark(col, t=0.35):
    return mix(col, "#000000", t)


def attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    s = ""
    s += f' fill="{c(fill)}"' if fill else ' fill="none"'
    if stroke:
        s += f' stroke="{c(stroke)}" stroke-width="{sw or 1}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None:
        s += f' opacity="{opacity}"'
    return s + (" " + extra if extra else "")


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}"{attrs(fill, stroke, sw, opacity, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}"{attrs(fill, stroke, sw, opacity, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}"{attrs(fill, stroke, sw, opacity, extra)}/>'


def path(d, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return f'<path d="{d}"{attrs(fill, stroke, sw, opacity, extra)}/>'


def poly(pts, fill=None, stroke=None, sw=None, opacity=None, closed=True):
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, opacity)


def line(x1, y1, x2, y2, stroke, sw=1, opacity=None, dash=None):
    extra = f'stroke-dasharray="{dash}"' if dash else ""
    return f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}"{attrs(None, stroke, sw, opacity, extra)}/>'


def group(inner, transform="", opacity=None, clip=None):
    a = f' transform="{transform}"' if transform else ""
    a += f' opacity="{opacity}"' if opacity is not None else ""
    a += f' clip-path="{clip}"' if clip else ""
    return f"<g{a}>{''.join(inner) if isinstance(inner, (list, tuple)) else inner}</g>"


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill="white", stroke=None, sw=None, anchor="middle", weight="bold",
         family=FONT, opacity=None, spacing=None, style=""):
    """Text centred vertically on y (the baseline is placed from the font size)."""
    base = y + size * 0.36
    a = f' font-family="{family}" font-size="{size:g}" font-weight="{weight}" text-anchor="{anchor}"'
    a += f' fill="{c(fill)}"'
    if stroke:
        a += f' stroke="{c(stroke)}" stroke-width="{sw or size * 0.16:g}" stroke-linejoin="round" paint-order="stroke"'
    if opacity is not None:
        a += f' opacity="{opacity}"'
    if spacing is not None:
        a += f' letter-spacing="{spacing}"'
    if style:
        a += f' style="{style}"'
    return f'<text x="{x:g}" y="{base:g}"{a}>{esc(s)}</text>'


# ---------------------------------------------------------------- shapes

def star_pts(cx, cy, r, inner=0.48, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def burst_pts(cx, cy, r, inner=0.8, n=14, rot=-90):
    return star_pts(cx, cy, r, inner, n, rot)


def rays(cv, cx, cy, r, n, col, opacity=0.5, width_deg=None):
    """Sunburst of n wedges, fading outwards."""
    g = cv.rad([(0, col, opacity), (0.7, col, opacity * 0.6), (1, col, 0)])
    wd = width_deg or 180 / n
    out = []
    for i in range(n):
        a0 = math.radians(i * 360 / n - wd / 2)
        a1 = math.radians(i * 360 / n + wd / 2)
        out.append(f"M{cx:.2f},{cy:.2f} L{cx + r * math.cos(a0):.2f},{cy + r * math.sin(a0):.2f} "
                   f"L{cx + r * math.cos(a1):.2f},{cy + r * math.sin(a1):.2f} Z")
    return path(" ".join(out), g)


def shadow(x, y, w, h, r, dy=2.5, opacity=0.35):
    return rect(x, y + dy, w, h, r, "#000000", opacity=opacity)


def panel(cv, x, y, w, h, r=16, body="cream", rim="navy", rim_w=5, title_band=None):
    """The dialog panel: a dark rounded rim, a warm inner face and a soft top light."""
    cv.add(shadow(x, y, w, h, r, 3, 0.35))
    cv.add(rect(x, y, w, h, r, cv.lin([(0, light(rim, 0.15)), (1, dark(rim, 0.2))]), "ink", 1.5))
    ix, iy, iw, ih = x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w
    cv.add(rect(ix, iy, iw, ih, max(r - rim_w, 3), cv.lin([(0, light(body, 0.3)), (1, c(body))]),
                dark(body, 0.25), 1))
    if title_band:
        cv.add(rect(ix, iy, iw, title_band, max(r - rim_w, 3), cv.lin([(0, light(rim, 0.35)), (1, rim)])))
        cv.add(rect(ix, iy + title_band - 6, iw, 6, 0, rim))
    cv.add(rect(x + 3, y + 2, w - 6, min(10, h / 4), r / 2, "#FFFFFF", opacity=0.18))


def plate(cv, x, y, w, h, col="navy", r=None, opacity=1, border="ink"):
    """A small rounded plate for counters and labels."""
    r = h / 2 if r is None else r
    cv.add(rect(x, y, w, h, r, cv.lin([(0, light(col, 0.2)), (1, dark(col, 0.15))]), border, 1.2, opacity))
    cv.add(rect(x + 2, y + 1.5, w - 4, h * 0.38, r * 0.6, "#FFFFFF", opacity=0.18))


def button(cv, x, y, w, h, col="green", label=None, size=None, r=None, icon=None, pressed=False):
    """Glossy pill button; pressed buttons sit lower and darker."""
    r = h / 2.4 if r is None else r
    dy = 1.5 if pressed else 0
    base = dark(col, 0.25) if pressed else col
    cv.add(rect(x, y + 3, w, h - 3, r, dark(col, 0.45)))
    cv.add(rect(x, y + dy, w, h - 3, r, cv.lin([(0, light(base, 0.3)), (0.55, base), (1, dark(base, 0.1))]),
                "ink", 1.2))
    cv.add(rect(x + 4, y + dy + 2, w - 8, (h - 3) * 0.36, r * 0.7, "#FFFFFF", opacity=0.3))
    if label:
        fs = size or (h - 3) * 0.5
        tx = x + w / 2 + (h * 0.35 if icon else 0)
        cv.add(text(tx, y + dy + (h - 3) / 2, label, fs, "white", "ink", fs * 0.14))
    if icon:
        cv.add(icon(x + (h * 0.55 if label else w / 2), y + dy + (h - 3) / 2, (h - 3) * 0.36))


def round_button(cv, cx, cy, r, col, glyph):
    cv.add(circle(cx, cy + 2, r, dark(col, 0.45)))
    cv.add(circle(cx, cy, r, cv.rad([(0, light(col, 0.35)), (1, dark(col, 0.1))], 0.45, 0.35, 0.7), "ink", 1.2))
    cv.add(ellipse(cx, cy - r * 0.45, r * 0.65, r * 0.32, "#FFFFFF", opacity=0.3))
    cv.add(glyph(cx, cy, r * 0.55))


# ---------------------------------------------------------------- glyphs (cx, cy, size)

def g_plus(cx, cy, s, col="white"):
    t = s * 0.36
    return path(f"M{cx - s},{cy - t / 2} h{s - t / 2} v-{s - t / 2} h{t} v{s - t / 2} h{s - t / 2} v{t} "
                f"h-{s - t / 2} v{s - t / 2} h-{t} v-{s - t / 2} h-{s - t / 2} Z", col, "ink", s * 0.12)


def g_minus(cx, cy, s, col="white"):
    t = s * 0.36
    return rect(cx - s, cy - t / 2, 2 * s, t, t / 3, col, "ink", s * 0.12)


def g_cross(cx, cy, s, col="white"):
    return group([g_plus(0, 0, s, col)], f"translate({cx:g},{cy:g}) rotate(45)")


def g_check(cx, cy, s, col="white"):
    d = f"M{cx - s},{cy} L{cx - s * 0.3},{cy + s * 0.7} L{cx + s},{cy - s * 0.7}"
    return path(d, None, "ink", s * 0.55) + path(d, None, col, s * 0.32)


def g_play(cx, cy, s, col="white"):
    return poly([(cx - s * 0.6, cy - s), (cx + s, cy), (cx - s * 0.6, cy + s)], col, "ink", s * 0.14)


def g_arrow(cx, cy, s, col="white", left=True):
    k = -1 if left else 1
    pts = [(cx + k * s, cy), (cx - k * s * 0.2, cy - s), (cx - k * s * 0.2, cy - s * 0.4),
           (cx - k * s, cy - s * 0.4), (cx - k * s, cy + s * 0.4), (cx - k * s * 0.2, cy + s * 0.4),
           (cx - k * s * 0.2, cy + s)]
    return poly(pts, col, "ink", s * 0.14)


def g_home(cx, cy, s, col="white"):
    pts = [(cx, cy - s), (cx + s, cy - s * 0.05), (cx + s * 0.7, cy - s * 0.05), (cx + s * 0.7, cy + s),
           (cx + s * 0.2, cy + s), (cx + s * 0.2, cy + s * 0.4), (cx - s * 0.2, cy + s * 0.4),
           (cx - s * 0.2, cy + s), (cx - s * 0.7, cy + s), (cx - s * 0.7, cy - s * 0.05), (cx - s, cy - s * 0.05)]
    return poly(pts, col, "ink", s * 0.14)


def g_gear(cx, cy, s, col="white"):
    teeth = "".join(rect(-s * 0.2, -s, s * 0.4, s * 0.5, s * 0.08, col, "ink", s * 0.1,
                         extra=f'transform="translate({cx:g},{cy:g}) rotate({a})"') for a in range(0, 360, 45))
    return teeth + circle(cx, cy, s * 0.72, col, "ink", s * 0.12) + circle(cx, cy, s * 0.28, "ink")


# ---------------------------------------------------------------- icons (cx, cy, r)

def coin(cx, cy, r):
    """Gold coin: a round disc with a rim and a star stamped in it."""
    return "".join([
        circle(cx, cy + r * 0.12, r, c("gold_dark")),
        circle(cx, cy, r, c("gold"), "ink", r * 0.1),
        circle(cx, cy, r * 0.74, None, c("gold_dark"), r * 0.1),
        poly(star_pts(cx, cy, r * 0.5), c("gold_dark")),
        ellipse(cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.18, "#FFFFFF", opacity=0.5),
    ])


def cash(cx, cy, r):
    """Cash: a green banknote, rectangular, with a dollar mark; never round like a coin."""
    w, h = r * 2.1, r * 1.3
    return "".join([
        rect(cx - w / 2 + r * 0.18, cy - h / 2 - r * 0.22, w, h, r * 0.15, c("green_dark"), "ink", r * 0.08),
        rect(cx - w / 2, cy - h / 2, w, h, r * 0.15, c("green"), "ink", r * 0.1),
        rect(cx - w / 2 + r * 0.18, cy - h / 2 + r * 0.16, w - r * 0.36, h - r * 0.32, r * 0.08, None,
             light("green", 0.4), r * 0.07),
        circle(cx, cy, h * 0.32, light("green", 0.25)),
        text(cx, cy, "$", h * 0.62, c("green_dark")),
    ])


def xp_icon(cx, cy, r):
    """Experience: a blue star badge with XP written across it."""
    return "".join([
        poly(star_pts(cx, cy + r * 0.1, r * 1.05, 0.55), c("blue_dark")),
        poly(star_pts(cx, cy, r * 1.05, 0.55), c("blue"), "ink", r * 0.09),
        text(cx, cy + r * 0.08, "XP", r * 0.68, "white", "ink", r * 0.14),
    ])


def star(cx, cy, r, fill="gold", outline="ink"):
    return (poly(star_pts(cx, cy + r * 0.08, r), dark(fill, 0.35)) +
            poly(star_pts(cx, cy, r), fill, outline, r * 0.1) +
            poly(star_pts(cx - r * 0.1, cy - r * 0.12, r * 0.45), "#FFFFFF", opacity=0.35))


def star_outline(cx, cy, r, col="grey"):
    """An empty star slot: the star's outline over a faint fill."""
    return poly(star_pts(cx, cy, r), "#FFFFFF", None, opacity=0.12) + poly(star_pts(cx, cy, r), None, col, r * 0.14)


def puzzle_piece_path(cx, cy, s):
    """A single jigsaw-piece glyph: square body, a knob on top and one on the right."""
    h = s
    k = s * 0.34
    return (f"M{cx - h},{cy - h} L{cx - k},{cy - h} "
            f"C{cx - k},{cy - h - k * 1.7} {cx + k},{cy - h - k * 1.7} {cx + k},{cy - h} "
            f"L{cx + h},{cy - h} L{cx + h},{cy - k} "
            f"C{cx + h + k * 1.7},{cy - k} {cx + h + k * 1.7},{cy + k} {cx + h},{cy + k} "
            f"L{cx + h},{cy + h} L{cx - h},{cy + h} Z")


def puzzle_icon(cx, cy, r, col="orange"):
    s = r * 0.72
    ox, oy = cx - r * 0.12, cy + r * 0.14
    return (path(puzzle_piece_path(ox, oy + r * 0.1, s), dark(col, 0.4)) +
            path(puzzle_piece_path(ox, oy, s), col, "ink", r * 0.09) +
            rect(ox - s * 0.8, oy - s * 0.85, s * 0.9, s * 0.3, s * 0.15, "#FFFFFF", opacity=0.35))


def lock(cx, cy, r, col="gold"):
    """Padlock: a shackle arc over a square body with a keyhole."""
    bw, bh = r * 1.5, r * 1.15
    top = cy - r * 0.05
    return "".join([
        path(f"M{cx - r * 0.5},{top} L{cx - r * 0.5},{top - r * 0.35} "
             f"A{r * 0.5},{r * 0.5} 0 0 1 {cx + r * 0.5},{top - r * 0.35} L{cx + r * 0.5},{top}",
             None, "ink", r * 0.38),
        path(f"M{cx - r * 0.5},{top} L{cx - r * 0.5},{top - r * 0.35} "
             f"A{r * 0.5},{r * 0.5} 0 0 1 {cx + r * 0.5},{top - r * 0.35} L{cx + r * 0.5},{top}",
             None, c("grey"), r * 0.22),
        rect(cx - bw / 2, top, bw, bh, r * 0.22, c(col), "ink", r * 0.1),
        rect(cx - bw / 2 + r * 0.12, top + r * 0.08, bw - r * 0.24, bh * 0.28, r * 0.1, "#FFFFFF", opacity=0.35),
        circle(cx, top + bh * 0.45, r * 0.16, "ink"),
        rect(cx - r * 0.06, top + bh * 0.45, r * 0.12, bh * 0.3, r * 0.04, "ink"),
    ])


def clock_icon(cx, cy, r, col="white"):
    return "".join([
        circle(cx, cy, r, c(col), "ink", r * 0.14),
        line(cx, cy, cx, cy - r * 0.62, "ink", r * 0.16),
        line(cx, cy, cx + r * 0.45, cy + r * 0.1, "ink", r * 0.16),
        circle(cx, cy, r * 0.1, "ink"),
    ])


def alarm_icon(cx, cy, r, col="orange"):
    """The daub alert: an alarm clock with two bells."""
    return "".join([
        circle(cx - r * 0.62, cy - r * 0.72, r * 0.35, c("gold"), "ink", r * 0.1),
        circle(cx + r * 0.62, cy - r * 0.72, r * 0.35, c("gold"), "ink", r * 0.1),
        line(cx - r * 0.55, cy + r * 0.75, cx - r * 0.8, cy + r * 1.0, "ink", r * 0.18),
        line(cx + r * 0.55, cy + r * 0.75, cx + r * 0.8, cy + r * 1.0, "ink", r * 0.18),
        circle(cx, cy, r * 0.9, c(col), "ink", r * 0.12),
        circle(cx, cy, r * 0.68, "white"),
        line(cx, cy, cx, cy - r * 0.48, "ink", r * 0.14),
        line(cx, cy, cx + r * 0.34, cy + r * 0.12, "ink", r * 0.14),
    ])


def trophy(cx, cy, r):
    return "".join([
        path(f"M{cx - r * 0.6},{cy - r * 0.7} C{cx - r * 1.15},{cy - r * 0.75} {cx - r * 1.1},{cy} {cx - r * 0.4},{cy + r * 0.05}",
             None, "ink", r * 0.26),
        path(f"M{cx + r * 0.6},{cy - r * 0.7} C{cx + r * 1.15},{cy - r * 0.75} {cx + r * 1.1},{cy} {cx + r * 0.4},{cy + r * 0.05}",
             None, "ink", r * 0.26),
        path(f"M{cx - r * 0.7},{cy - r * 0.85} L{cx + r * 0.7},{cy - r * 0.85} "
             f"C{cx + r * 0.7},{cy + r * 0.1} {cx + r * 0.3},{cy + r * 0.3} {cx + r * 0.12},{cy + r * 0.35} "
             f"L{cx + r * 0.12},{cy + r * 0.6} L{cx - r * 0.12},{cy + r * 0.6} L{cx - r * 0.12},{cy + r * 0.35} "
             f"C{cx - r * 0.3},{cy + r * 0.3} {cx - r * 0.7},{cy + r * 0.1} {cx - r * 0.7},{cy - r * 0.85} Z",
             c("gold"), "ink", r * 0.1),
        rect(cx - r * 0.5, cy + r * 0.58, r, r * 0.32, r * 0.08, c("wood"), "ink", r * 0.1),
        poly(star_pts(cx, cy - r * 0.35, r * 0.28), "white"),
    ])


def video_icon(cx, cy, r, col="red"):
    """Reward video: a film camera with a play triangle."""
    return "".join([
        rect(cx - r, cy - r * 0.62, r * 1.45, r * 1.24, r * 0.25, c(col), "ink", r * 0.12),
        poly([(cx + r * 0.45, cy - r * 0.2), (cx + r, cy - r * 0.55), (cx + r, cy + r * 0.55), (cx + r * 0.45, cy + r * 0.2)],
             c(col), "ink", r * 0.12),
        poly([(cx - r * 0.5, cy - r * 0.35), (cx + r * 0.15, cy), (cx - r * 0.5, cy + r * 0.35)], "white"),
    ])


def bolt(cx, cy, r, col="gold"):
    pts = [(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.15),
           (cx - r * 0.25, cy + r), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2)]
    return poly(pts, c(col), "ink", r * 0.1)


def dauber_mark(cx, cy, r, col="red", opacity=1):
    """A daub: a soft ink blot with a ragged edge and a ring, unlike any other mark."""
    pts = []
    for i in range(18):
        a = math.radians(i * 20)
        rr = r * (0.92 if i % 2 else 1.0)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = "M" + " ".join(f"{x:.2f},{y:.2f}" for x, y in pts) + "Z"
    return group([path(d, c(col), dark(col, 0.35), r * 0.06),
                  circle(cx, cy, r * 0.7, None, "#FFFFFF", r * 0.08, opacity=0.45),
                  ellipse(cx - r * 0.3, cy - r * 0.38, r * 0.3, r * 0.16, "#FFFFFF", opacity=0.4)],
                 opacity=opacity)


def person(cx, cy, r, col="white"):
    return (circle(cx, cy - r * 0.45, r * 0.42, c(col), "ink", r * 0.1) +
            path(f"M{cx - r * 0.8},{cy + r} C{cx - r * 0.8},{cy + r * 0.05} {cx + r * 0.8},{cy + r * 0.05} {cx + r * 0.8},{cy + r} Z",
                 c(col), "ink", r * 0.1))


def card_glyph(cx, cy, r, col="white"):
    w, h = r * 1.4, r * 1.8
    out = [rect(cx - w / 2, cy - h / 2, w, h, r * 0.18, c(col), "ink", r * 0.1)]
    for i in range(3):
        for j in range(3):
            out.append(rect(cx - w * 0.34 + i * w * 0.25, cy - h * 0.28 + j * h * 0.22, w * 0.16, h * 0.13, 1, c("grey")))
    return "".join(out)


def pencil(cx, cy, r):
    return group([rect(-r * 0.25, -r, r * 0.5, r * 1.5, r * 0.08, c("gold"), "ink", r * 0.1),
                  poly([(-r * 0.25, r * 0.5), (r * 0.25, r * 0.5), (0, r)], c("cream_dark"), "ink", r * 0.1),
                  rect(-r * 0.25, -r, r * 0.5, r * 0.3, r * 0.08, c("pink"), "ink", r * 0.1)],
                 f"translate({cx:g},{cy:g}) rotate(40)")


def ball(cv, cx, cy, r, col, letter=None, number=None, letter_size=None):
    """Bingo ball: coloured shell, white face in the middle, the column letter on top."""
    out = [circle(cx, cy + r * 0.06, r, dark(col, 0.5)),
           circle(cx, cy, r, cv.rad([(0, light(col, 0.45)), (0.65, col), (1, dark(col, 0.3))], 0.4, 0.35, 0.75),
                  "ink", r * 0.05),
           circle(cx, cy + r * 0.12, r * 0.58, "white", dark(col, 0.3), r * 0.04)]
    if letter:
        out.append(text(cx, cy - r * 0.66, letter, letter_size or r * 0.42, "white", "ink", r * 0.06))
    if number:
        out.append(text(cx, cy + r * 0.12, number, r * 0.56, "ink"))
    out.append(ellipse(cx - r * 0.35, cy - r * 0.55, r * 0.28, r * 0.14, "#FFFFFF", opacity=0.55))
    return "".join(out)
