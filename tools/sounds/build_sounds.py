#!/usr/bin/python3
"""Writes resources/sounds/ from content/sounds/: the caller's voice (espeak-ng), the
effects (synthesised, some with spoken words) and the two music loops, encoded with lame.

usage: build_sounds.py [voice] [effects] [music]   (all three by default)"""
import atexit
import json
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import synth  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SRC = ROOT / "content" / "sounds"
OUT = ROOT / "resources" / "sounds"
TMP = Path(tempfile.mkdtemp(prefix="pelora-sounds-"))
atexit.register(shutil.rmtree, TMP, ignore_errors=True)


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode:
        sys.exit(f"build_sounds: {' '.join(cmd)} failed: {r.stderr.strip()}")


def voice_cfg():
    return json.loads((SRC / "voice.json").read_text(encoding="utf-8"))


def speak(text, cfg, rate, pitch=None, speed=None):
    """The phrase as samples at `rate`, trimmed, band-limited and compressed like every
    other call so the caller sounds the same in every file."""
    raw = TMP / "say_raw.wav"
    clean = TMP / "say.wav"
    run(["espeak-ng", "-v", cfg["voice"], "-s", str(speed or cfg["speed"]),
         "-p", str(pitch if pitch is not None else cfg["pitch"]), "-w", str(raw), text])
    run(["sox", "-D", str(raw), "-r", str(rate), "-b", "16", str(clean),
         "highpass", "120", "lowpass", "6500",
         "compand", "0.01,0.15", "6:-70,-60,-30,-18,-10,-8,0,-4", "-3",
         "silence", "1", "0.005", "-42d", "reverse", "silence", "1", "0.005", "-42d", "reverse",
         "pad", "0.01", "0.04", "gain", "-n", "-1"])
    got_rate, samples = synth.read_wav(clean)
    return synth.resample(samples, got_rate, rate)


def encode(buf, name, kbps):
    wav = TMP / (Path(name).stem + ".wav")
    synth.write_wav(wav, buf.rate, buf.data)
    dest = OUT / name
    if name.endswith(".wav"):
        dest.write_bytes(wav.read_bytes())
        return
    run(["lame", "--silent", "-m", "m", "-b", str(kbps), "--noreplaygain", str(wav), str(dest)])


def build_voice():
    cfg = voice_cfg()
    rate = 22050
    for name, text in cfg["letters"].items():
        buf = synth.Buffer(rate, 0.01)
        buf.add(0, speak(text, cfg, rate))
        encode(buf, name, cfg["bitrate_kbps"])
    n = cfg["numbers"]
    for k in range(n["first"], n["last"] + 1):
        buf = synth.Buffer(rate, 0.01)
        buf.add(0, speak(str(k), cfg, rate))
        encode(buf, n["file"] % k, cfg["bitrate_kbps"])
    print(f"build_sounds: {len(cfg['letters'])} letter and {n['last'] - n['first'] + 1} number calls")


def render_part(part, rate, cfg):
    if "say" in part:
        return speak(part["say"], cfg, rate, part.get("pitch"), part.get("speed"))
    if "tone" in part:
        p = dict(part["tone"])
        freq = synth.note_freq(p.pop("note")) if "note" in p else p.pop("freq")
        if "note_end" in p:
            p["freq_end"] = synth.note_freq(p.pop("note_end"))
        if "shape" in p:
            p["wave_shape"] = p.pop("shape")
        if "vibrato" in p:
            p["vibrato"] = tuple(p["vibrato"])
        return synth.tone(rate, freq, p.pop("dur"), **p)
    if "noise" in part:
        p = dict(part["noise"])
        return synth.noise(rate, p.pop("dur"), **p)
    sys.exit(f"build_sounds: a part needs tone, noise or say: {part}")


def build_effects():
    src = json.loads((SRC / "effects.json").read_text(encoding="utf-8"))
    cfg = voice_cfg()
    rate = src["rate"]
    for fx in src["effects"]:
        buf = synth.Buffer(rate, 0.01)
        for part in fx["parts"]:
            buf.add(part.get("t", 0.0), render_part(part, rate, cfg), part.get("gain", 1.0))
        buf.normalise(fx["peak"])
        buf.fade_edges(0.002)
        encode(buf, fx["file"], 64)
    print(f"build_sounds: {len(src['effects'])} effects")


# --- music -------------------------------------------------------------------------

SCALE = [0, 2, 4, 5, 7, 9, 11]          # C major
CHORD_ROOTS = {"C": 0, "Dm": 1, "Em": 2, "F": 3, "G": 4, "Am": 5}


def degree_freq(degree, octave):
    """Scale degree (any integer, 0 = C) in the given octave, as a frequency."""
    o, d = divmod(degree, 7)
    midi = 12 * (octave + o + 1) + SCALE[d]
    return 440.0 * 2 ** ((midi - 69) / 12)


def chord_degrees(name):
    seventh = name.endswith("7")
    root = CHORD_ROOTS[name.rstrip("7")]
    tones = [root, root + 2, root + 4] + ([root + 6] if seventh else [])
    return tones


def degree_of(note):
    f = synth.note_freq(note)
    best = min(range(-20, 60), key=lambda d: abs(degree_freq(d, 0) - f))
    return best


def compose_melody(track, rng):
    """Answers (start beat, length beats, degree relative to octave 0) for every note."""
    mel = track["melody"]
    prog = track["progression"]
    low, high = degree_of(mel["low"]), degree_of(mel["high"])
    bars = len(prog)
    rhythms = [rng.choice(mel["rhythms"]) for _ in range(bars)]
    # Phrases of four bars: the first phrase's rhythm returns in the second and fourth.
    for b in range(bars):
        if (b // 4) in (1, 3) and b % 4 < 3:
            rhythms[b] = rhythms[b % 4]
    prev = (low + high) // 2
    notes = []
    for b, chord in enumerate(prog):
        tones = chord_degrees(chord)
        pitches = [d + 7 * o for d in tones for o in range(-2, 10) if low <= d + 7 * o <= high]
        beat = 0.0
        rhythm = rhythms[b]
        if b == bars - 1:
            rhythm = [1, 1, 2]  # a cadence that settles before the loop starts again
        for k, length in enumerate(rhythm):
            strong = beat in (0.0, 2.0) or length >= 2
            last = b == bars - 1 and k == len(rhythm) - 1
            if last:
                root = [p for p in pitches if (p - tones[0]) % 7 == 0]
                deg = min(root, key=lambda p: abs(p - prev))
            elif strong:
                near = sorted(pitches, key=lambda p: abs(p - prev))[:3]
                deg = rng.choice(near)
            else:
                deg = prev + rng.choice([-1, 1, 1, -2, 2])
                if not low <= deg <= high:
                    deg = prev - 1 if deg > high else prev + 1  # turn back at the edge
            notes.append((b * 4 + beat, length, deg))
            prev = deg
            beat += length
    # The last phrase repeats the first (when the chords agree) for a tune that returns.
    if bars >= 8 and prog[bars - 4:bars - 1] == prog[0:3]:
        first = [n for n in notes if n[0] < 12]
        tail = [n for n in notes if n[0] >= (bars - 1) * 4]
        notes = [n for n in notes if n[0] < (bars - 4) * 4]
        notes += [((bars - 4) * 4 + s, l, d) for s, l, d in first] + tail
    return notes


def render_track(track, rate):
    rng = random.Random(track["seed"])
    beat = 60.0 / track["bpm"]
    bars = len(track["progression"])
    buf = synth.Buffer(rate, bars * 4 * beat, loop=True)

    mel = track["melody"]
    for start, length, deg in compose_melody(track, rng):
        dur = max(0.25, length * beat * 1.3)
        buf.add(start * beat, synth.tone(rate, degree_freq(deg, 0), dur, mel["timbre"],
                                         attack=0.004, decay=mel["decay"], release=0.08),
                mel["gain"])

    ch = track["chords"]
    bass = track["bass"]
    for b, chord in enumerate(track["progression"]):
        tones = chord_degrees(chord)
        t0 = b * 4 * beat
        if ch["style"] == "arpeggio":
            seq = [tones[0], tones[1], tones[2], tones[0] + 7, tones[2], tones[1], tones[2], tones[0] + 7]
            steps = int(4 / ch["step"])
            for k in range(steps):
                d = seq[k % len(seq)]
                buf.add(t0 + k * ch["step"] * beat,
                        synth.tone(rate, degree_freq(d, ch["octave"]), 1.0, ch["timbre"],
                                   attack=0.005, decay=ch["decay"], release=0.1),
                        ch["gain"])
        else:
            for h in ch["hits"]:
                for d in tones[:3]:
                    buf.add(t0 + h * beat,
                            synth.tone(rate, degree_freq(d, ch["octave"]), ch["length"],
                                       ch["timbre"], attack=0.004, decay=ch["decay"],
                                       release=0.05),
                            ch["gain"])
        for k, h in enumerate(bass["hits"]):
            d = tones[0]
            if bass.get("walk"):
                d = [tones[0], tones[0], tones[2] - 7, tones[1]][k % 4]
            buf.add(t0 + h * beat,
                    synth.tone(rate, degree_freq(d, bass["octave"]), bass["length"] * beat * 2,
                               bass["timbre"], attack=0.01, decay=0.35, release=0.08),
                    bass["gain"])

    drums = track.get("drums")
    if drums:
        g = drums["gain"]
        kick = synth.tone(rate, 120, 0.22, "sine", attack=0.001, decay=0.08, freq_end=45)
        snare = [a + b for a, b in zip(synth.noise(rate, 0.18, decay=0.05, colour=0.2, seed=3),
                                       synth.tone(rate, 190, 0.18, "sine", decay=0.04))]
        hat = synth.noise(rate, 0.05, decay=0.012, colour=-1, seed=4)
        for b in range(bars):
            t0 = b * 4 * beat
            for h in drums["kick"]:
                buf.add(t0 + h * beat, kick, g)
            for h in drums["snare"]:
                buf.add(t0 + h * beat, snare, g * 0.45)
            for h in drums["hat"]:
                buf.add(t0 + h * beat, hat, g * (0.35 if h % 1 else 0.25))
    buf.normalise(track["peak"])
    # Rendered round, the loop already joins smoothly; the ends are tapered for a few
    # milliseconds as well so a player that pads the mp3 with silence does not click.
    buf.fade_edges(0.004)
    return buf


def build_music():
    src = json.loads((SRC / "music.json").read_text(encoding="utf-8"))
    for track in src["tracks"]:
        buf = render_track(track, src["rate"])
        encode(buf, track["file"], src["bitrate_kbps"])
        print(f"build_sounds: {track['file']}: {len(buf.data) / buf.rate:.1f} s")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    steps = sys.argv[1:] or ["voice", "effects", "music"]
    for step in steps:
        {"voice": build_voice, "effects": build_effects, "music": build_music}[step]()


if __name__ == "__main__":
    main()
