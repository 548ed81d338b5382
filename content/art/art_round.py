"""Pictures only the round shows: the GameLayer sheet, loaded when a round starts."""
from kit import (Canvas, ball, button, c, card_glyph, cash, circle, coin, dark, dauber_mark,
                 ellipse, g_arrow, g_cross, g_gear, g_home, g_minus, g_plus, group, light, line,
                 lock, panel, path, person, plate, poly, puzzle_icon, rays, rect, round_button,
                 star, star_pts, text, video_icon, xp_icon, bolt, clock_icon, g_check)

S = "GameLayer"
LETTERS = "BINGO"


def col(k):
    return c("col_" + LETTERS[k])


def card():
    out = []
    w, h = 200, 260
    cv = Canvas(w, h)
    cv.add(rect(2, 5, w - 4, h - 6, 16, "#000000", opacity=0.35))
    cv.add(rect(2, 2, w - 4, h - 6, 16, cv.lin([(0, c("navy_light")), (1, c("navy"))]), "ink", 1.6))
    # Column heads over the five columns (centres 38 points apart).
    for k in range(5):
        x = 24 + 38 * k
        cv.add(rect(x - 17, 8, 34, 28, 8, cv.lin([(0, light(col(k), 0.25)), (1, dark(col(k), 0.15))]), "ink", 1.2))
        cv.add(text(x, 22, LETTERS[k], 19, "white", "ink", 2.6))
    # The 5 x 5 grid: cells centred at x 24 + 38c, y 58 + 38r from the top.
    cv.add(rect(4, 38, 192, 192, 6, c("cream_dark"), "ink", 1.2))
    for r in range(5):
        for k in range(5):
            x, y = 24 + 38 * k, 58 + 38 * r
            cv.add(rect(x - 17.5, y - 17.5, 35, 35, 5, "#FFFFFF" if (r + k) % 2 == 0 else c("cream"),
                        dark("cream_dark", 0.1), 0.8))
    cv.add(poly(star_pts(100, 134, 15, 0.5), c("gold"), "ink", 1))
    cv.add(text(100, 149, "FREE", 6, "ink"))
    # Strip for the card number and the bingo button.
    cv.add(rect(6, 233, 188, 22, 10, c("ink"), opacity=0.35))
    out.append(cv.pic("CardLayer_BingoBk.png", S))

    cv = Canvas(28, 10)
    cv.add(text(14, 5, "CARD", 8, "white", "ink", 1.2))
    out.append(cv.pic("CardLayer_CardWord.png", S))
    for n in range(1, 5):
        cv = Canvas(14, 14)
        cv.add(circle(7, 7, 6.3, c("gold"), "ink", 1))
        cv.add(text(7, 7, str(n), 9, "ink"))
        out.append(cv.pic(f"CardLayer_CardNum_{n}.png", S))

    cv = Canvas(92, 26)
    button(cv, 1, 1, 90, 24, "red", "BINGO!", 12.5, r=10)
    out.append(cv.pic("CardLayer_BingoButton.png", S))
    cv = Canvas(136, 60)
    button(cv, 2, 2, 132, 56, "red", "BINGO!", 25, r=24)
    out.append(cv.pic("CardLayer_SingleButton.png", S))

    cv = Canvas(36, 36)
    cv.add(dauber_mark(18, 18, 16.5, "red", 0.92))
    out.append(cv.pic("CardLayer_daubedIcon.png", S))

    cv = Canvas(200, 120)
    cv.add(rays(cv, 100, 60, 98, 16, "#FFF3B0", 0.6))
    cv.add(poly(star_pts(100, 60, 58, 0.82, 18), c("gold"), "ink", 2))
    cv.add(text(100, 58, "BINGO!", 34, "white", "red_dark", 6))
    cv.add(poly(star_pts(40, 28, 10), "white", "ink", 1), poly(star_pts(162, 92, 9), "white", "ink", 1))
    out.append(cv.pic("CardLayer_GoodBingo.png", S))

    cv = Canvas(190, 86)
    jag = [(6, 20), (30, 8), (60, 16), (95, 4), (128, 14), (160, 6), (184, 22), (178, 50), (186, 72), (150, 80),
           (118, 70), (90, 82), (58, 72), (28, 80), (4, 64), (12, 44)]
    cv.add(poly(jag, c("grey_dark"), "ink", 2))
    cv.add(text(95, 34, "BAD", 22, "white", "ink", 4))
    cv.add(text(95, 58, "BINGO", 22, "white", "ink", 4))
    cv.add(g_cross(24, 44, 8, c("red")), g_cross(166, 44, 8, c("red")))
    out.append(cv.pic("CardLayer_BadBingo.png", S))
    return out


def buttons():
    out = []
    cv = Canvas(40, 40)
    round_button(cv, 20, 19, 17, "blue", g_home)
    out.append(cv.pic("GameLayer_HomeButton.png", S))
    cv = Canvas(40, 40)
    round_button(cv, 20, 19, 17, "teal", g_gear)
    out.append(cv.pic("GameLayer_SetButton.png", S))
    return out


def called_numbers():
    out = []
    cv = Canvas(216, 46)
    cv.add(rect(1, 3, 214, 40, 20, "#000000", opacity=0.3))
    cv.add(rect(1, 1, 214, 40, 20, cv.lin([(0, c("navy_light")), (1, c("navy"))]), "ink", 1.4))
    cv.add(rect(3, 3, 34, 36, 17, c("gold"), opacity=0.35))
    out.append(cv.pic("NewNums_Bk.png", S))
    for k in range(5):
        cv = Canvas(50, 50)
        # Face centre sits below the middle, where the caller writes the number.
        cv.add(circle(25, 26.5, 23, dark(col(k), 0.5)))
        cv.add(circle(25, 25, 23, cv.rad([(0, light(col(k), 0.45)), (0.65, col(k)), (1, dark(col(k), 0.3))], 0.4, 0.3, 0.75),
                      "ink", 1.2))
        cv.add(circle(25, 31, 13, "white", dark(col(k), 0.3), 1))
        cv.add(text(25, 11.5, LETTERS[k], 10, "white", "ink", 1.8))
        cv.add(ellipse(16, 14, 5, 2.5, "#FFFFFF", opacity=0.55))
        out.append(cv.pic(f"NewNums_{LETTERS[k]}.png", S))

    # The board of all 75 numbers: columns 14 points apart, rows 7.5.
    w, h = 76, 132
    cv = Canvas(w, h)
    cv.add(rect(1, 1, w - 2, h - 2, 8, cv.lin([(0, c("cream")), (1, c("cream_dark"))]), "ink", 1.4))
    for k in range(5):
        x = w / 2 - 28 + 14 * k
        cv.add(rect(x - 6.5, 15, 13, 113, 3, col(k), opacity=0.12))
        cv.add(circle(x, 8, 5.5, col(k), "ink", 0.6))
        cv.add(text(x, 8, LETTERS[k], 6.5, "white"))
    out.append(cv.pic("AppearedNum_Bk.png", S))
    for k in range(5):
        cv = Canvas(13, 8)
        cv.add(rect(0.5, 0.5, 12, 7, 3.5, light(col(k), 0.2), dark(col(k), 0.35), 0.6))
        out.append(cv.pic(f"AppearedNum_{LETTERS[k]}.png", S))

    def grid_glyph(x, y, s):
        return "".join(rect(x - s + i * s * 0.7, y - s + j * s * 0.7, s * 0.55, s * 0.55, 0.6, "white", "ink", 0.4)
                       for i in range(3) for j in range(3))
    cv = Canvas(62, 26)
    button(cv, 1, 1, 60, 24, "purple", "BOARD", 8.5, icon=grid_glyph)
    out.append(cv.pic("AppearedNum_AllButton.png", S))
    cv = Canvas(62, 26)
    button(cv, 1, 1, 60, 24, "grey_dark", "CLOSE", 8.5, icon=lambda x, y, s: g_cross(x, y, s))
    out.append(cv.pic("AppearedNum_CloseButton.png", S))
    return out


def patterns():
    out = []
    w, h = 114, 126
    cv = Canvas(w, h)
    panel(cv, 1, 1, w - 2, h - 2, 12, "cream", "navy", 4, 20)
    cv.add(text(w / 2, 14, "WINNING LINES", 7.5, "white", "ink", 1.4))
    out.append(cv.pic("WinPatternLayer_Bk.png", S))

    def grid(name, step, size, dot):
        cv = Canvas(size, size)
        cv.add(rect(0.5, 0.5, size - 1, size - 1, size * 0.16, c("navy"), "ink", 0.8))
        for r in range(5):
            for k in range(5):
                cv.add(circle(size / 2 + (k - 2) * step, size / 2 + (r - 2) * step, dot, "#FFFFFF", opacity=0.22))
        return cv.pic(name, S)
    out.append(grid("WinPatternLayer_NodeBk.png", 8, 46, 2.8))
    out.append(grid("WinPatternNode_Bk.png", 5.25, 31, 1.8))
    for name, d in (("WinPatternLayer_NodePoint.png", 7), ("WinPatternNode_Point.png", 4.8)):
        cv = Canvas(d, d)
        cv.add(circle(d / 2, d / 2, d / 2 - 0.4, c("gold"), "ink", 0.5))
        out.append(cv.pic(name, S))

    # Round info panel: bingos left (top left), the cycling pattern (top right),
    # the ranking (middle) and the room's players and cards (bottom).
    w, h = 130, 184
    cv = Canvas(w, h)
    panel(cv, 1, 1, w - 2, h - 2, 12, "navy_light", "navy", 4)
    cv.add(text(34, 36, "LEFT", 7, "white", "ink", 1.2))
    cv.add(rect(11, 54, 66, 82, 6, c("ink"), opacity=0.45))
    cv.add(text(44, 47, "RANKING", 6.5, "gold", "ink", 1.1))
    cv.add(person(72, 147, 6))
    cv.add(card_glyph(72, 167, 5.5))
    cv.add(rect(80, 139, 40, 16, 8, c("ink"), opacity=0.4), rect(80, 159, 40, 16, 8, c("ink"), opacity=0.4))
    out.append(cv.pic("GameInfo_Bk.png", S))
    cv = Canvas(32, 32)
    cv.add(circle(16, 16, 14.5, c("grey_dark"), "ink", 1.3))
    cv.add(circle(16, 16, 11, None, c("grey"), 1.2))
    out.append(cv.pic("GameInfo_LeftBingo_Bg_Gray.png", S))
    cv = Canvas(36, 36)
    cv.add(poly(star_pts(18, 18, 17, 0.78, 10), c("orange"), "ink", 1.3))
    cv.add(circle(18, 18, 11, c("red"), "ink", 1))
    out.append(cv.pic("GameInfo_LeftBingo_Bg_Oran.png", S))
    cv = Canvas(32, 38)
    cv.add(rect(1, 1, 30, 36, 4, "#000000", opacity=0.45))
    cv.add(group([rect(-16, -5, 32, 10, 2, c("gold"), "ink", 0.8), text(0, 0, "BINGO", 6.5, "ink")], "translate(16,19) rotate(-30)"))
    out.append(cv.pic("GameInfo_WinPattern_BingoMask.png", S))
    return out


def previews():
    out = []
    cv = Canvas(78, 68)
    panel(cv, 1, 1, 76, 66, 10, "navy_light", "navy", 3)
    out.append(cv.pic("PreviewCard_Bk.png", S))
    # Mini card: grid cells 5.25 apart, centred a quarter point right of and above the middle.
    w, h = 30, 36
    cv = Canvas(w, h)
    cv.add(rect(0.5, 0.5, w - 1, h - 1, 3, c("cream"), "ink", 0.8))
    for k in range(5):
        cv.add(rect(2.1 + k * 5.25, 1.3, 4.8, 3.6, 1, col(k)))
    for r in range(5):
        for k in range(5):
            x, y = 15 + 0.25 - 10.5 + k * 5.25, 18 - 0.25 - 10.5 + r * 5.25
            cv.add(rect(x - 2.3, y - 2.3, 4.6, 4.6, 0.8, "#FFFFFF", c("cream_dark"), 0.4))
    out.append(cv.pic("PreviewCard_Card.png", S))
    cv = Canvas(5, 5)
    cv.add(circle(2.5, 2.5, 2.2, c("red"), dark("red", 0.4), 0.4))
    out.append(cv.pic("PreviewCard_Point.png", S))
    # The second page of a three-card round holds card 3 alone.
    for n, label in ((1, "CARDS 1-2"), (2, "CARDS 3-4"), (3, "CARD 3")):
        cv = Canvas(64, 18)
        plate(cv, 1, 1, 62, 16, "purple", 8)
        cv.add(text(27, 9, label, 6.5, "white", "ink", 1))
        cv.add(g_arrow(55, 9, 3.5, "white", left=False))
        out.append(cv.pic(f"PreviewCard_Button_{n}.png", S))
    return out


def meter():
    out = []
    w, h = 150, 62
    cv = Canvas(w, h)
    cv.add(rect(2, 4, w - 4, h - 6, 14, "#000000", opacity=0.3))
    cv.add(rect(2, 2, w - 4, h - 6, 14, cv.lin([(0, c("purple")), (1, c("purple_dark"))]), "ink", 1.5))
    cv.add(rect(6, 5, w - 12, 8, 4, "#FFFFFF", opacity=0.15))
    out.append(cv.pic("GenPowerUp_Bk.png", S))
    cv = Canvas(36, 36)
    cv.add(circle(18, 18, 16.5, cv.rad([(0, c("navy_light")), (1, c("ink"))]), c("gold"), 1.6))
    out.append(cv.pic("GenPowerUp_PUBk.png", S))
    cv = Canvas(84, 13)
    cv.add(rect(0.5, 0.5, 83, 12, 6, c("ink"), "ink", 0.8))
    out.append(cv.pic("GenPowerUp_PreBk.png", S))
    cv = Canvas(80, 9)
    cv.add(rect(0, 0, 80, 9, 4.5, cv.lin([(0, c("gold")), (1, c("green"))], 0, 0, 1, 0)))
    cv.add(rect(2, 1, 76, 3, 1.5, "#FFFFFF", opacity=0.4))
    out.append(cv.pic("GenPowerUp_Pre.png", S))
    cv = Canvas(80, 9)
    cv.add(rect(0, 0, 80, 9, 4.5, c("blue")))
    cv.add(path(" ".join(f"M{x},9 l6,-9 h3 l-6,9 Z" for x in range(-6, 84, 8)), "#FFFFFF", opacity=0.3))
    out.append(cv.pic("GenPowerUp_CDPre.png", S))
    cv = Canvas(84, 13)
    cv.add(rect(0.5, 0.5, 83, 12, 6, None, c("gold"), 1.2))
    cv.add(line(29, 2, 29, 11, "white", 0.8, 0.6), line(56, 2, 56, 11, "white", 0.8, 0.6))
    cv.add(rect(4, 2, 76, 3, 1.5, "#FFFFFF", opacity=0.2))
    out.append(cv.pic("GenPowerUp_PreFront.png", S))
    cv = Canvas(12, 16)
    cv.add(poly(star_pts(6, 8, 6, 0.4, 4), "#FFFFFF", c("gold"), 0.8))
    out.append(cv.pic("GenPowerUp_Pointer.png", S))
    for name, colr, pressed in (("GenPowerUp_ButtonUp.png", "green", False), ("GenPowerUp_ButtonDown.png", "grey_dark", True)):
        cv = Canvas(52, 24)
        button(cv, 1, 1, 50, 22, colr, None, r=9, pressed=pressed)
        out.append(cv.pic(name, S))
    cv = Canvas(52, 24)
    cv.add(rect(1, 1, 50, 22, 9, c("ink"), opacity=0.6))
    cv.add(clock_icon(9, 12, 5, "white"))
    out.append(cv.pic("GenPowerUp_CDButton.png", S))
    cv = Canvas(32, 26)
    button(cv, 1, 1, 30, 24, "orange", None, r=8)
    cv.add(circle(26, 6, 5, c("green"), "ink", 0.8), g_plus(26, 6, 3))
    out.append(cv.pic("GenPowerUp_BuyButton.png", S))
    return out


def purchase():
    out = []
    w, h = 340, 200
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 18, "cream", "navy", 6, 28)
    cv.add(text(w / 2, 19, "BUY CARDS", 13, "white", "ink", 2.2))
    cv.add(rect(12, 148, w - 24, 44, 12, c("navy"), opacity=0.2))
    cv.add(text(w / 2, 144, "BET", 7, c("navy")))
    out.append(cv.pic("BuyCardLayer_Bk.png", S))
    for k in range(1, 5):
        cv = Canvas(64, 80)
        cv.add(rect(2, 4, 60, 74, 10, "#000000", opacity=0.3))
        cv.add(rect(2, 2, 60, 74, 10, cv.lin([(0, c("navy_light")), (1, c("navy"))]), "ink", 1.3))
        for j in range(k):
            x = 32 + (j - (k - 1) / 2) * 9
            cv.add(group([rect(-10, -13, 20, 26, 3, c("cream"), "ink", 0.8),
                          rect(-10, -13, 20, 5, 2, c("red")),
                          ] + [rect(-8 + i * 5.5, -6 + q * 5.5, 4, 4, 0.8, c("cream_dark")) for i in range(3) for q in range(3)],
                         f"translate({x},{30}) rotate({(j - (k - 1) / 2) * 8})"))
        cv.add(text(32, 62, f"{k} CARD" + ("S" if k > 1 else ""), 9, "white", "ink", 1.5))
        out.append(cv.pic(f"BuyCardLayer_Card_{k}.png", S))
    cv = Canvas(62, 22)
    plate(cv, 1, 1, 60, 20, "green", 10)
    cv.add(cash(49, 11, 6))
    out.append(cv.pic("BuyCardLayer_CashBk.png", S))
    cv = Canvas(22, 28)
    cv.add(lock(11, 16, 10))
    out.append(cv.pic("BuyCardLayer_ProgressLock.png", S))
    cv = Canvas(190, 20)
    plate(cv, 1, 1, 188, 18, "ink", 9, 0.85)
    out.append(cv.pic("BuyCardLayer_TipBk.png", S))
    # Bet gauge: five bars rising in height, one picture per bar, all drawn in place.
    bars = [(16, 15, 5), (35, 17, 8.5), (58, 20, 12), (83, 22, 15), (109, 24, 18)]
    cols = ["green", "gold", "orange", "red", "purple"]
    for j, (x, bw, bh) in enumerate(bars):
        cv = Canvas(124, 18)
        cv.add(rect(x - bw / 2, 18 - bh, bw, bh, 2.5, cv.lin([(0, light(cols[j], 0.25)), (1, dark(cols[j], 0.15))]), "ink", 0.9))
        out.append(cv.pic(f"BuyCardFactor_{j + 1}.png", S))
        cv = Canvas(80, 20)
        plate(cv, 1, 1, 78, 18, cols[j], 9)
        cv.add(text(40, 10, f"BET x{j + 1}", 10, "white", "ink", 1.6))
        out.append(cv.pic(f"BuyCardFactor_{j + 1}_title.png", S))
    cv = Canvas(32, 32)
    round_button(cv, 16, 15, 13, "green", g_plus)
    out.append(cv.pic("BuyCardFactor_add.png", S))
    cv = Canvas(32, 32)
    round_button(cv, 16, 15, 13, "red", g_minus)
    out.append(cv.pic("BuyCardFactor_reduce.png", S))
    return out


def rewards():
    out = []
    cv = Canvas(240, 58)
    cv.add(path("M6,18 L28,18 L28,50 L14,50 L20,34 Z", c("red_dark"), "ink", 1.2))
    cv.add(path("M234,18 L212,18 L212,50 L226,50 L220,34 Z", c("red_dark"), "ink", 1.2))
    cv.add(rect(22, 6, 196, 40, 10, cv.lin([(0, light("red", 0.2)), (1, dark("red", 0.15))]), "ink", 1.6))
    cv.add(rect(28, 9, 184, 10, 5, "#FFFFFF", opacity=0.2))
    out.append(cv.pic("UIRewards_Bk.png", S))
    cv = Canvas(320, 4)
    cv.add(rect(0, 1, 320, 2, 1, cv.lin([(0, "#FFFFFF", 0), (0.5, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)], 0, 0, 1, 0)))
    out.append(cv.pic("UIRewards_Line.png", S))
    for name, draw in (("UIRewards_Xp.png", lambda: xp_icon(17, 17, 14)), ("UIRewards_Coin.png", lambda: coin(17, 17, 13)),
                       ("UIRewards_Cash.png", lambda: cash(17, 17, 12.5)), ("UIRewards_Collect.png", lambda: puzzle_icon(17, 17, 14))):
        cv = Canvas(34, 34)
        cv.add(draw())
        out.append(cv.pic(name, S))
    cv = Canvas(122, 44)
    plate(cv, 1, 1, 120, 42, "navy", 14)
    cv.add(rect(6, 6, 56, 32, 10, c("ink"), opacity=0.4))
    out.append(cv.pic("UIRewards_NumBk.png", S))
    cv = Canvas(36, 36)
    cv.add(ball(cv, 18, 18, 16, col(0), "B"))
    out.append(cv.pic("UIRewards_Bingo.png", S))
    cv = Canvas(124, 40)
    button(cv, 2, 2, 120, 36, "green", "CONTINUE", 13)
    out.append(cv.pic("UIRewards_Continue.png", S))
    cv = Canvas(124, 40)
    button(cv, 2, 2, 120, 36, "purple", "BONUS", 13, icon=lambda x, y, s: video_icon(x, y, s, "red"))
    out.append(cv.pic("collect2.png", S))

    # New pieces after a round.
    w, h = 380, 310
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "navy_light", "navy", 6)
    cv.add(text(w / 2, 18, "NEW PIECES!", 14, "gold", "ink", 2.6))
    out.append(cv.pic("HaveNewCollect_Bk.png", S))
    cv = Canvas(340, 64)
    cv.add(rect(0, 0, 340, 64, 16, cv.lin([(0, "#0B1230", 0.2), (0.5, "#0B1230", 0.75), (1, "#0B1230", 0.2)], 0, 0, 1, 0)))
    out.append(cv.pic("HaveNewCollect_CBk.png", S))
    cv = Canvas(134, 40)
    button(cv, 2, 2, 130, 36, "orange", "CONTINUE", 13)
    out.append(cv.pic("HaveNewCollect_Continue.png", S))
    cv = Canvas(96, 96)
    cv.add(rays(cv, 48, 48, 47, 14, "#FFF3B0", 0.8))
    out.append(cv.pic("HaveNewCollect_Light.png", S))

    # Leave-the-round confirmation.
    w, h = 320, 220
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "red_dark", 6, 44)
    out.append(cv.pic("AttentionLayer_Bk.png", S))
    # The word panel stands centred at (0.5, 0.518) of the dialog and its three lines of text
    # at (0.5, 0.6), higher: the panel is drawn in the upper part of a taller canvas, so it
    # frames the lines from just under the title band to just below the last one.
    cv = Canvas(290, 106)
    cv.add(rect(1, 0.5, 288, 77, 12, "#FFFFFF", c("cream_dark"), 1.2, 0.85))
    out.append(cv.pic("AttentionLayer_WordBk.png", S))
    for name, colr in (("AttentionLayer_Leave.png", "red"), ("AttentionLayer_Cancel.png", "green")):
        cv = Canvas(124, 40)
        button(cv, 2, 2, 120, 36, colr, None)
        out.append(cv.pic(name, S))
    return out


def pictures():
    return card() + buttons() + called_numbers() + patterns() + previews() + meter() + purchase() + rewards()
