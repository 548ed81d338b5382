"""A small additive synthesiser in plain Python: enough for short game effects and simple
loops, without any package beyond the standard library.

A sound is a list of floats (mono, -1..1) at a given rate. Parts are rendered one by one
and mixed into a buffer; a loop buffer wraps what runs past its end back to its start, so
its last sample leads into its first without a jump."""
import math
import random
import struct
import wave

TAU = 2 * math.pi

# Partials (ratio, gain, decay speed-up) of the pitched timbres. Bells ring with
# inharmonic partials that die faster than the fundamental.
TIMBRES = {
    "sine": [(1, 1.0, 1)],
    "soft": [(1, 1.0, 1), (2, 0.25, 1.5), (3, 0.08, 2)],
    "piano": [(1, 1.0, 1), (2, 0.45, 1.8), (3, 0.2, 2.6), (4, 0.1, 3.5)],
    "bell": [(1, 1.0, 1), (2.76, 0.45, 2.2), (5.4, 0.22, 3.5), (8.93, 0.1, 5)],
    "organ": [(1, 1.0, 1), (2, 0.5, 1), (3, 0.25, 1), (4, 0.12, 1)],
}


class Buffer:
    def __init__(self, rate, seconds, loop=False):
        self.rate = rate
        self.loop = loop
        self.data = [0.0] * max(1, int(round(seconds * rate)))

    def add(self, start, samples, gain=1.0):
        n = len(self.data)
        i0 = int(round(start * self.rate))
        for k, s in enumerate(samples):
            i = i0 + k
            if self.loop:
                i %= n
            elif i >= n:
                self.data.extend([0.0] * (i - n + 1))
                n = len(self.data)
            self.data[i] += s * gain

    def normalise(self, peak):
        top = max((abs(s) for s in self.data), default=0.0)
        if top > 0:
            g = peak / top
            self.data = [s * g for s in self.data]

    def fade_edges(self, seconds):
        n = min(len(self.data) // 2, int(seconds * self.rate))
        for k in range(n):
            w = k / n
            self.data[k] *= w
            self.data[-1 - k] *= w


def envelope(n, rate, attack, decay, release, sustain=None):
    """Attack, then either exponential decay with time constant `decay` (sustain None)
    or a held level `sustain`, then a linear release over the last `release` seconds."""
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    out = []
    for k in range(n):
        if k < a:
            v = k / a
        elif sustain is None:
            v = math.exp(-(k - a) / (decay * rate)) if decay > 0 else 1.0
        else:
            v = sustain + (1 - sustain) * math.exp(-(k - a) / (max(decay, 1e-3) * rate))
        if k >= n - r:
            v *= (n - k) / r
        out.append(v)
    return out


def tone(rate, freq, dur, timbre="sine", attack=0.005, decay=0.3, release=0.02,
         sustain=None, freq_end=None, vibrato=(0, 0), wave_shape=None):
    """One pitched note. `freq_end` sweeps the pitch exponentially; `vibrato` is
    (rate Hz, depth in semitones); `wave_shape` 'square', 'triangle' or 'saw' replaces the
    timbre's partials with that band-limited shape."""
    n = max(1, int(dur * rate))
    env = envelope(n, rate, attack, decay, release, sustain)
    f_end = freq_end or freq
    if wave_shape:
        nyq = rate / 2
        parts = []
        h = 1
        while h * max(freq, f_end) < nyq * 0.9 and h <= 25:
            if wave_shape == "square" and h % 2:
                parts.append((h, 1 / h, 1))
            elif wave_shape == "triangle" and h % 2:
                parts.append((h, (1 / (h * h)) * (1 if (h // 2) % 2 == 0 else -1), 1))
            elif wave_shape == "saw":
                parts.append((h, 1 / h, 1))
            h += 1
    else:
        parts = TIMBRES[timbre]
    out = [0.0] * n
    phase = [0.0] * len(parts)
    vr, vd = vibrato
    for k in range(n):
        t = k / rate
        f = freq * (f_end / freq) ** (k / n) if f_end != freq else freq
        if vd:
            f *= 2 ** (vd * math.sin(TAU * vr * t) / 12)
        s = 0.0
        for j, (ratio, gain, speed) in enumerate(parts):
            phase[j] += TAU * f * ratio / rate
            g = gain
            if speed != 1 and sustain is None and decay > 0:
                g *= math.exp(-t * (speed - 1) / decay)
            s += g * math.sin(phase[j])
        out[k] = s * env[k]
    return out


def noise(rate, dur, attack=0.002, decay=0.05, release=0.01, colour=0.0, seed=1,
          sustain=None):
    """White noise through a one-pole filter: colour 0 is white, towards 1 darker, and a
    negative colour keeps only the hiss (a crude high-pass)."""
    rnd = random.Random(seed)
    n = max(1, int(dur * rate))
    env = envelope(n, rate, attack, decay, release, sustain)
    out = []
    low = 0.0
    for k in range(n):
        w = rnd.uniform(-1, 1)
        low = low + (1 - abs(colour)) * (w - low) if colour >= 0 else low + 0.3 * (w - low)
        s = low if colour >= 0 else w - low
        out.append(s * env[k])
    return out


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        rate, width, ch = w.getframerate(), w.getsampwidth(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: only 16-bit wav is read")
    vals = struct.unpack(f"<{len(raw) // 2}h", raw)
    if ch > 1:
        vals = vals[::ch]
    return rate, [v / 32768 for v in vals]


def resample(samples, src, dst):
    if src == dst:
        return samples
    n = int(len(samples) * dst / src)
    out = []
    for k in range(n):
        x = k * src / dst
        i = int(x)
        f = x - i
        a = samples[i] if i < len(samples) else 0.0
        b = samples[i + 1] if i + 1 < len(samples) else 0.0
        out.append(a + (b - a) * f)
    return out


def write_wav(path, rate, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'A4' -> 440.0; accepts sharps ('F#4') and flats ('Bb3')."""
    letter, rest = name[0], name[1:]
    semis = NOTE_NAMES[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)
