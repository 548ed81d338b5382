"""Pictures made from the city scenes: map buttons, dialog pictures and names, the
full-screen backgrounds and the jigsaw pieces of every city's collection."""
import os
import sys

from kit import (Canvas, Pic, c, circle, dark, group, light, path, rect, text)
import cities

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import jigsaw  # noqa: E402

# The jigsaw picture: 4 x 3 pieces of 58 x 59 points, the grid the collection screen
# lays its copy counters on.
PUZZLE_W, PUZZLE_H, PUZZLE_COLS, PUZZLE_ROWS = 232, 177, 4, 3
CUT = jigsaw.Cut(PUZZLE_W, PUZZLE_H, PUZZLE_COLS, PUZZLE_ROWS)


def puzzle_folder(name):
    """The folder of a city's pieces: its capital letters, in small letters."""
    return "".join(ch.lower() for ch in name if "A" <= ch <= "Z")


def map_button(i):
    w, h = 124, 104
    cv = Canvas(w, h)
    pw, ph = 116, 80
    x0, y0 = 4, 3
    clip = cv.clip(rect(x0 + 3, y0 + 3, pw - 6, ph - 6, 10))
    cv.add(rect(x0, y0 + 3, pw, ph, 13, "#000000", opacity=0.35))
    cv.add(rect(x0, y0, pw, ph, 13, "white", "ink", 1.5))
    cv.add(group([cities.scene(cv, i, pw, ph)], f"translate({x0 + 3},{y0 + 3}) scale({(pw - 6) / pw},{(ph - 6) / ph})", clip=clip))
    acc = cities.ACCENT[i - 1]
    # Name ribbon under the postcard.
    rw = 112
    cv.add(path(f"M{(w - rw) / 2},{ph - 4} h{rw} l-6,11 l6,11 h-{rw} l6,-11 Z",
                cv.lin([(0, light(acc, 0.25)), (1, dark(acc, 0.15))]), "ink", 1.2))
    name = cities.NAMES[i - 1]
    cv.add(text(w / 2, ph + 7, name, 11 if len(name) < 10 else 9.5, "white", "ink", 2))
    return cv.pic(cities.BUTTONS[i - 1], "MapLayer")


def city_picture(i):
    """citybg_%d: the city behind the city dialog's window. The picture is centred on the
    frame but the window is the frame's upper 140 points, so the scene fills the top
    and the strip below it stays hidden behind the frame."""
    w, h = 396, 174
    cv = Canvas(w, h)
    cv.add(rect(0, 0, w, h, 0, c("navy")))
    cv.add(cities.scene(cv, i, w, 142))
    return cv.pic(f"citybg_{i}.png", "CityLayer")


def city_name(i):
    w, h = 210, 38
    cv = Canvas(w, h)
    acc = cities.ACCENT[i - 1]
    cv.add(rect(2, 4, w - 4, h - 6, 14, "#000000", opacity=0.3))
    cv.add(rect(2, 2, w - 4, h - 6, 14, cv.lin([(0, light(acc, 0.3)), (1, dark(acc, 0.2))]), "ink", 1.5))
    name = cities.NAMES[i - 1]
    cv.add(text(w / 2, h / 2 - 1, name, 19 if len(name) < 10 else 16, "white", "ink", 3))
    return cv.pic(f"cityName_{i}.png", "CityLayer")


def background(i):
    """Background_%d: the whole screen behind the round and the loading scene, dimmed a
    little so that cards and panels stay readable on it. Large enough to cover the
    widest phones (693 x 320 points) and 4:3 tablets (568 x 426 points)."""
    w, h = 700, 430
    cv = Canvas(w, h)
    cv.add(cities.scene(cv, i, w, h))
    cv.add(rect(0, 0, w, h, 0, cv.lin([(0, "#0B1230", 0.15), (0.6, "#0B1230", 0.35), (1, "#0B1230", 0.55)])))
    return cv.pic(f"Background_{i}.png", "images")


def puzzle_picture(cv, i):
    """The jigsaw picture of city i: its scene with its name along the top."""
    w, h = PUZZLE_W, PUZZLE_H
    name = cities.NAMES[i - 1]
    return (cities.scene(cv, i, w, h) +
            text(w / 2, 12, name, 12, "white", "ink", 2.4))


def piece(i, n):
    w, h = PUZZLE_W, PUZZLE_H
    cv = Canvas(w, h)
    d = CUT.svg_path(n)
    clip = cv.clip(path(d, "#000"))
    cv.add(group([puzzle_picture(cv, i)], clip=clip))
    # A bevel: light along the inside of the cut, dark just within it.
    cv.add(group([path(d, None, "#FFFFFF", 2.2, 0.55), path(d, None, "#000000", 0.8, 0.45)], clip=clip))
    folder = puzzle_folder(cities.NAMES[i - 1])
    return cv.pic(f"{folder}/{n}.png", "AllCollects")


def puzzle_background():
    """puzzleBackground.png: the empty board under the pieces, every cut line drawn."""
    w, h = PUZZLE_W, PUZZLE_H
    cv = Canvas(w, h)
    cv.add(rect(0, 0, w, h, 4, cv.lin([(0, "#3A4A78"), (1, "#26335A")])))
    for n in range(1, CUT.count() + 1):
        cv.add(path(CUT.svg_path(n), None, "#8FA0D0", 1.0, 0.8))
    cv.add(rect(0.5, 0.5, w - 1, h - 1, 4, None, "ink", 1))
    return cv.pic("puzzleBackground.png", "AllCollects")


def pictures():
    out = []
    for i in range(1, 11):
        out.append(map_button(i))
        out.append(city_picture(i))
        out.append(city_name(i))
        out.append(background(i))
        for n in range(1, CUT.count() + 1):
            out.append(piece(i, n))
    out.append(puzzle_background())
    return out
