#!/usr/bin/env python3
"""Build every sound of Sparkle House into assets/audio/.

    python3 tools/audio/make_audio.py            # writes to assets/audio/
    python3 tools/audio/make_audio.py --out DIR  # writes somewhere else
    python3 tools/audio/make_audio.py --check    # only verify existing files

The sounds are committed; this is run by hand when one changes, never by
the build or the tests.  Debian packages it needs:

    apt-get install sox festival festvox-us-slt-hts vorbis-tools ffmpeg

Sound effects and music are synthesised here sample by sample (standard
library only, fixed random seeds).  External tools: sox (reverb, trimming,
analysis), festival's text2wave with the HTS "slt" voice (speech) and
oggenc (encoding).  Given the same packages every run writes the same bytes,
speech included.

Every sound is Ogg Vorbis, mono, at quality 3 (about 40 kbit/s for the
effects): a fifth of the WAV size for the browser version to download,
with speech still clear.  Effects and speech: 22050 Hz; music: 44100 Hz.
Each is mastered to the loudness of its kind (LOUDNESS, integrated EBU R128
loudness as ffmpeg's ebur128 meter reads it): the spoken lines together,
every effect below them, the loops and the music lower still, so a voice
always carries.  The loops, music included, decode to exactly the samples
they were made with, so the end flows straight back into the start with no
gap.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SR = 22050          # effects and speech
MUSIC_SR = 44100    # music
TAU = 2.0 * math.pi

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_OUT = os.path.join(REPO, "assets", "audio")


# ---------------------------------------------------------------------------
# Small DSP toolkit
# ---------------------------------------------------------------------------

def db(value):
    return 10.0 ** (value / 20.0)


def nsamples(seconds, sr=SR):
    return int(round(seconds * sr))


def zeros(seconds, sr=SR):
    return [0.0] * nsamples(seconds, sr)


def mix(dst, src, at=0, gain=1.0, wrap=False):
    """Add src into dst starting at sample `at`.

    With wrap=True anything running past the end continues at the start
    (used for loops).  Otherwise dst grows when needed.
    """
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(at + i) % n] += v * gain
        return dst
    need = at + len(src)
    if need > n:
        dst.extend([0.0] * (need - n))
    for i, v in enumerate(src):
        dst[at + i] += v * gain
    return dst


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [v * g for v in x]


def add(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalise(x, peak_db):
    p = peak(x)
    if p <= 0.0:
        return x
    return scale(x, db(peak_db) / p)


def fades(x, fade_in=0.003, fade_out=0.02, sr=SR):
    """Raised-cosine fade in/out so no sound starts or stops with a click."""
    x = list(x)
    n = len(x)
    fi = min(n // 2, nsamples(fade_in, sr))
    fo = min(n // 2, nsamples(fade_out, sr))
    for i in range(fi):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


def noise(seconds, seed, sr=SR):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(nsamples(seconds, sr))]


def env_ad(seconds, attack, tau, sr=SR):
    """Linear attack, then exponential decay with time constant tau."""
    n = nsamples(seconds, sr)
    a = max(1, nsamples(attack, sr))
    out = [0.0] * n
    k = 1.0 / (tau * sr)
    for i in range(n):
        rise = i / a if i < a else 1.0
        out[i] = rise * math.exp(-max(0, i - a) * k)
    return out


def env_points(seconds, points, sr=SR):
    """Piecewise-linear envelope through (time, level) points."""
    n = nsamples(seconds, sr)
    out = [0.0] * n
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / sr
        while j < len(pts) - 2 and t > pts[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = pts[j], pts[j + 1]
        if t <= t0:
            out[i] = v0
        elif t >= t1:
            out[i] = v1
        else:
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def osc(seconds, freq, partials=((1, 1.0),), sr=SR, phase=0.0):
    """Additive oscillator.

    freq may be a number or a function of normalised time (0..1) returning Hz.
    partials: (multiple, amplitude[, decay_tau]) -- an optional third value
    lets that partial fade out faster than the rest (bells, plucks).
    """
    n = nsamples(seconds, sr)
    out = [0.0] * n
    ph = phase
    fixed = not callable(freq)
    step = TAU * freq / sr if fixed else 0.0
    parts = [(p[0], p[1], (1.0 / (p[2] * sr)) if len(p) > 2 else 0.0)
             for p in partials]
    for i in range(n):
        if not fixed:
            step = TAU * freq(i / n) / sr
        s = 0.0
        for mult, amp, k in parts:
            a = amp * math.exp(-i * k) if k else amp
            s += a * math.sin(mult * ph)
        out[i] = s
        ph += step
    return out


def sweep(f0, f1):
    """Exponential glide from f0 to f1 over the sound."""
    r = f1 / f0
    return lambda t: f0 * r ** t


class SVF:
    """Trapezoidal state-variable filter (stable for any cutoff)."""

    def __init__(self, sr=SR):
        self.sr = sr
        self.ic1 = 0.0
        self.ic2 = 0.0
        self.set(1000.0, 0.707)

    def set(self, fc, q):
        fc = min(max(fc, 10.0), 0.49 * self.sr)
        g = math.tan(math.pi * fc / self.sr)
        self.k = 1.0 / q
        self.a1 = 1.0 / (1.0 + g * (g + self.k))
        self.a2 = g * self.a1
        self.a3 = g * self.a2

    def tick(self, v0):
        v3 = v0 - self.ic2
        v1 = self.a1 * self.ic1 + self.a2 * v3
        v2 = self.ic2 + self.a2 * self.ic1 + self.a3 * v3
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        return v2, v1, v0 - self.k * v1 - v2   # low, band, high


_MODES = {"low": 0, "band": 1, "high": 2}


def filt(x, mode, fc, q=0.707, sr=SR):
    """Filter x.  fc may be a function of normalised time (0..1)."""
    f = SVF(sr)
    idx = _MODES[mode]
    n = len(x)
    out = [0.0] * n
    if callable(fc):
        for i, v in enumerate(x):
            if i % 16 == 0:
                f.set(fc(i / n), q)
            out[i] = f.tick(v)[idx]
    else:
        f.set(fc, q)
        for i, v in enumerate(x):
            out[i] = f.tick(v)[idx]
    return out


def loop_filt(x, mode, fc, q=0.707, sr=SR):
    """Filter a periodic signal so the result is periodic too.

    The filter runs over three copies and only the last is kept, so its
    state at the end equals its state at the start: a seamless loop.
    """
    y = filt(x * 3, mode, fc, q, sr)
    return y[2 * len(x):]


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    letter = name[0]
    rest = name[1:]
    semi = NOTE[letter]
    if rest.startswith("#"):
        semi += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semi -= 1
        rest = rest[1:]
    return midi(12 * (int(rest) + 1) + semi)


def write_wav(path, x, sr=SR):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767.0))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))


# Fixed stream serials: oggenc picks a random one otherwise, and the same
# sound would come out as different bytes on every run.
SERIAL = 20240
MUSIC_SERIAL = 20241
QUALITY = "3"


# Integrated loudness (LUFS) each kind of sound is mastered to: the spoken
# lines at one level, effects below them (the celebrations' fanfares a
# little above the other effects), the steady loops and the music under
# everything.  Peaks stay under PEAK_CEILING: a sound that would pass it is
# left that much quieter.
LOUDNESS = {"speech": -20.0, "fanfare": -22.0, "effect": -24.0, "loop": -27.0, "music": -26.0}
PEAK_CEILING = -1.0  # dBFS


def kind(name):
    if name in dict(SPEECH):
        return "speech"
    if name in ("win.ogg", "fanfare.ogg"):
        return "fanfare"
    if name in LOOPS:
        return "loop"
    return "music" if name == "music.ogg" else "effect"


def loudness(path):
    """Integrated loudness in LUFS by ffmpeg's EBU R128 meter; a clip shorter
    than the meter's 400 ms window is read with silence after it."""
    res = run(["ffmpeg", "-nostats", "-hide_banner", "-i", path,
               "-af", "apad=pad_dur=0.5,ebur128", "-f", "null", "-"])
    found = [line.split()[1] for line in res.stderr.splitlines() if line.strip().startswith("I:")]
    return float(found[-1])


def master(wav, name, tmp):
    """The WAV at its kind's loudness, its peak under PEAK_CEILING."""
    gain = LOUDNESS[kind(name)] - loudness(wav)
    top = stat(wav)
    peak = 20 * math.log10(max(abs(top.get("Maximum amplitude", 0.0)), abs(top.get("Minimum amplitude", 0.0)), 1e-9))
    gain = min(gain, PEAK_CEILING - peak)
    out = os.path.join(tmp, "mastered.wav")
    run(["sox", "-R", "-V1", wav, out, "gain", "%.2f" % gain])
    return out


def encode(wav, path, serial=SERIAL, title=None):
    """Ogg Vorbis from a WAV mastered for its name; Vorbis keeps the exact
    sample count."""
    wav = master(wav, os.path.basename(path), os.path.dirname(wav))
    cmd = ["oggenc", "--quiet", "-q", QUALITY, "--serial", str(serial)]
    if title:
        cmd += ["-t", title]
    run(cmd + ["-o", path, wav])


def write_ogg(path, x, tmp, sr=SR):
    wav = os.path.join(tmp, "effect.wav")
    write_wav(wav, x, sr)
    encode(wav, path)


def run(cmd):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True)
    if res.returncode != 0:
        sys.exit("command failed: %s\n%s" % (" ".join(cmd), res.stderr))
    return res


# ---------------------------------------------------------------------------
# Building blocks for effects
# ---------------------------------------------------------------------------

def noise_burst(seconds, seed, fc, q, tau, attack=0.0005, mode="band"):
    x = mul(filt(noise(seconds, seed), mode, fc, q), env_ad(seconds, attack, tau))
    return fades(x, 0.0, min(0.04, seconds * 0.3))


def blip(seconds, freq, tau, partials=((1, 1.0),), attack=0.001):
    x = mul(osc(seconds, freq, partials), env_ad(seconds, attack, tau))
    # let whatever is left of the decay die away instead of stopping dead
    return fades(x, 0.0, min(0.04, seconds * 0.3))


def bell(seconds, freq, tau=0.25, attack=0.002):
    parts = ((1, 1.0), (2.0, 0.22, tau * 0.5), (2.76, 0.12, tau * 0.3),
             (5.4, 0.05, tau * 0.15))
    return blip(seconds, freq, tau, parts, attack)


def finish(x, peak_db=-3.0, fade_in=0.002, fade_out=0.02):
    return normalise(fades(x, fade_in, fade_out), peak_db)


# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

def make_click(f0, f1, dur, seed, extra=None):
    body = blip(dur, sweep(f0, f1), 0.012, ((1, 1.0), (2, 0.12)))
    tick = noise_burst(dur, seed, 3200, 1.5, 0.002)
    out = add(body, scale(tick, 0.25))
    if extra:
        out = mix(out, blip(dur * 0.6, extra, 0.008), nsamples(0.012), 0.35)
    return finish(lowpass_soft(out), fade_out=0.015)


def lowpass_soft(x, fc=7000):
    return filt(x, "low", fc, 0.6)


def sfx_click1():
    return make_click(1100, 720, 0.07, 11)


def sfx_click2():
    return make_click(860, 560, 0.08, 12)


def sfx_click3():
    return make_click(1350, 950, 0.06, 13, extra=1800)


def sfx_pop():
    dur = 0.16
    body = blip(dur, sweep(260, 1000), 0.028, ((1, 1.0), (2, 0.15, 0.01)),
                attack=0.002)
    puff = noise_burst(dur, 21, 900, 0.8, 0.006)
    return finish(lowpass_soft(add(body, scale(puff, 0.3))), fade_out=0.04)


def sfx_drop():
    dur = 0.55
    thud = blip(dur, sweep(115, 52), 0.07, ((1, 1.0), (2, 0.2, 0.03)),
                attack=0.002)
    thump = noise_burst(dur, 31, 350, 0.7, 0.03, mode="low")
    out = add(thud, scale(thump, 0.6))
    rng = random.Random(32)
    at, level = 0.05, 0.32
    while at < 0.36:
        f = rng.uniform(2200, 3800)
        rattle = add(noise_burst(0.05, rng.randrange(1 << 30), f, 4, 0.006),
                     scale(blip(0.05, f * 0.7, 0.008), 0.4))
        mix(out, rattle, nsamples(at), level)
        at += rng.uniform(0.03, 0.07)
        level *= 0.78
    return finish(lowpass_soft(out, 6000), fade_out=0.08)


def sfx_swish():
    dur = 0.45
    src = noise(dur, 41)
    # centre frequency rises, then eases down; loudness follows a skewed bell
    body = filt(src, "band", lambda t: 500 + 2600 * math.sin(math.pi * t ** 0.8) ** 2,
                1.1)
    env = [math.sin(math.pi * (i / len(src)) ** 0.7) ** 2 for i in range(len(src))]
    return finish(lowpass_soft(mul(body, env), 5000), fade_out=0.05)


def sfx_sparkle():
    dur = 1.1
    out = zeros(dur)
    notes = ["G5", "C6", "E6", "G6", "C7"]
    for i, name in enumerate(notes):
        mix(out, bell(0.6, note_freq(name), tau=0.18), nsamples(0.065 * i),
            0.8 + 0.05 * i)
    rng = random.Random(51)
    for _ in range(9):
        at = rng.uniform(0.2, 0.75)
        f = rng.uniform(2600, 4200)
        mix(out, bell(0.25, f, tau=0.05), nsamples(at), rng.uniform(0.08, 0.18))
    return finish(lowpass_soft(out, 6500), fade_out=0.15)


def sfx_vacuum():
    # 2 s loop.  Every tone completes a whole number of cycles in 2 s and the
    # noise is filtered periodically, so the end meets the start exactly.
    dur = 2.0
    n = nsamples(dur)
    src = noise(dur, 61)
    rush = loop_filt(src, "band", 750, 0.7)
    hiss = loop_filt(src, "low", 2400, 0.6)
    motor_parts = ((1, 1.0), (2, 0.55), (3, 0.3), (4, 0.14), (6, 0.06))
    motor = osc(dur, 120.0, motor_parts)
    whine = osc(dur, 1650.0)
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        wobble = 1.0 + 0.07 * math.sin(TAU * 2.0 * t) + 0.04 * math.sin(TAU * 3.5 * t)
        out[i] = wobble * (0.55 * rush[i] + 0.35 * hiss[i]
                           + 0.16 * motor[i] + 0.025 * whine[i])
    return normalise(out, -8.0)


def bubble(seed):
    rng = random.Random(seed)
    d = rng.uniform(0.025, 0.055)
    f = rng.uniform(450, 1300)
    b = osc(d, sweep(f, f * rng.uniform(1.4, 1.9)))
    env = [math.sin(math.pi * i / len(b)) ** 1.5 for i in range(len(b))]
    return mul(b, env)


def sfx_water():
    dur = 0.9
    src = noise(dur, 71)
    wash = filt(src, "low", sweep(3200, 500), 0.8)
    out = mul(wash, env_ad(dur, 0.015, 0.16))
    rng = random.Random(72)
    for k in range(12):
        mix(out, bubble(7200 + k), nsamples(rng.uniform(0.05, 0.65)),
            rng.uniform(0.12, 0.3))
    return finish(out, fade_in=0.004, fade_out=0.12)


def sfx_water_loop():
    dur = 2.0
    n = nsamples(dur)
    src = noise(dur, 81)
    flow = loop_filt(src, "band", 1100, 0.5)
    rumble = loop_filt(src, "low", 380, 0.7)
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        swell = (1.0 + 0.12 * math.sin(TAU * 0.5 * t)
                 + 0.08 * math.sin(TAU * 1.5 * t + 1.0)
                 + 0.05 * math.sin(TAU * 3.5 * t + 2.0))
        out[i] = swell * (0.6 * flow[i] + 0.5 * rumble[i])
    rng = random.Random(82)
    for k in range(26):
        mix(out, bubble(8200 + k), rng.randrange(n), rng.uniform(0.06, 0.16),
            wrap=True)
    return normalise(out, -6.0)


def sfx_knock():
    dur = 0.25
    body = blip(dur, 190, 0.028, ((1, 1.0), (2.47, 0.45, 0.015), (6.5, 0.12, 0.03)))
    tap = noise_burst(dur, 91, 1800, 1.0, 0.004)
    return finish(lowpass_soft(add(body, scale(tap, 0.5)), 6000), fade_out=0.06)


def sfx_squeak():
    dur = 0.34
    f = lambda t: 1450 + 320 * math.sin(TAU * 5.5 * t * dur) + 260 * t
    tone = osc(dur, f, ((1, 1.0), (2, 0.28), (3, 0.1)))
    n = len(tone)
    grit = [1.0 + 0.25 * math.sin(TAU * 38 * i / SR) for i in range(n)]
    env = env_points(dur, [(0, 0), (0.03, 1.0), (0.26, 0.85), (dur, 0.0)])
    # a pure tone this long sounds much louder than a tap at the same peak,
    # so it sits lower; it also repeats a lot while rubbing
    return finish(lowpass_soft(mul(mul(tone, grit), env), 5000), peak_db=-8.0,
                  fade_out=0.03)


def sfx_screw():
    dur = 0.42
    out = zeros(dur)
    for k in range(6):
        c = add(noise_burst(0.04, 100 + k, 3200, 3.0, 0.003),
                scale(blip(0.04, 2300, 0.005), 0.35),
                scale(blip(0.04, 620, 0.009), 0.3))
        mix(out, c, nsamples(0.012 + 0.066 * k), 1.0 - 0.06 * (k % 2))
    return finish(lowpass_soft(out, 6500), fade_out=0.04)


def sfx_zap():
    dur = 0.7
    rng = random.Random(111)
    hiss = filt(noise(dur, 112), "band", 3600, 1.2)
    n = len(hiss)
    crackle = [0.0] * n
    i = 0
    while i < n:
        amp = rng.uniform(0.3, 1.0) * (1 if rng.random() < 0.5 else -1)
        for j in range(min(40, n - i)):
            crackle[i + j] += amp * math.exp(-j / 9.0)
        i += rng.randrange(40, 260)
    crackle = filt(crackle, "high", 1500, 0.7)
    env = env_points(dur, [(0, 0), (0.05, 1.0), (0.5, 0.8), (dur, 0.0)])
    out = mul(add(scale(hiss, 0.2), scale(crackle, 0.5)), env)
    return finish(lowpass_soft(out, 6000), fade_in=0.01, fade_out=0.06)


def sfx_snap():
    dur = 0.16
    first = add(noise_burst(dur, 121, 2600, 2.0, 0.002),
                scale(blip(dur, 1800, 0.005), 0.4))
    second = add(blip(dur, sweep(950, 600), 0.016, ((1, 1.0), (2, 0.2))),
                 scale(noise_burst(dur, 122, 1500, 1.2, 0.004), 0.5))
    out = scale(first, 0.45)
    mix(out, second, nsamples(0.035))
    return finish(lowpass_soft(out, 6500), fade_out=0.03)


def sfx_brick():
    dur = 0.38
    thud = blip(dur, sweep(150, 90), 0.06, ((1, 1.0), (2.3, 0.3, 0.02)))
    knock = blip(dur, 360, 0.02)
    grit = noise_burst(dur, 131, 1300, 0.8, 0.04, attack=0.002)
    out = add(thud, scale(knock, 0.35), scale(grit, 0.35))
    rng = random.Random(132)
    for k in range(5):
        mix(out, noise_burst(0.03, 1330 + k, rng.uniform(1800, 3000), 3, 0.004),
            nsamples(rng.uniform(0.02, 0.12)), 0.15)
    return finish(lowpass_soft(out, 5500), fade_out=0.06)


def sfx_slide():
    dur = 0.3
    src = noise(dur, 141)
    body = filt(src, "band", sweep(700, 2300), 1.4)
    n = len(body)
    env = [math.sin(math.pi * (i / n) ** 1.4) ** 2 for i in range(n)]
    glide = osc(dur, sweep(380, 640))
    out = add(scale(mul(body, env), 1.0), scale(mul(glide, env), 0.12))
    return finish(lowpass_soft(out, 5500), fade_out=0.04)


def sfx_tick():
    dur = 0.05
    body = blip(dur, 1700, 0.007, ((1, 1.0), (2.7, 0.25, 0.003)))
    tap = noise_burst(dur, 151, 3000, 1.5, 0.0015)
    return finish(add(body, scale(tap, 0.3)), peak_db=-4.0, fade_out=0.012)


def soft_note(seconds, freq, attack=0.012, tau=0.35, bend=None):
    parts = ((1, 1.0), (2, 0.3), (3, 0.1))
    f = freq if bend is None else (lambda t: freq * (1.0 - bend * t * t))
    return blip(seconds, f, tau, parts, attack)


def sfx_wrong():
    out = zeros(0.6)
    mix(out, fades(soft_note(0.2, note_freq("E4"), tau=0.3), 0.002, 0.04), 0)
    mix(out, fades(soft_note(0.36, note_freq("C4"), tau=0.25, bend=0.04),
                   0.002, 0.1), nsamples(0.2))
    return finish(lowpass_soft(out, 3500), peak_db=-6.0, fade_out=0.05)


def horn(seconds, freq, attack=0.015, tau=0.6):
    parts = ((1, 1.0), (2, 0.5), (3, 0.28), (4, 0.14), (5, 0.07))
    vib = lambda t: freq * (1.0 + 0.004 * math.sin(TAU * 5.5 * t * seconds)
                            * min(1.0, t * seconds / 0.2))
    return fades(blip(seconds, vib, tau, parts, attack), 0.002, 0.08)


def sfx_win():
    dur = 1.9
    out = zeros(dur)
    step = 0.13
    for i, name in enumerate(["G4", "C5", "E5", "G5"]):
        mix(out, horn(0.2, note_freq(name), tau=0.3), nsamples(step * i), 0.7)
        mix(out, bell(0.3, note_freq(name) * 2, tau=0.12), nsamples(step * i), 0.12)
    held_chord(out, nsamples(step * 4 + 0.06), 1.25, "C6", ["C5", "E5", "G5"],
               "C3", seed=161, sparkles=7)
    return finish(lowpass_soft(out, 6000), fade_out=0.25)


def held_chord(out, at, seconds, top, inner, bass, seed, sparkles):
    """The long last chord of a fanfare: a horn on top, softer horns inside,
    a bass under it and a few random twinkles over it."""
    mix(out, horn(seconds, note_freq(top), tau=0.7), at, 0.7)
    for name in inner:
        mix(out, horn(seconds, note_freq(name), attack=0.03, tau=0.7), at, 0.3)
    mix(out, blip(seconds, note_freq(bass), 0.5, ((1, 1.0), (2, 0.3))), at, 0.5)
    rng = random.Random(seed)
    for _ in range(sparkles):
        mix(out, bell(0.3, rng.uniform(2000, 3400), tau=0.06),
            at + nsamples(rng.uniform(0.05, 0.8)), 0.1)


def sfx_fanfare():
    # The whole room is clean: brighter and grander than the "win" jingle --
    # a quick ta-ta-ta call, a leap up, then a wide chord with a bell run.
    dur = 2.1
    out = zeros(dur)
    call = [("G4", 0.0), ("G4", 0.09), ("G4", 0.18), ("C5", 0.3), ("E5", 0.46)]
    for name, t in call:
        mix(out, horn(0.16, note_freq(name), attack=0.008, tau=0.25), nsamples(t), 0.65)
        mix(out, bell(0.25, note_freq(name) * 2, tau=0.1), nsamples(t), 0.1)
    at = 0.64
    for i, name in enumerate(["C6", "E6", "G6", "C7"]):
        mix(out, bell(0.5, note_freq(name), tau=0.15), nsamples(at + 0.05 * i), 0.25)
    held_chord(out, nsamples(at), 1.35, "E6", ["C5", "G5", "C6"], "C3",
               seed=181, sparkles=10)
    return finish(lowpass_soft(out, 6500), fade_out=0.3)


def sfx_engine_loop():
    # A little toy motor: 22 soft "putts" per second (44 in the 2 s loop),
    # ringing through two resonances, over a low hum of whole cycles.
    dur = 2.0
    n = nsamples(dur)
    rng = random.Random(171)
    pulses = [0.0] * n
    count = 44
    for k in range(count):
        at = k * n // count
        amp = rng.uniform(0.75, 1.0)
        for j in range(nsamples(0.012)):
            pulses[(at + j) % n] += amp * math.exp(-j / (0.003 * SR)) * \
                (1.0 if j % 2 == 0 else 0.6)
    body = loop_filt(pulses, "band", 170, 2.5)
    rasp = loop_filt(pulses, "band", 620, 2.0)
    grit = loop_filt(noise(dur, 172), "band", 900, 0.8)
    hum = osc(dur, 66.0, ((1, 1.0), (2, 0.4), (3, 0.15)))
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        wob = 1.0 + 0.06 * math.sin(TAU * 1.5 * t)
        out[i] = wob * (body[i] + 0.45 * rasp[i] + 0.04 * grit[i] + 0.08 * hum[i])
    return normalise(out, -6.0)


EFFECTS = [
    ("click1.ogg", sfx_click1, "soft UI click / pop (button press)", (0.03, 0.2)),
    ("click2.ogg", sfx_click2, "soft UI click, a little lower", (0.03, 0.2)),
    ("click3.ogg", sfx_click3, "soft UI click, a little higher, double tick", (0.03, 0.2)),
    ("pop.ogg", sfx_pop, "bubbly pop (something appears or is picked up)", (0.08, 0.3)),
    ("drop.ogg", sfx_drop, "object dropped into a bin: soft thud and rattle", (0.3, 0.8)),
    ("swish.ogg", sfx_swish, "whoosh", (0.25, 0.7)),
    ("sparkle.ogg", sfx_sparkle, "twinkly rising arpeggio (stain gone, task finished)", (0.7, 1.5)),
    ("vacuum.ogg", sfx_vacuum, "vacuum-cleaner hum, seamless 2 s loop", (1.9, 2.1)),
    ("water.ogg", sfx_water, "water swoosh / splash", (0.5, 1.2)),
    ("water_loop.ogg", sfx_water_loop, "running water for the pool pump, seamless 2 s loop", (1.9, 2.1)),
    ("knock.ogg", sfx_knock, "hammer knock on tile", (0.1, 0.4)),
    ("squeak.ogg", sfx_squeak, "rubbing / cleaning squeak", (0.2, 0.5)),
    ("screw.ogg", sfx_screw, "screwdriver ratchet", (0.25, 0.6)),
    ("zap.ogg", sfx_zap, "soft soldering sizzle", (0.4, 1.0)),
    ("snap.ogg", sfx_snap, "object clicks into place", (0.08, 0.3)),
    ("brick.ogg", sfx_brick, "stone / brick placed", (0.2, 0.6)),
    ("slide.ogg", sfx_slide, "UI strip slides in or out", (0.15, 0.5)),
    ("tick.ogg", sfx_tick, "timer tick", (0.02, 0.1)),
    ("wrong.ogg", sfx_wrong, "gentle \"no\" boop (two falling notes)", (0.3, 0.8)),
    ("win.ogg", sfx_win, "short cheerful fanfare for a finished room", (1.2, 2.5)),
    ("fanfare.ogg", sfx_fanfare, "bright fanfare for a whole room made clean, before \"Hooray!\"", (1.5, 2.5)),
    ("engine_loop.ogg", sfx_engine_loop, "small toy vehicle engine, seamless 2 s loop", (1.9, 2.1)),
]


# ---------------------------------------------------------------------------
# Music: 12 bars at 100 bpm in C major (28.8 s), rendered circularly so the
# tails of the last notes ring on into the first bar -- a seamless loop.
# ---------------------------------------------------------------------------

BPM = 100
BEAT = 60.0 / BPM
BARS = 12

CHORDS = [  # (bass root, chord tones) per bar
    ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
    ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
    ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
    ("A2", ["A3", "C4", "E4"]), ("G2", ["G3", "B3", "D4"]),
]

MELODY = [  # (note or None for rest, beats); four beats per bar
    [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)],
    [("A5", 1.5), ("G5", 0.5), ("E5", 2)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1)],
    [("G5", 3), (None, 1)],
    [("E5", 1), ("G5", 1), ("C6", 1), ("D6", 1)],
    [("E6", 1.5), ("D6", 0.5), ("C6", 2)],
    [("A5", 1), ("C6", 1), ("A5", 1), ("F5", 1)],
    [("G5", 1), ("A5", 0.5), ("G5", 0.5), ("D5", 2)],
    [("C5", 1), ("F5", 1), ("A5", 2)],
    [("B4", 1), ("D5", 1), ("G5", 2)],
    [("A5", 1), ("C6", 1), ("E6", 1), ("C6", 1)],
    [("D6", 1), ("B5", 1), ("G5", 1), ("D5", 1)],
]


def m_voice(freq, parts, attack, tau, release, hold, vibrato=0.0):
    """A note: attack, exponential decay while held, then a soft release."""
    sr = MUSIC_SR
    total = hold + release
    n = nsamples(total, sr)
    a = max(1, nsamples(attack, sr))
    h = nsamples(hold, sr)
    r = max(1, n - h)
    k = 1.0 / (tau * sr)
    out = [0.0] * n
    ph = 0.0
    base = TAU * freq / sr
    prt = [(p[0], p[1], (1.0 / (p[2] * sr)) if len(p) > 2 else 0.0) for p in parts]
    for i in range(n):
        lvl = (i / a if i < a else 1.0) * math.exp(-i * k)
        if i >= h:
            lvl *= 0.5 + 0.5 * math.cos(math.pi * (i - h) / r)
        s = 0.0
        for mult, amp, pk in prt:
            s += (amp * math.exp(-i * pk) if pk else amp) * math.sin(mult * ph)
        out[i] = lvl * s
        if vibrato and i > 0.15 * sr:
            ph += base * (1.0 + vibrato * math.sin(TAU * 5.0 * i / sr))
        else:
            ph += base
    return out


def build_music():
    sr = MUSIC_SR
    n = nsamples(BARS * 4 * BEAT, sr)
    out = [0.0] * n

    def at(beats):
        return nsamples(beats * BEAT, sr)

    # melody: soft flute-like voice
    pos = 0.0
    for bar in MELODY:
        for name, beats in bar:
            if name:
                v = m_voice(note_freq(name), ((1, 1.0), (2, 0.22), (3, 0.07)),
                            attack=0.02, tau=1.4, release=0.12,
                            hold=beats * BEAT * 0.92, vibrato=0.003)
                mix(out, v, at(pos), 0.30, wrap=True)
            pos += beats

    for b, (root, tones) in enumerate(CHORDS):
        start = b * 4
        # bass on beats 1 and 3 (root, then fifth)
        rf = note_freq(root)
        for beat, f in ((0, rf), (2, rf * 1.5)):
            v = m_voice(f, ((1, 1.0), (2, 0.35), (3, 0.1)), attack=0.012,
                        tau=0.7, release=0.1, hold=BEAT * 1.8)
            mix(out, v, at(start + beat), 0.26, wrap=True)
        # warm pad holding the chord for the whole bar
        for t in tones:
            for det in (0.9985, 1.0015):
                v = m_voice(note_freq(t) * det, ((1, 1.0), (2, 0.15)),
                            attack=0.35, tau=6.0, release=0.45, hold=4 * BEAT - 0.2)
                mix(out, v, at(start), 0.028, wrap=True)
        # gentle plucked arpeggio in eighths: 1 3 5 3 8 5 3 5
        f1, f3, f5 = (note_freq(t) for t in tones)
        pattern = [f1, f3, f5, f3, f1 * 2, f5, f3, f5]
        for e, f in enumerate(pattern):
            v = m_voice(f, ((1, 1.0), (4, 0.12, 0.04), (2, 0.2, 0.1)),
                        attack=0.004, tau=0.22, release=0.05, hold=0.5)
            mix(out, v, at(start + e * 0.5), 0.11 if e % 2 == 0 else 0.08, wrap=True)
        # very soft shaker on the off-beats
        for e in range(8):
            if e % 2 == 1:
                s = noise(0.08, 9000 + b * 8 + e, sr)
                s = mul(filt(s, "high", 6500, 0.7, sr), env_ad(0.08, 0.004, 0.018, sr))
                s = fades(s, 0.0, 0.03, sr)
                mix(out, s, at(start + e * 0.5), 0.035, wrap=True)
    return out


def make_music(path, tmp):
    raw = build_music()
    raw = normalise(raw, -9.0)
    # Two copies through the reverb; keeping the second means the reverb
    # tail of the last bar is already inside the first bar: seamless loop.
    n = len(raw)
    twice = os.path.join(tmp, "music_x2.wav")
    wet = os.path.join(tmp, "music_wet.wav")
    write_wav(twice, raw + raw, MUSIC_SR)
    loop = os.path.join(tmp, "music_loop.wav")
    run(["sox", "-R", "-V1", twice, wet, "reverb", "35", "50", "70", "100", "10",
         "trim", "%ds" % n, "%ds" % n])
    run(["sox", "-R", "-V1", wet, loop, "gain", "-n", "-6"])
    encode(loop, path, MUSIC_SERIAL, "Sparkle House theme")


# ---------------------------------------------------------------------------
# Speech: cheers, the idle hand's prompts and the room-end lines
# ---------------------------------------------------------------------------

# Festival's HTS "slt" voice: natural and clear, but a little low and quick
# for small children.  Slowing the model (-r below 1 stretches it) and then
# playing it back 15 % faster raises pitch and formants together, a younger
# and brighter sound, still a third slower than the model's own pace; a
# small formant-keeping lift on top brings it to about 200-225 Hz without
# the chipmunk edge a bigger speed-up gives.  Less boom and a little
# presence carry better on phone speakers.
VOICE = "voice_cmu_us_slt_arctic_hts"
VOICE_DIR = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts"
VOICE_RATE = 0.65
VOICE_LIFT = ["speed", "1.15", "pitch", "100",
              "bass", "-4", "200", "equalizer", "3000", "1.2q", "+3"]

CHEERS = [
    ("cheer1.ogg", "Great!"), ("cheer2.ogg", "Wow!"), ("cheer3.ogg", "Super!"),
    ("cheer4.ogg", "Well done!"), ("cheer5.ogg", "Yay!"), ("cheer6.ogg", "Awesome!"),
    ("cheer7.ogg", "Fantastic!"), ("cheer8.ogg", "Good job!"),
    ("cheer9.ogg", "Amazing!"), ("cheer10.ogg", "Brilliant!"),
    ("cheer11.ogg", "Excellent!"), ("cheer12.ogg", "Hooray!"),
    ("best.ogg", "You are the best!"), ("didit.ogg", "You did it!"),
]

# What the idle hand says while it shows a child who cannot read yet what
# to do next, and what is said when a room is finished or a thing repaired.
PROMPTS = [
    ("prompt_bin.ogg", "Put it in the bin!"),
    ("prompt_wipe.ogg", "Wipe it clean!"),
    ("prompt_place.ogg", "Put it in its place!"),
    ("prompt_tap.ogg", "Tap it!"),
    ("prompt_fix.ogg", "Let's fix it!"),
    ("prompt_drag.ogg", "Drag it here!"),
    ("prompt_hold.ogg", "Hold it down!"),
    ("celebrate.ogg", "Hooray! It's sparkling clean!"),
    ("repaired.ogg", "You fixed it! Hooray!"),
]

SPEECH = CHEERS + PROMPTS


def make_speech(path, text, tmp):
    said = os.path.join(tmp, "speech.txt")
    with open(said, "w") as f:
        f.write(text + "\n")
    raw = os.path.join(tmp, "speech.wav")
    run(["text2wave", "-eval", "(%s)" % VOICE,
         "-eval", "(set! hts_engine_params (append hts_engine_params "
                  "'((\"-r\" %s))))" % VOICE_RATE,
         "-o", raw, said])
    trimmed = os.path.join(tmp, "speech_trimmed.wav")
    # cut the silence the synthesiser leaves around the words and shorten
    # the pause between two sentences to a breath (a small child's attention
    # wanders in a long one), then add a short room tail, soft edges and a
    # common loudness
    run(["sox", "-R", "-V1", raw, "-r", str(SR), "-c", "1", "-b", "16", trimmed]
        + VOICE_LIFT +
        ["highpass", "90",
         "silence", "-l", "1", "0.01", "0.5%", "-1", "0.2", "0.5%", "reverse",
         "silence", "1", "0.01", "0.5%", "reverse"])
    roomy = os.path.join(tmp, "speech_roomy.wav")
    run(["sox", "-R", "-V1", trimmed, roomy,
         "gain", "-6", "pad", "0.01", "0.25",
         "reverb", "15", "50", "30",
         "fade", "0.005", "reverse", "fade", "0.08", "reverse"])
    # normalising in its own pass: in one chain with reverb it misses the peak
    levelled = os.path.join(tmp, "speech_levelled.wav")
    run(["sox", "-R", "-V1", roomy, levelled, "gain", "-n", "-3"])
    encode(levelled, path)


# ---------------------------------------------------------------------------
# Check and README
# ---------------------------------------------------------------------------

def stat(path):
    res = subprocess.run(["sox", path, "-n", "stat"], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    out = {}
    for line in res.stderr.splitlines():
        if ":" in line:
            key, _, val = line.partition(":")
            try:
                out[key.strip()] = float(val.split()[0])
            except (ValueError, IndexError):
                pass
    return out


PITCH_SR = 8000     # plenty for a voice's fundamental, and quick in Python


def median_pitch(x, sr=PITCH_SR, fmin=70.0, fmax=600.0):
    """Median fundamental (Hz) of the voiced frames of x, 0 if none.

    YIN: per 32 ms frame, the lag whose cumulative-mean-normalised
    difference first dips under 0.15 is the period.  Quiet frames (under
    half the overall RMS) are skipped so breaths and tails do not count.
    """
    frame = int(0.032 * sr)
    hop = int(0.01 * sr)
    lo, hi = int(sr / fmax), int(sr / fmin)
    level = math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    found = []
    for start in range(0, len(x) - frame - hi, hop):
        a = x[start:start + frame]
        if math.sqrt(sum(v * v for v in a) / frame) < 0.5 * level:
            continue
        cmnd = [1.0] * (hi + 1)
        running = 0.0
        for lag in range(1, hi + 1):
            b = x[start + lag:start + lag + frame]
            d = sum((p - q) * (p - q) for p, q in zip(a, b))
            running += d
            cmnd[lag] = d * lag / running if running else 1.0
        for lag in range(lo, hi):
            if cmnd[lag] < 0.15 and cmnd[lag] <= cmnd[lag + 1]:
                y0, y1, y2 = cmnd[lag - 1], cmnd[lag], cmnd[lag + 1]
                bend = y0 - 2.0 * y1 + y2
                found.append(sr / (lag + (0.5 * (y0 - y2) / bend if bend else 0.0)))
                break
    if not found:
        return 0.0
    found.sort()
    return found[len(found) // 2]


def samples_at(path, sr):
    res = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16",
                          "-c", "1", "-r", str(sr), "-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    n = len(res.stdout) // 2
    return [v / 32768.0 for v in struct.unpack("<%dh" % n, res.stdout[:2 * n])]


# Every spoken line is checked to be in the chosen voice's range: a male or
# unlifted fallback voice, or a broken lift, lands outside it.
SPEECH_PITCH = (180.0, 300.0)


# The effects that play looped, each made exactly this long: one sample more
# or less after encoding is a gap or a jump every time round.
LOOPS = ("vacuum.ogg", "water_loop.ogg", "engine_loop.ogg")
LOOP_SECONDS = 2.0


def expected():
    """(file, (shortest, longest) seconds, (lowest, highest) median Hz or None,
    sample rate, exact samples of a loop or None)."""
    table = [(name, rng, None, SR, nsamples(LOOP_SECONDS) if name in LOOPS else None)
             for name, _, _, rng in EFFECTS]
    table += [(name, (0.3, 3.5), SPEECH_PITCH, SR, None) for name, _ in SPEECH]
    table.append(("music.ogg", (27.0, 33.0), None, MUSIC_SR,
                  nsamples(BARS * 4 * BEAT, MUSIC_SR)))
    return table


def ogg_format_problem(path, sr):
    """None when the file opens as an Ogg Vorbis stream, mono at sr."""
    with open(path, "rb") as f:
        head = f.read(64)
    # the first page holds only the identification header: "OggS", 27 bytes
    # of page header with the segment count last, the segment table, then
    # packet type 1, "vorbis", version, channels, rate
    at = 27 + head[26] if len(head) > 26 else len(head)
    if head[:4] != b"OggS" or head[at:at + 7] != b"\x01vorbis" or len(head) < at + 16:
        return "not Ogg Vorbis"
    channels = head[at + 11]
    rate = struct.unpack_from("<I", head, at + 12)[0]
    if (rate, channels) != (sr, 1):
        return "is %d Hz, %d channel(s); wants %d Hz mono" % (rate, channels, sr)
    return None


def check(out_dir, table=None):
    bad = []
    total = 0
    for name, (lo, hi), pitch, sr, loop in table or expected():
        path = os.path.join(out_dir, name)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            bad.append("%s: missing or empty" % name)
            continue
        total += os.path.getsize(path)
        problem = ogg_format_problem(path, sr)
        if problem:
            bad.append("%s: %s" % (name, problem))
            continue
        s = stat(path)
        length = s.get("Length (seconds)", 0.0)
        decoded = int(s.get("Samples read", 0))
        if loop and decoded != loop:
            bad.append("%s: decodes to %d samples; the loop needs exactly %d" %
                       (name, decoded, loop))
        top = max(abs(s.get("Maximum amplitude", 0.0)), abs(s.get("Minimum amplitude", 0.0)))
        rms = s.get("RMS     amplitude", s.get("RMS amplitude", 0.0))
        if not lo <= length <= hi:
            bad.append("%s: length %.3f s outside %.2f..%.2f" % (name, length, lo, hi))
        if top >= 0.99:
            bad.append("%s: clips (peak %.3f)" % (name, top))
        if rms < 0.003:
            bad.append("%s: (nearly) silent (rms %.4f)" % (name, rms))
        voice = ""
        if pitch:
            f0 = median_pitch(samples_at(path, PITCH_SR))
            voice = "  voice %3.0f Hz" % f0
            if not pitch[0] <= f0 <= pitch[1]:
                bad.append("%s: voice at %.0f Hz outside %.0f..%.0f" % ((name, f0) + pitch))
        print("  %-16s %6.3f s  peak %5.1f dBFS  rms %5.1f dBFS  %7d bytes%s" %
              (name, length, 20 * math.log10(max(top, 1e-9)),
               20 * math.log10(max(rms, 1e-9)), os.path.getsize(path), voice))
    print("  total %d bytes (%.2f MB)" % (total, total / 1e6))
    for b in bad:
        print("PROBLEM:", b)
    return not bad


VOICE_NOTES = [
    "## The voice",
    "",
    "Speech is festival's HTS \"slt\" voice (a natural-sounding female",
    "voice), slowed in the model and played back 15 % faster (pitch and",
    "formants up together, a younger, brighter sound at child-friendly",
    "tempo), lifted another semitone, with less boom and a little presence",
    "for phone speakers and a short room reverb.",
    "",
    "How it was chosen: each candidate spoke the fourteen cheers through the",
    "same trimming, reverb and -3 dBFS normalising; medians over the",
    "fourteen (pitch by YIN; range = 10th to 90th percentile of the voiced",
    "frames; \"above 3 kHz\" = level of the part above 3 kHz against the",
    "whole):",
    "",
    "| voice | pitch | range | RMS | length | above 3 kHz |",
    "| --- | --- | --- | --- | --- | --- |",
    "| espeak-ng en-us+f4 (before) | 220 Hz | 4.9 st | -18.3 dBFS | 0.99 s | -14.6 dB |",
    "| flite slt | 178 Hz | 3.0 st | -15.7 dBFS | 0.74 s | -24.5 dB |",
    "| flite slt, f0 mean 230, sd 40 | 238 Hz | 3.5 st | -14.1 dBFS | 0.75 s | -25.2 dB |",
    "| festival HTS slt, as is | 167 Hz | 2.9 st | -17.9 dBFS | 0.72 s | -24.7 dB |",
    "| festival HTS slt, lifted (chosen) | 201 Hz | 2.8 st | -18.0 dBFS | 0.84 s | -19.0 dB |",
    "",
    "espeak-ng's pitch is pleasant and moves, but its spectrogram shows dead",
    "straight harmonics within each vowel and a hard buzz above 3 kHz: the",
    "robot sound.  flite sounds human and takes a pitch target, but it",
    "writes 16 kHz, so nothing is left above 8 kHz and s, f and t go dull.",
    "festival's HTS voice is human, smooth and clear up to 11 kHz; as it is",
    "it is low and hurried for a small child, which the lift and the slower",
    "model fix.  `--check` holds every spoken line to a median pitch of",
    "%.0f-%.0f Hz: a fallback voice fails it, and so do most lines if the" % SPEECH_PITCH,
    "lift is lost.",
    "",
]


def write_readme(out_dir):
    lines = [
        "# Sounds",
        "",
        "Every file here is generated; do not edit by hand. They are committed",
        "and rebuilt by hand only (never by the build, the tests or CI). To",
        "rebuild them all, install the Debian packages",
        "",
        "    apt-get install sox festival festvox-us-slt-hts vorbis-tools ffmpeg",
        "",
        "and from the repository root run:",
        "",
        "    python3 tools/audio/make_audio.py",
        "",
        "Given the same packages it writes the same bytes every time.",
        "`python3 tools/audio/make_audio.py --check` only verifies the files",
        "(present, Ogg Vorbis mono at the right rate, expected length, loops",
        "to the exact sample, not silent, no clipping, speech at the voice's",
        "pitch); `python3 tools/audio/test_make_audio.py` tests that check and",
        "the pitch measure.",
        "",
        "Every sound is Ogg Vorbis, mono, oggenc quality 3 (about 40 kbit/s",
        "for effects and speech), small enough for the browser version to",
        "download on a phone. The loops decode to exactly the samples they",
        "were made with (44100 for 2 s), so they come round without a gap.",
        "",
        "Effects and speech: 22050 Hz; music: 44100 Hz. Each sound is",
        "mastered to its kind's integrated loudness (EBU R128, as ffmpeg's",
        "ebur128 meter reads it; peaks under %.0f dBFS): spoken lines %.0f LUFS," % (PEAK_CEILING, LOUDNESS["speech"]),
        "the celebrations' fanfares %.0f, the other effects %.0f, the loops %.0f" %
        (LOUDNESS["fanfare"], LOUDNESS["effect"], LOUDNESS["loop"]),
        "and the music %.0f, so a voice always carries; the game also lowers" % LOUDNESS["music"],
        "the music while a line is spoken. `tests/audio_loudness.py` measures",
        "every file against this.",
        "",
        "## Effects",
        "",
    ]
    for name, _, desc, _ in EFFECTS:
        lines.append("- `%s` - %s" % (name, desc))
    lines += ["", "## Music", "",
              "- `music.ogg` - soft, cheerful C-major loop, 100 bpm, 12 bars "
              "(28.8 s); the end flows straight back into the start", ""]
    for title, table in (("Cheers (spoken)", CHEERS),
                         ("Prompts and room-end lines (spoken)", PROMPTS)):
        lines += ["## " + title, ""]
        lines += ["- `%s` - \"%s\"" % (name, text) for name, text in table]
        lines.append("")
    lines += VOICE_NOTES
    with open(os.path.join(out_dir, "README.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="output directory")
    ap.add_argument("--check", action="store_true", help="only check existing files")
    args = ap.parse_args()
    out_dir = os.path.abspath(args.out)

    if not args.check:
        for tool in ("sox", "text2wave", "oggenc", "ffmpeg"):
            if not shutil.which(tool):
                sys.exit("missing tool: %s (see this script's first lines)" % tool)
        if not os.path.isdir(VOICE_DIR):
            # text2wave exits 0 even when it cannot load the voice
            sys.exit("missing voice: %s (festvox-us-slt-hts)" % VOICE_DIR)
        os.makedirs(out_dir, exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            for name, fn, _, _ in EFFECTS:
                print("effect ", name)
                write_ogg(os.path.join(out_dir, name), fn(), tmp)
            for name, text in SPEECH:
                print("speech ", name)
                make_speech(os.path.join(out_dir, name), text, tmp)
            print("music   music.ogg")
            make_music(os.path.join(out_dir, "music.ogg"), tmp)
        write_readme(out_dir)

    print("checking", out_dir)
    sys.exit(0 if check(out_dir) else 1)


if __name__ == "__main__":
    main()
