"""The ten cities, each a scene built around its landmark silhouette so that the places
tell apart at a glance: a needle tower and a pyramid for Las Vegas, the Matterhorn for
Switzerland, the leaning stadium tower and the Biosphere for Montreal, huts on stilts for
the Maldives, the Opera House and the bridge for Sydney, the Pearl Tower for Shanghai,
the Colosseum for Rome, layered mesas for the Grand Canyon, the Ha'penny Bridge for
Dublin and the baobab avenue for Madagascar.

scene(cv, index, w, h) answers SVG elements drawn in a w x h box at the origin. Sizes are
in units of the box height so one scene serves the map button, the city dialog, the
jigsaw picture and the full-screen background.
"""
import math

from kit import (c, circle, dark, ellipse, group, light, line, path, poly, rect, star_pts)

NAMES = ["LAS VEGAS", "SWITZERLAND", "MONTREAL", "MALDIVES", "SYDNEY",
         "SHANGHAI", "ROME", "GRAND CANYON", "DUBLIN", "MADAGASCAR"]
# Map button pictures, by city index 1..10.
BUTTONS = ["VEGAS.png", "swiss.png", "montreal.png", "maldives.png", "sydney.png",
           "shanghai.png", "rome.png", "grand_canyon.png", "dublin.png", "madagascar.png"]
# Signature colour of each city: name plates, ribbons and balls use it.
ACCENT = ["purple", "red", "orange", "teal", "blue", "pink", "gold", "orange_dark", "green", "green_dark"]


def _sky(cv, w, h, top, bottom):
    return rect(0, 0, w, h, 0, cv.lin([(0, top), (1, bottom)]))


def _windows(x, y, w, h, col, step=3.2, size=1.4, opacity=0.9, seed=1):
    out = []
    rows = int(h / step)
    cols = int(w / step)
    k = seed
    for r in range(rows):
        for q in range(cols):
            k = (k * 73 + 19) % 101
            if k % 3:
                out.append(f"M{x + 1 + q * step:.2f},{y + 1.5 + r * step:.2f}h{size}v{size}h-{size}Z")
    return path(" ".join(out), col, opacity=opacity) if out else ""


def vegas(cv, w, h):
    u = h / 100
    g = h * 0.82
    out = [_sky(cv, w, h, "#2A0E4F", "#C2399C")]
    k = 3
    for i in range(40):
        k = (k * 37 + 11) % 97
        out.append(circle(w * ((k * 13) % 97) / 97, h * 0.5 * ((k * 7) % 89) / 89, 0.35 * u + 0.1, "white", opacity=0.8))
    # Pyramid with its light beam.
    px = w * 0.72
    out.append(poly([(px - 4 * u, 0), (px + 4 * u, 0), (px + 1 * u, g - 30 * u), (px - 1 * u, g - 30 * u)], "#FFFFFF", opacity=0.18))
    out.append(poly([(px - 26 * u, g), (px, g - 30 * u), (px + 26 * u, g)], "#1A1030", "#FF6FD8", 0.7 * u))
    out.append(poly([(px, g - 30 * u), (px + 26 * u, g), (px + 8 * u, g)], "#000000", opacity=0.3))
    # Casino blocks with neon bands.
    for i, (bx, bw, bh, col) in enumerate([(0.02, 0.16, 34, "#FF4FD8"), (0.34, 0.12, 44, "#3DF2FF"),
                                           (0.47, 0.1, 30, "#FFD23D"), (0.88, 0.14, 38, "#3DF2FF")]):
        x0, ww, hh = w * bx, w * bw, bh * u
        out.append(rect(x0, g - hh, ww, hh, 0.6 * u, "#241544", "#120A24", 0.4 * u))
        out.append(_windows(x0 + u, g - hh + 2 * u, ww - 2 * u, hh - 4 * u, "#FFE58A", 3 * u, 1.3 * u, 0.75, i + 2))
        out.append(rect(x0, g - hh, ww, 2.2 * u, 0.6 * u, col))
    # The needle tower: shaft, pod and spire.
    tx = w * 0.25
    out.append(poly([(tx - 2.4 * u, g), (tx - 1.1 * u, g - 62 * u), (tx + 1.1 * u, g - 62 * u), (tx + 2.4 * u, g)], "#1A1030", "#FF6FD8", 0.5 * u))
    out.append(ellipse(tx, g - 64 * u, 7 * u, 3.2 * u, "#2A1A50", "#3DF2FF", 0.7 * u))
    out.append(rect(tx - 5 * u, g - 69 * u, 10 * u, 3 * u, 1.5 * u, "#3DF2FF"))
    out.append(line(tx, g - 69 * u, tx, g - 84 * u, "#FF6FD8", 0.9 * u))
    # Diamond welcome sign.
    sx = w * 0.56
    out.append(line(sx, g, sx, g - 14 * u, "#C0C0D0", 1.2 * u))
    out.append(poly([(sx - 9 * u, g - 20 * u), (sx, g - 28 * u), (sx + 9 * u, g - 20 * u), (sx, g - 12 * u)], "#FFD23D", "#FF4F6D", 1 * u))
    out.append(text_star(sx, g - 20 * u, 3.4 * u, "#FF4F6D"))
    out.append(rect(0, g, w, h - g, 0, "#1A0E30"))
    out.append(rect(0, g + 3 * u, w, 1.2 * u, 0, "#FF4FD8", opacity=0.8))
    return "".join(out)


def text_star(cx, cy, r, col):
    return poly(star_pts(cx, cy, r), col)


def swiss(cv, w, h):
    u = h / 100
    g = h * 0.8
    out = [_sky(cv, w, h, "#4FA8F0", "#D8F0FF")]
    out.append(ellipse(w * 0.2, h * 0.18, 12 * u, 4 * u, "white", opacity=0.9))
    out.append(ellipse(w * 0.26, h * 0.15, 8 * u, 4 * u, "white", opacity=0.9))
    # Far ridge.
    out.append(poly([(0, g), (w * 0.1, g - 25 * u), (w * 0.22, g - 15 * u), (w * 0.32, g - 30 * u), (w * 0.42, g - 12 * u),
                     (w * 0.75, g - 20 * u), (w * 0.88, g - 34 * u), (w, g - 22 * u), (w, g)], "#8FA9C8"))
    # The Matterhorn: a steep crooked horn.
    mx = w * 0.55
    horn = [(mx - 34 * u, g), (mx - 12 * u, g - 38 * u), (mx - 4 * u, g - 62 * u), (mx + 2 * u, g - 74 * u),
            (mx + 6 * u, g - 66 * u), (mx + 14 * u, g - 44 * u), (mx + 38 * u, g)]
    out.append(poly(horn, "#6C7A92", "#3E4A60", 0.6 * u))
    out.append(poly([(mx + 2 * u, g - 74 * u), (mx + 6 * u, g - 66 * u), (mx + 14 * u, g - 44 * u), (mx + 38 * u, g), (mx + 8 * u, g)],
                    "#4E5A72", opacity=0.8))
    out.append(poly([(mx - 12 * u, g - 38 * u), (mx - 4 * u, g - 62 * u), (mx + 2 * u, g - 74 * u), (mx + 6 * u, g - 66 * u),
                     (mx + 14 * u, g - 44 * u), (mx + 8 * u, g - 48 * u), (mx + 3 * u, g - 42 * u), (mx - 3 * u, g - 46 * u)],
                    "white"))
    # Meadow, chalet and flag.
    out.append(path(f"M0,{g - 4 * u} C{w * 0.3},{g - 10 * u} {w * 0.6},{g + 2 * u} {w},{g - 6 * u} L{w},{h} L0,{h} Z",
                    cv.lin([(0, "#6FD36A"), (1, "#2E9A45")])))
    cx0, cy0 = w * 0.18, g + 2 * u
    out.append(rect(cx0 - 9 * u, cy0 - 10 * u, 18 * u, 10 * u, 0.5 * u, "#B97A45", "#5A3818", 0.5 * u))
    out.append(poly([(cx0 - 12 * u, cy0 - 9 * u), (cx0, cy0 - 19 * u), (cx0 + 12 * u, cy0 - 9 * u)], "#C8322F", "#6A1816", 0.5 * u))
    out.append(rect(cx0 - 2 * u, cy0 - 6 * u, 4 * u, 6 * u, 0.5 * u, "#5A3818"))
    fx = w * 0.85
    out.append(line(fx, g + 6 * u, fx, g - 22 * u, "#8A8F99", 0.9 * u))
    out.append(rect(fx, g - 22 * u, 10 * u, 10 * u, 0.6 * u, "#E5232B"))
    out.append(rect(fx + 4.1 * u, g - 20 * u, 1.8 * u, 6 * u, 0, "white"))
    out.append(rect(fx + 2 * u, g - 17.9 * u, 6 * u, 1.8 * u, 0, "white"))
    return "".join(out)


def montreal(cv, w, h):
    u = h / 100
    g = h * 0.8
    out = [_sky(cv, w, h, "#F89B4A", "#FFE2A8")]
    out.append(circle(w * 0.82, h * 0.22, 9 * u, "#FFF1C9", opacity=0.9))
    # Stadium shell and its leaning tower.
    sx = w * 0.38
    out.append(path(f"M{sx - 30 * u},{g} C{sx - 26 * u},{g - 18 * u} {sx + 26 * u},{g - 18 * u} {sx + 30 * u},{g} Z",
                    "#E9E4DA", "#7A6A5A", 0.6 * u))
    for i in range(7):
        xx = sx - 24 * u + i * 8 * u
        out.append(line(xx, g - 1 * u, xx + 2 * u, g - 11 * u, "#B0A898", 0.6 * u))
    out.append(poly([(sx + 18 * u, g - 6 * u), (sx + 25 * u, g - 6 * u), (sx - 2 * u, g - 66 * u), (sx - 7 * u, g - 63 * u)],
                    "#F4F1EA", "#6A5C4C", 0.6 * u))
    out.append(poly([(sx - 7 * u, g - 63 * u), (sx - 2 * u, g - 66 * u), (sx - 6 * u, g - 72 * u), (sx - 10 * u, g - 68 * u)],
                    "#C0392B", "#6A1E16", 0.5 * u))
    # Biosphere: a geodesic ball.
    bx, br = w * 0.78, 17 * u
    by = g - br * 0.85
    out.append(circle(bx, by, br, "#FFFFFF", "#5A6A7A", 0.7 * u, opacity=0.85))
    for k in range(-3, 4):
        out.append(ellipse(bx, by, br * abs(math.cos(k * math.pi / 8)) + 0.01, br, None, "#5A6A7A", 0.4 * u))
        out.append(line(bx - br * math.cos(k * math.pi / 8), by + br * math.sin(k * math.pi / 8),
                        bx + br * math.cos(k * math.pi / 8), by + br * math.sin(k * math.pi / 8), "#5A6A7A", 0.4 * u))
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#C0602A"), (1, "#7A3516")])))
    # Maple leaves drifting.
    for i, (lx, ly, s) in enumerate([(0.1, 0.3, 6), (0.18, 0.55, 4), (0.6, 0.2, 5), (0.93, 0.5, 4)]):
        out.append(maple(w * lx, h * ly, s * u, "#D7261E" if i % 2 == 0 else "#F2A31B"))
    return "".join(out)


def maple(cx, cy, s, col):
    pts = [(0, -1), (0.18, -0.55), (0.45, -0.7), (0.38, -0.25), (0.95, -0.35), (0.75, 0.05), (0.95, 0.2),
           (0.4, 0.35), (0.45, 0.6), (0.06, 0.45), (0.06, 0.9), (-0.06, 0.9), (-0.06, 0.45), (-0.45, 0.6),
           (-0.4, 0.35), (-0.95, 0.2), (-0.75, 0.05), (-0.95, -0.35), (-0.38, -0.25), (-0.45, -0.7), (-0.18, -0.55)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], col, dark(col, 0.4), s * 0.06)


def maldives(cv, w, h):
    u = h / 100
    g = h * 0.6
    out = [_sky(cv, w, h * 0.62, "#38B6F2", "#C8F2FF")]
    out.append(circle(w * 0.8, h * 0.18, 9 * u, "#FFF6B0"))
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#2FD3C7"), (1, "#0E8FA8")])))
    for i in range(5):
        out.append(line(w * (0.05 + 0.2 * i), g + (8 + 7 * (i % 3)) * u, w * (0.13 + 0.2 * i), g + (8 + 7 * (i % 3)) * u,
                        "white", 0.7 * u, 0.6))
    # Pier and huts on stilts.
    out.append(rect(w * 0.08, g + 4 * u, w * 0.62, 2 * u, 0.5 * u, "#A06A3A"))
    for i in range(3):
        hx = w * (0.16 + i * 0.2)
        for dx in (-7, -2, 3, 7):
            out.append(line(hx + dx * u, g - 2 * u, hx + dx * u, g + 14 * u, "#6A4322", 0.9 * u))
        out.append(rect(hx - 9 * u, g - 10 * u, 18 * u, 9 * u, 0.6 * u, "#E7C38A", "#7A4E22", 0.5 * u))
        out.append(rect(hx - 2.5 * u, g - 7 * u, 5 * u, 6 * u, 0.4 * u, "#7A4E22"))
        out.append(poly([(hx - 13 * u, g - 9 * u), (hx, g - 21 * u), (hx + 13 * u, g - 9 * u)], "#C99A4A", "#6E4A1E", 0.6 * u))
    # Sand islet with a palm.
    ix = w * 0.86
    out.append(ellipse(ix, g + 3 * u, 16 * u, 4 * u, "#FFE7A6", "#D9B874", 0.4 * u))
    out.append(path(f"M{ix - 2 * u},{g + 2 * u} C{ix - 1 * u},{g - 14 * u} {ix + 4 * u},{g - 24 * u} {ix + 8 * u},{g - 30 * u}",
                    None, "#7A5030", 2.2 * u))
    tx, ty = ix + 8 * u, g - 30 * u
    for a in (200, 240, 290, 330, 20):
        r = math.radians(a)
        ex, ey = tx + 14 * u * math.cos(r), ty + 14 * u * math.sin(r) + 4 * u
        out.append(path(f"M{tx},{ty} Q{(tx + ex) / 2},{min(ty, ey) - 5 * u} {ex},{ey}", None, "#2E9A45", 2.2 * u))
    return "".join(out)


def sydney(cv, w, h):
    u = h / 100
    g = h * 0.72
    out = [_sky(cv, w, h * 0.75, "#5FB2F5", "#FFD9B0")]
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#2F7FD6"), (1, "#1B4E9A")])))
    # Harbour Bridge: a steel arch over a deck.
    bx0, bx1 = -w * 0.02, w * 0.55
    top = g - 34 * u
    mid = (bx0 + bx1) / 2
    out.append(path(f"M{bx0},{g - 8 * u} Q{mid},{top - 18 * u} {bx1},{g - 8 * u}", None, "#4A5568", 3.2 * u))
    out.append(path(f"M{bx0 + 6 * u},{g - 8 * u} Q{mid},{top - 6 * u} {bx1 - 6 * u},{g - 8 * u}", None, "#4A5568", 1.6 * u))
    for i in range(1, 12):
        xx = bx0 + (bx1 - bx0) * i / 12
        t = i / 12
        yy = (1 - t) ** 2 * (g - 8 * u) + 2 * (1 - t) * t * (top - 18 * u) + t * t * (g - 8 * u)
        out.append(line(xx, yy, xx, g - 8 * u, "#4A5568", 0.6 * u))
    out.append(rect(bx0, g - 9 * u, bx1 - bx0 + 6 * u, 2.6 * u, 0, "#3A4456"))
    for px in (bx0 + 2 * u, bx1 - 2 * u):
        out.append(rect(px - 3 * u, g - 20 * u, 7 * u, 20 * u, 0.5 * u, "#CDBB9A", "#7A6A4E", 0.5 * u))
    # Opera House: white sail shells on a platform.
    ox = w * 0.76
    out.append(rect(ox - 24 * u, g - 5 * u, 48 * u, 6 * u, 0.6 * u, "#D9C8A8", "#8A7A5E", 0.5 * u))
    for dx, hh, ww in ((-16, 20, 14), (-5, 27, 16), (7, 23, 14), (16, 15, 10)):
        x0 = ox + dx * u
        out.append(path(f"M{x0 - ww * 0.5 * u},{g - 5 * u} Q{x0 - ww * 0.3 * u},{g - (5 + hh) * u} {x0 + ww * 0.55 * u},{g - (5 + hh) * u} "
                        f"Q{x0 + ww * 0.2 * u},{g - (5 + hh * 0.4) * u} {x0 + ww * 0.5 * u},{g - 5 * u} Z",
                        "#FFFFFF", "#8A93A8", 0.6 * u))
        out.append(path(f"M{x0 + ww * 0.55 * u},{g - (5 + hh) * u} Q{x0 + ww * 0.2 * u},{g - (5 + hh * 0.4) * u} {x0 + ww * 0.5 * u},{g - 5 * u}",
                        None, "#C8CFDC", 0.8 * u))
    for i in range(4):
        out.append(line(w * (0.1 + 0.25 * i), g + (10 + 6 * (i % 2)) * u, w * (0.18 + 0.25 * i), g + (10 + 6 * (i % 2)) * u,
                        "white", 0.6 * u, 0.5))
    return "".join(out)


def shanghai(cv, w, h):
    u = h / 100
    g = h * 0.8
    out = [_sky(cv, w, h, "#3B1E6E", "#FF7A59")]
    # Far towers.
    for i, (bx, bw, bh) in enumerate([(0.02, 0.07, 30), (0.1, 0.06, 42), (0.62, 0.06, 36), (0.9, 0.08, 28)]):
        out.append(rect(w * bx, g - bh * u, w * bw, bh * u, 0.5 * u, "#2A1A4A"))
        out.append(_windows(w * bx + u, g - bh * u + 2 * u, w * bw - 2 * u, bh * u - 4 * u, "#FFD88A", 3 * u, 1.2 * u, 0.6, i + 5))
    # Shanghai Tower: a tall tapering twist.
    sx = w * 0.78
    out.append(path(f"M{sx - 7 * u},{g} C{sx - 6 * u},{g - 40 * u} {sx - 3 * u},{g - 70 * u} {sx + 1 * u},{g - 86 * u} "
                    f"C{sx + 4 * u},{g - 70 * u} {sx + 7 * u},{g - 40 * u} {sx + 7 * u},{g} Z", "#6F86B8", "#22304F", 0.6 * u))
    out.append(path(f"M{sx + 1 * u},{g - 86 * u} C{sx + 4 * u},{g - 70 * u} {sx + 7 * u},{g - 40 * u} {sx + 7 * u},{g} L{sx + 2 * u},{g} "
                    f"C{sx + 3 * u},{g - 40 * u} {sx + 2 * u},{g - 70 * u} {sx + 1 * u},{g - 86 * u} Z", "#3A4F7F"))
    # Jin Mao: stepped pagoda tower.
    jx = w * 0.6
    for k in range(6):
        ww = (9 - k * 1.2) * u
        out.append(rect(jx - ww / 2, g - (14 + k * 9) * u, ww, 10 * u, 0.4 * u, "#8A7AA8", "#2A1A4A", 0.4 * u))
    out.append(line(jx, g - 68 * u, jx, g - 78 * u, "#C8B8E8", 0.8 * u))
    # Oriental Pearl Tower: pink spheres on a tripod shaft.
    px = w * 0.32
    out.append(poly([(px - 12 * u, g), (px - 2 * u, g - 24 * u), (px - 0.5 * u, g - 24 * u), (px - 8 * u, g)], "#B8B0C8"))
    out.append(poly([(px + 12 * u, g), (px + 2 * u, g - 24 * u), (px + 0.5 * u, g - 24 * u), (px + 8 * u, g)], "#B8B0C8"))
    out.append(rect(px - 2 * u, g - 70 * u, 4 * u, 62 * u, 1 * u, "#D0C8E0", "#4A3A6A", 0.4 * u))
    out.append(circle(px, g - 24 * u, 9 * u, cv.rad([(0, "#FFB3DA"), (1, "#D63A8C")], 0.4, 0.35), "#5A1A3A", 0.6 * u))
    out.append(circle(px, g - 56 * u, 7 * u, cv.rad([(0, "#FFB3DA"), (1, "#D63A8C")], 0.4, 0.35), "#5A1A3A", 0.6 * u))
    out.append(circle(px, g - 72 * u, 3 * u, "#E85AA8", "#5A1A3A", 0.4 * u))
    out.append(line(px, g - 75 * u, px, g - 90 * u, "#D0C8E0", 0.9 * u))
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#4A2A6A"), (1, "#1E0F33")])))
    out.append(rect(0, g + 2 * u, w, 1 * u, 0, "#FF9A7A", opacity=0.6))
    return "".join(out)


def rome(cv, w, h):
    u = h / 100
    g = h * 0.82
    out = [_sky(cv, w, h, "#F6C97A", "#FFF0D0")]
    # Dome far behind.
    dx = w * 0.13
    out.append(path(f"M{dx - 12 * u},{g - 20 * u} A{12 * u},{13 * u} 0 0 1 {dx + 12 * u},{g - 20 * u} Z", "#D9B98A", "#A08060", 0.5 * u))
    out.append(rect(dx - 14 * u, g - 20 * u, 28 * u, 20 * u, 0, "#D9B98A"))
    out.append(line(dx, g - 33 * u, dx, g - 39 * u, "#A08060", 1 * u))
    # Colosseum: three tiers of arches, the top broken down on the right.
    cx0, cw_ = w * 0.52, 36 * u
    base = g
    tiers = 3
    th = 13 * u
    wall = [(cx0 - cw_, base), (cx0 - cw_, base - tiers * th - 6 * u), (cx0 + cw_ * 0.25, base - tiers * th - 6 * u),
            (cx0 + cw_ * 0.55, base - tiers * th + 4 * u), (cx0 + cw_ * 0.8, base - 2 * th + 2 * u), (cx0 + cw_, base - 2 * th), (cx0 + cw_, base)]
    out.append(poly(wall, "#E1B777", "#8A6236", 0.7 * u))
    n = 9
    aw = 2 * cw_ / n
    for t in range(tiers):
        y1 = base - t * th
        for k in range(n):
            ax = cx0 - cw_ + aw * k + aw * 0.2
            if t == 2 and k > 5:
                continue
            out.append(path(f"M{ax},{y1 - 1 * u} L{ax},{y1 - th * 0.55} A{aw * 0.3},{aw * 0.3} 0 0 1 {ax + aw * 0.6},{y1 - th * 0.55} L{ax + aw * 0.6},{y1 - 1 * u} Z",
                            "#7A4E26"))
        out.append(line(cx0 - cw_, y1 - th, cx0 + cw_ * (0.55 if t == 2 else 1), y1 - th, "#8A6236", 0.6 * u))
    # Cypresses.
    for tx, hh in ((0.84, 30), (0.9, 38), (0.96, 26)):
        x = w * tx
        out.append(path(f"M{x},{g - hh * u} C{x + 5 * u},{g - hh * 0.6 * u} {x + 4 * u},{g} {x},{g} C{x - 4 * u},{g} {x - 5 * u},{g - hh * 0.6 * u} {x},{g - hh * u} Z",
                        "#2E6B3A", "#1A4022", 0.4 * u))
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#C9A06A"), (1, "#9A7444")])))
    return "".join(out)


def canyon(cv, w, h):
    u = h / 100
    out = [_sky(cv, w, h * 0.5, "#FFB46A", "#FFE6B8")]
    out.append(circle(w * 0.5, h * 0.32, 10 * u, "#FFF3C0", opacity=0.9))
    layers = [("#B77FA0", 0.36), ("#C8634A", 0.46), ("#D9823F", 0.58), ("#A8452E", 0.72)]
    for i, (col, top) in enumerate(layers):
        y = h * top
        k = 5 + i
        pts = [(0, h)]
        x = 0
        while x <= w + 1:
            k = (k * 29 + 7) % 53
            step = w * (0.08 + (k % 7) * 0.015)
            hh = (k % 4) * 3 * u
            pts += [(x, y - hh), (x + step * 0.7, y - hh)]
            x += step
        pts += [(w, h)]
        out.append(poly(pts, col, dark(col, 0.3), 0.5 * u))
        for s in range(1, 4):
            out.append(line(0, y + s * 3.5 * u, w, y + s * 3.5 * u, dark(col, 0.2), 0.6 * u, 0.5))
    out.append(path(f"M{w * 0.3},{h} C{w * 0.38},{h * 0.9} {w * 0.6},{h * 0.92} {w * 0.52},{h * 0.82} "
                    f"C{w * 0.5},{h * 0.8} {w * 0.56},{h * 0.79} {w * 0.6},{h * 0.78}", None, "#3FA0C8", 3 * u))
    return "".join(out)


def dublin(cv, w, h):
    u = h / 100
    g = h * 0.62
    out = [_sky(cv, w, h, "#9CC8E8", "#E8F4FF")]
    out.append(ellipse(w * 0.75, h * 0.16, 14 * u, 5 * u, "white", opacity=0.9))
    # Georgian terrace with coloured doors.
    cols = ["#D7261E", "#2E7D32", "#1565C0", "#F9A825", "#6A1B9A", "#00897B"]
    n = 6
    bw = w / n
    for i in range(n):
        x0 = i * bw
        hh = (30 + (i % 2) * 5) * u
        out.append(rect(x0, g - hh, bw + 0.5, hh, 0, "#B5654A" if i % 2 else "#A85A40", "#6A3422", 0.4 * u))
        for r in range(2):
            for q in range(2):
                out.append(rect(x0 + bw * (0.2 + 0.38 * q), g - hh + (5 + r * 9) * u, bw * 0.22, 6 * u, 0.3 * u, "#E8F0F8", "#FFFFFF", 0.4 * u))
        out.append(path(f"M{x0 + bw * 0.35},{g} L{x0 + bw * 0.35},{g - 9 * u} A{bw * 0.15},{bw * 0.15} 0 0 1 {x0 + bw * 0.65},{g - 9 * u} L{x0 + bw * 0.65},{g} Z",
                        cols[i], "#FFFFFF", 0.6 * u))
    # The river and the Ha'penny Bridge.
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#3C7A8C"), (1, "#1F4A5A")])))
    b0, b1 = w * 0.08, w * 0.92
    top = g + 4 * u
    out.append(path(f"M{b0},{g + 14 * u} Q{w / 2},{top - 12 * u} {b1},{g + 14 * u}", None, "#F4F4F0", 2.2 * u))
    out.append(path(f"M{b0},{g + 18 * u} Q{w / 2},{top - 4 * u} {b1},{g + 18 * u}", None, "#F4F4F0", 1.4 * u))
    for i in range(1, 14):
        t = i / 14
        x = b0 + (b1 - b0) * t
        y1 = (1 - t) ** 2 * (g + 14 * u) + 2 * (1 - t) * t * (top - 12 * u) + t * t * (g + 14 * u)
        y2 = (1 - t) ** 2 * (g + 18 * u) + 2 * (1 - t) * t * (top - 4 * u) + t * t * (g + 18 * u)
        out.append(line(x, y1, x, y2, "#F4F4F0", 0.6 * u))
    out.append(path(f"M{b0},{g + 18 * u} Q{w / 2},{g + 34 * u} {b1},{g + 18 * u}", None, "#FFFFFF", 0.8 * u, 0.35))
    out.append(shamrock(w * 0.1, h * 0.16, 5 * u))
    return "".join(out)


def shamrock(cx, cy, s):
    out = []
    for a in (-90, 30, 150):
        r = math.radians(a)
        out.append(circle(cx + s * 0.55 * math.cos(r), cy + s * 0.55 * math.sin(r), s * 0.55, "#2E9A45", "#1A5A28", s * 0.08))
    out.append(line(cx, cy, cx + s * 0.3, cy + s * 1.4, "#1A5A28", s * 0.18))
    return "".join(out)


def madagascar(cv, w, h):
    u = h / 100
    g = h * 0.8
    out = [_sky(cv, w, h, "#FF8A3D", "#FFE08A")]
    out.append(circle(w * 0.5, g - 10 * u, 16 * u, "#FFF2B0", opacity=0.9))
    out.append(rect(0, g, w, h - g, 0, cv.lin([(0, "#C2561A"), (1, "#7A3010")])))
    out.append(poly([(w * 0.44, g), (w * 0.56, g), (w * 0.75, h), (w * 0.25, h)], "#E0874A", opacity=0.8))
    # Baobab avenue: thick bottle trunks with tiny crowns.
    for tx, s in ((0.08, 0.9), (0.24, 1.15), (0.38, 0.75), (0.62, 0.75), (0.76, 1.15), (0.92, 0.9)):
        x = w * tx
        hh = 52 * u * s
        tw = 6.5 * u * s
        out.append(path(f"M{x - tw},{g + 2 * u} C{x - tw * 1.2},{g - hh * 0.4} {x - tw * 0.5},{g - hh * 0.8} {x - tw * 0.45},{g - hh} "
                        f"L{x + tw * 0.45},{g - hh} C{x + tw * 0.5},{g - hh * 0.8} {x + tw * 1.2},{g - hh * 0.4} {x + tw},{g + 2 * u} Z",
                        "#5A3A2A", "#2A1A10", 0.5 * u))
        for a in (-150, -110, -70, -30):
            r = math.radians(a)
            ex, ey = x + 11 * u * s * math.cos(r), g - hh + 7 * u * s * math.sin(r)
            out.append(line(x, g - hh, ex, ey, "#4A2E20", 1.6 * u * s))
            out.append(ellipse(ex, ey - 1 * u, 4 * u * s, 2.4 * u * s, "#3E6B2A", "#22401A", 0.3 * u))
    return "".join(out)


_SCENES = [vegas, swiss, montreal, maldives, sydney, shanghai, rome, canyon, dublin, madagascar]


def scene(cv, index, w, h):
    """Scene of city index 1..10 in a w x h box."""
    return _SCENES[index - 1](cv, w, h)
