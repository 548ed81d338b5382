#!/usr/bin/python3
"""Writes the game's content tables (resources/data/) from the readable sources in
content/tables/. The game reads every number of these tables as text, so numbers are
written as strings."""
import json
import plistlib
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SRC = ROOT / "content" / "tables"
OUT = ROOT / "resources" / "data"

KINDS = {"highest": "kAchieveGetHigher", "lowest": "kAchieveGetLower", "sum": "kAchieveSum"}


def fail(msg):
    sys.exit(f"build_tables: {msg}")


def plist_bytes(value):
    """XML property list without the DOCTYPE line: our reader needs only the elements."""
    data = plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=False)
    return b"".join(l for l in data.splitlines(keepends=True) if not l.startswith(b"<!DOCTYPE"))


def write_plist(name, value):
    # Keys stay in the order written: the game keeps dictionary order as read.
    (OUT / name).write_bytes(plist_bytes(value))


def themes(src):
    rows = src["themes"]
    if len(rows) != 10:
        fail("themes.json must list exactly ten cities")
    last = 0
    out = []
    for i, t in enumerate(rows, 1):
        name = t["ThemeName"]
        if not any("A" <= c <= "Z" for c in name):
            fail(f"city {i}: {name!r} has no capital letter, so it has no puzzle folder")
        if t["UnlockLevel"] <= last:
            fail(f"city {i}: unlock levels must rise from city to city")
        last = t["UnlockLevel"]
        out.append({"ThemeName": name,
                    "UnlockLevel": str(t["UnlockLevel"]),
                    "BaseExps": str(t["BaseExps"]),
                    "BaseCoins": str(t["BaseCoins"])})
    write_plist("ThemeInfo.plist", out)

    rows = src["collects"]
    if len(rows) < 5:
        fail("themes.json needs five collection rows")
    write_plist("CollectsInfo.plist",
                [{k: str(r[k]) for k in ("BaseCashBonus", "BaseCoinBonus", "BaseExpBonus")}
                 for r in rows])


def achievements(src):
    levels = src["levels"]
    entries = sorted(src["achievements"], key=lambda a: a["order"])
    if [a["order"] for a in entries] != list(range(len(entries))):
        fail("achievement orders must be 0..N-1 without gaps")
    out = {}
    for a in entries:
        if a["key"] in out:
            fail(f"achievement {a['key']} listed twice")
        if len(a["levels"]) != levels:
            fail(f"achievement {a['key']} must have {levels} levels")
        needed = [lv[0] for lv in a["levels"]]
        rising = needed == sorted(needed, reverse=(a["kind"] == "lowest"))
        if a["kind"] not in KINDS or not rising:
            fail(f"achievement {a['key']}: unknown kind or needed values out of order")
        out[a["key"]] = {
            "Kind": KINDS[a["kind"]],
            "TotalLevelCount": str(levels),
            "Name": a["name"],
            "ExplainWord1": a["explain1"],
            "ExplainWord2": a["explain2"],
            "OrderInDict": str(a["order"]),
            "Bonus": [{"NeededValue": str(n), "CashBonus": str(c),
                       "CoinBonus": str(co), "ExpBonus": str(e)}
                      for n, c, co, e in a["levels"]],
        }
    write_plist("GameAchievements.plist", out)


def names():
    # The room splits these files at every carriage return and keeps empty pieces, so
    # names are joined by CR alone with no blank entries and no line feeds.
    for f in ("male.txt", "female.txt", "lastname.txt"):
        lines = (SRC / "names" / f).read_text(encoding="utf-8").splitlines()
        items = [s.strip() for s in lines if s.strip()]
        if len(items) < 100:
            fail(f"{f} has too few names")
        (OUT / f).write_bytes("\r".join(items).encode("utf-8"))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    themes(json.loads((SRC / "themes.json").read_text(encoding="utf-8")))
    achievements(json.loads((SRC / "achievements.json").read_text(encoding="utf-8")))
    names()


if __name__ == "__main__":
    main()
