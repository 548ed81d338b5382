#!/usr/bin/python3
"""Checks resources/sounds/ against what the game plays: every file is there, decodes,
and fits the time the game gives it (a letter call has 1 s before the number, a number
2 s before it is unloaded, a loop at least 30 s)."""
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "resources" / "sounds"

EFFECTS = ["321Go1.mp3", "RoundOver.mp3", "RoundOverNoBingo.mp3", "bad_bingo.mp3",
           "Buy_Pu_fly.mp3", "daub.mp3", "end_game.mp3", "level_up.mp3", "PU_Pre_full.mp3",
           "PU_use_cash.mp3", "PU_use_coins.mp3", "PU_use_collection.mp3", "PU_use_daub.mp3",
           "PU_use_exp.mp3", "PU_use.mp3", "ScrollIndexChange.mp3", "undaub.mp3",
           "undaub2.mp3", "bad_bingo_word1.mp3", "bad_bingo_word2.mp3",
           "good_bingo_word1.mp3", "good_bingo_word2.mp3", "click.wav"]
LIMITS = {f"{n}.mp3": (0.2, 2.0) for n in range(1, 76)}
LIMITS.update({f"{c}2.mp3": (0.15, 1.0) for c in "BINGO"})
LIMITS.update({f: (0.02, 4.0) for f in EFFECTS})
LIMITS.update({"BgMusic_Home.mp3": (30, 120), "BgMusic_Game.mp3": (30, 120)})


def duration(path):
    r = subprocess.run(["soxi", "-D", str(path)], capture_output=True, text=True)
    return float(r.stdout) if r.returncode == 0 else None


def main():
    bad = 0
    for name, (lo, hi) in LIMITS.items():
        d = duration(OUT / name)
        if d is None or not lo <= d <= hi:
            print(f"check_sounds: {name}: {'missing or undecodable' if d is None else f'{d:.2f} s'}"
                  f" (wants {lo} to {hi} s)")
            bad += 1
    extra = sorted(p.name for p in OUT.iterdir() if p.name not in LIMITS)
    for name in extra:
        print(f"check_sounds: {name} is not a sound the game plays")
    size = sum(p.stat().st_size for p in OUT.iterdir())
    print(f"check_sounds: {len(LIMITS)} sounds, {size / 1e6:.1f} MB, {bad} wrong")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
