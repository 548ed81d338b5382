"""The game's icon for the desktop: the window, the menu entry and the package.

A bingo ball in front of a corner of a card with a fresh daub, on the dark rounded tile
of the game's plates. Drawn once on a 64-point canvas; tools/art/build.py renders it at
each size of the desktop's icon theme. Small sizes drop the card's numbers, which would
only blur.
"""
from kit import (Canvas, P, ball, c, circle, dark, dauber_mark, light, rect, shadow, star,
                 text)

NAME = "pelora-bingo"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
CANVAS = 64  # points


def svg(size):
    cv = Canvas(CANVAS, CANVAS)
    # The tile: navy with a lighter top, ink rim, the plates' soft highlight.
    cv.add(shadow(2, 3, 60, 59, 13, 1.5, 0.35))
    cv.add(rect(2, 2, 60, 59, 13, cv.lin([(0, light("navy", 0.25)), (1, dark("navy", 0.25))]), "ink", 2))
    cv.add(rect(5, 4, 54, 12, 8, "#FFFFFF", opacity=0.14))
    # A corner of a card, cream cells in the column colours' header strip.
    cv.add(rect(24, 10, 34, 38, 5, c("cream"), "ink", 1.5))
    for i, col in enumerate(("col_G", "col_O")):
        cv.add(rect(26 + i * 16, 12, 14, 7, 2, c(col)))
    for row in range(3):
        for col in range(2):
            x, y = 26 + col * 16, 21 + row * 9
            cv.add(rect(x, y, 14, 7.5, 1.5, c("white"), c("cream_dark"), 0.8))
            if size >= 48 and not (row == 1 and col == 1):
                cv.add(text(x + 7, y + 3.75, str(47 + row * 5 + col * 15), 5.5, "ink"))
    cv.add(dauber_mark(49, 33.75, 6, "red"))
    # The ball, in the B column's blue, its letter on top as on every ball in the game.
    cv.add(ball(cv, 20, 41, 16, c("col_B"), "B", "7" if size >= 32 else None, 8))
    cv.add(star(52, 52, 6))
    return cv.pic(NAME, "icons")


def pictures():
    """One picture per size, each rendered at its own pixel size."""
    out = []
    for s in SIZES:
        p = svg(s)
        p.name = f"hicolor/{s}x{s}/apps/{NAME}.png"
        p.px_w = p.px_h = s
        out.append(p)
    return out
