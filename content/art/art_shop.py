"""Shop, power-up store, power-up icons and help: the ShopAndPowerUp launch sheet (the
store can be opened from home and from the round's meter)."""
import json
import os

from kit import (Canvas, P, alarm_icon, bolt, button, c, card_glyph, cash, circle, coin, dark,
                 dauber_mark, ellipse, group, light, line, panel, path, plate, poly, rect,
                 round_button, star, star_pts, text, video_icon, xp_icon, puzzle_icon, g_cross,
                 rays)

S = "ShopAndPowerUp"


def power_ups():
    """The power-up rows the game's catalogue holds: their keys and icon names."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "power_ups.json"), encoding="utf-8") as f:
        return json.load(f)["powerUps"]


def _icon(name, draw, w=52, h=52):
    cv = Canvas(w, h)
    draw(cv, w / 2, h / 2)
    return cv.pic(name, S)


def _blots(cv, cx, cy, n, col):
    spots = {1: [(0, 0, 15)], 2: [(-7, 5, 12), (8, -5, 12)], 3: [(-9, 7, 10), (9, 7, 10), (0, -8, 10)]}[n]
    for dx, dy, r in spots:
        cv.add(dauber_mark(cx + dx, cy + dy, r, col))
    cv.add(circle(cx + 14, cy + 14, 9, "white", "ink", 1.4))
    cv.add(text(cx + 14, cy + 14, str(n), 12, "ink"))


def power_icons():
    """One icon per row of power_ups.json, in its order; a key without a drawing stops the build."""
    def wild(cv, x, y):
        cols = ["red", "orange", "gold", "green", "blue", "purple"]
        for i, col in enumerate(cols):
            a0, a1 = i * 60, (i + 1) * 60
            import math
            r = 22
            cv.add(path(f"M{x},{y} L{x + r * math.cos(math.radians(a0)):.2f},{y + r * math.sin(math.radians(a0)):.2f} "
                        f"A{r},{r} 0 0 1 {x + r * math.cos(math.radians(a1)):.2f},{y + r * math.sin(math.radians(a1)):.2f} Z", c(col)))
        cv.add(circle(x, y, 22, None, "ink", 1.6))
        cv.add(poly(star_pts(x, y, 15, 0.5), "white", "ink", 1.4))
        cv.add(text(x, y + 1, "W", 11, "ink"))

    def instant(cv, x, y):
        cv.add(poly(star_pts(x, y, 23, 0.78, 12), c("gold"), "ink", 1.4))
        cv.add(circle(x, y, 15, c("red"), "ink", 1.2))
        cv.add(bolt(x, y, 11, "gold"))

    def doubled(cv, x, y):
        cv.add(coin(x - 7, y + 2, 15), coin(x + 7, y - 3, 15))
        cv.add(rect(x - 4, y + 4, 28, 17, 8, c("red"), "ink", 1.3))
        cv.add(text(x + 10, y + 12.5, "x2", 12, "white", "ink", 1.6))

    def charger(cv, x, y):
        cv.add(rect(x - 12, y - 17, 24, 38, 5, c("teal"), "ink", 1.6))
        cv.add(rect(x - 5, y - 21, 10, 5, 1.5, c("grey"), "ink", 1.2))
        cv.add(rect(x - 8, y - 2, 16, 19, 2, c("green")))
        cv.add(bolt(x, y + 1, 12, "gold"))

    drawings = {
        "PowerUpXp": lambda cv, x, y: cv.add(xp_icon(x, y, 21)),
        "PowerUpCoin": lambda cv, x, y: cv.add(coin(x - 6, y + 8, 13), coin(x + 7, y + 3, 13), coin(x, y - 7, 14)),
        "PowerUpGather": lambda cv, x, y: cv.add(puzzle_icon(x, y, 22)),
        "PowerUpCash": lambda cv, x, y: cv.add(cash(x, y, 19)),
        "PowerUpSinRandomDaub": lambda cv, x, y: _blots(cv, x - 3, y - 3, 1, "red"),
        "PowerUpDouRandomDaub": lambda cv, x, y: _blots(cv, x - 3, y - 3, 2, "blue"),
        "PowerUpTriRandomDaub": lambda cv, x, y: _blots(cv, x - 3, y - 3, 3, "purple"),
        "PowerUpWild": wild,
        "PowerUpInstantWin": instant,
        "PowerUpDoubleWin": doubled,
        "PowerUpSuperCharge": charger,
    }
    out = []
    for row in power_ups():
        if row["key"] not in drawings:
            raise SystemExit(f"art_shop: power-up {row['key']} in power_ups.json has no drawing")
        out.append(_icon(row["picture"], drawings[row["key"]]))
    return out


def tier(name, col, mark):
    """Backing frames by rarity: the colour and the number of corner gems both rise."""
    w = h = 70
    cv = Canvas(w, h)
    cv.add(rect(3, 5, 64, 64, 14, dark(col, 0.45)))
    cv.add(rect(3, 3, 64, 64, 14, cv.rad([(0, light(col, 0.45)), (1, dark(col, 0.1))], 0.5, 0.4, 0.7), "ink", 1.5))
    cv.add(rect(7, 7, 56, 56, 11, None, light(col, 0.5), 1.2, 0.8))
    for i in range(mark):
        cv.add(poly(star_pts(12 + i * 9, 61, 4), "white", "ink", 0.6))
    return cv.pic(name, S)


def shop():
    out = []
    # Shop background.
    w, h = 450, 300
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "navy", 6, 62)
    cv.add(text(92, 34, "SHOP", 24, "white", "ink", 3.5))
    cv.add(rect(10, 50, w - 20, 180, 10, "#FFFFFF", opacity=0.35))
    out.append(cv.pic("UIShop_Bk.png", S))

    # Pack backing.
    w, h = 124, 140
    cv = Canvas(w, h)
    cv.add(rect(2, 5, w - 4, h - 6, 14, "#000000", opacity=0.3))
    cv.add(rect(2, 2, w - 4, h - 6, 14, cv.lin([(0, c("navy_light")), (1, c("navy"))]), "ink", 1.5))
    cv.add(rect(8, 28, w - 16, 78, 10, "#FFFFFF", opacity=0.12))
    cv.add(rect(8, h - 32, w - 16, 22, 11, c("green"), "ink", 1.2))
    out.append(cv.pic("UIShop_BuyBk.png", S))

    for name, col, pressed in (("UIShop_ButtonUp.png", "orange", False), ("UIShop_ButtonDown.png", "grey_dark", True)):
        cv = Canvas(124, 40)
        button(cv, 2, 2, 120, 36, col, None, pressed=pressed)
        out.append(cv.pic(name, S))

    # Packs: the pile grows with the pack number.
    piles = [[(0, 0)], [(-8, 4), (8, 0)], [(-12, 6), (0, 0), (12, 6)], [(-14, 8), (-4, 0), (6, 8), (14, -2)],
             [(-16, 8), (-6, 0), (4, 8), (14, 0), (0, -10)], [(-18, 10), (-8, 2), (2, 10), (12, 2), (20, 10), (-2, -10)]]
    for k in range(6):
        cv = Canvas(100, 80)
        cv.add(rays(cv, 50, 42, 44, 12, "#FFF3B0", 0.35 if k > 2 else 0.2))
        for dx, dy in piles[k]:
            cv.add(coin(50 + dx, 46 + dy, 13 + k))
        out.append(cv.pic(f"UIShop_Coin_{k + 1}.png", S))
        cv = Canvas(100, 80)
        cv.add(rays(cv, 50, 42, 44, 12, "#D8FFD0", 0.35 if k > 2 else 0.2))
        for dx, dy in piles[k]:
            cv.add(cash(50 + dx, 46 + dy, 13 + k * 0.8))
        out.append(cv.pic(f"UIShop_Cash_{k + 1}.png", S))

    cv = Canvas(96, 46)
    button(cv, 2, 2, 92, 42, "purple", "FREE", 15, icon=lambda x, y, s: video_icon(x, y, s * 0.9, "red"))
    out.append(cv.pic("Shop_FreeAds.png", S))

    cv = Canvas(170, 38)
    plate(cv, 2, 3, 166, 32, "red", 12)
    cv.add(text(58, 19, "OFFER ENDS IN", 11, "white", "ink", 1.6))
    cv.add(rect(106, 8, 58, 22, 8, "ink", opacity=0.45))
    out.append(cv.pic("offerendsin.png", S))

    cv = Canvas(56, 56)
    cv.add(poly(star_pts(28, 28, 26, 0.8, 14), c("red"), "ink", 1.4))
    cv.add(text(28, 23, "200%", 11, "white", "ink", 1.5))
    cv.add(text(28, 35, "OFFER", 8.5, "gold", "ink", 1.2))
    out.append(cv.pic("200offer.png", S))

    cv = Canvas(36, 36)
    cv.add(alarm_icon(18, 19, 14))
    out.append(cv.pic("dp.png", S))

    for name, col in (("wite.png", "#FFFFFF"), ("black.png", "#10142A")):
        cv = Canvas(70, 130)
        cv.add(rect(0, 0, 70, 130, 12, cv.lin([(0, col, 0.95), (1, col, 0.75)], 0, 0, 1, 0)))
        out.append(cv.pic(name, S))
    return out


def store():
    out = []
    w, h = 410, 250
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "purple_dark", 6, 30)
    cv.add(text(w / 2, 20, "POWER-UPS", 14, "white", "ink", 2.4))
    cv.add(rect(10, 4, w - 20, 82, 10, c("purple_dark"), opacity=0.18))
    out.append(cv.pic("UIPowerUp_Bk.png", S))

    cv = Canvas(40, 40)
    round_button(cv, 20, 19, 16, "red", lambda x, y, s: g_cross(x, y, s * 0.95))
    out.append(cv.pic("UIPowerUp_Close.png", S))

    cv = Canvas(24, 24)
    cv.add(circle(12, 12, 10.5, c("red"), "ink", 1.4))
    out.append(cv.pic("UIPowerUp_NumBk.png", S))

    out += [tier("lan.png", c("blue"), 1), tier("cheng.png", c("orange"), 2), tier("zi.png", c("purple"), 3),
            tier("hong.png", c("red"), 4), tier("UIPowerUp_PuBk.png", c("grey_dark"), 0)]

    for name, col, usd in (("powerupStoreItemBk.png", "navy_light", False), ("powerupStoreItemBkUSD.png", "green_dark", True)):
        cv = Canvas(110, 132)
        cv.add(rect(2, 5, 106, 126, 14, "#000000", opacity=0.3))
        cv.add(rect(2, 2, 106, 126, 14, cv.lin([(0, light(col, 0.2)), (1, dark(col, 0.2))]), "ink", 1.5))
        cv.add(rect(8, 102, 94, 22, 11, "ink", opacity=0.45))
        if usd:
            cv.add(poly([(72, 2), (108, 2), (108, 38)], c("gold"), "ink", 1))
            cv.add(text(98, 13, "$", 11, "ink"))
        else:
            cv.add(coin(16, 113, 7))
        out.append(cv.pic(name, S))

    # Boxes 0..4 grow richer; box 5 is the daub alert clock (a "4" is written on it).
    for k in range(5):
        cv = Canvas(84, 72)
        col = ["blue", "green", "purple", "orange", "red"][k]
        bw = 46 + k * 6
        x0, y0 = 42 - bw / 2, 70 - 30 - k * 2
        if k >= 3:
            cv.add(rays(cv, 42, 36, 40, 12, "#FFF3B0", 0.4))
        cv.add(rect(x0, y0, bw, 30 + k * 2, 4, cv.lin([(0, light(col, 0.2)), (1, dark(col, 0.25))]), "ink", 1.4))
        cv.add(rect(x0 - 3, y0 - 10, bw + 6, 12, 3, light(col, 0.15), "ink", 1.4))
        cv.add(rect(40, y0 - 10, 4, 42 + k * 2, 0, c("gold"), "ink", 0.8))
        cv.add(path(f"M42,{y0 - 10} C30,{y0 - 26} 22,{y0 - 12} 42,{y0 - 10} C62,{y0 - 12} 54,{y0 - 26} 42,{y0 - 10} Z", c("gold"), "ink", 1.2))
        for i in range(k + 1):
            cv.add(poly(star_pts(x0 + 8 + i * 8, y0 + 10, 3.2), "white"))
        out.append(cv.pic(f"powerupStoreItem{k}.png", S))
    cv = Canvas(84, 72)
    cv.add(alarm_icon(42, 40, 28, "orange"))
    cv.add(text(60, 60, "H", 11, "white", "ink", 2))
    out.append(cv.pic("powerupStoreItem5.png", S))

    cv = Canvas(64, 28)
    plate(cv, 2, 2, 60, 24, "red", 10)
    cv.add(video_icon(17, 14, 8, "white"))
    cv.add(text(42, 14, "-20%", 9, "white", "ink", 1.2))
    out.append(cv.pic("WatchVideo1.png", S))

    w, h = 372, 256
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 18, "cream", "purple_dark", 6, 30)
    cv.add(text(w / 2, 20, "WHAT POWER-UPS DO", 13, "white", "ink", 2.2))
    out.append(cv.pic("WhatsPowersLayer_Bk.png", S))
    cv = Canvas(343, 46)
    cv.add(rect(1, 2, 341, 42, 10, "#FFFFFF", "cream_dark", 1.2, 0.9))
    cv.add(rect(1, 2, 58, 42, 10, c("navy_light"), opacity=0.25))
    out.append(cv.pic("WhatsPowersLayer_CellBK.png", S))
    return out


def pictures():
    return power_icons() + shop() + store()
