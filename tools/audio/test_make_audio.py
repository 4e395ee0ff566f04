#!/usr/bin/env python3
"""Tests for make_audio.py's pitch measure and its --check.

    python3 tools/audio/test_make_audio.py

Needs sox; run by hand with the sound tools, like make_audio.py itself.
"""

import contextlib
import io
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_audio as ma  # noqa: E402

SR = ma.PITCH_SR


def voiced(f0, seconds=0.5, harmonics=((1, 1.0),)):
    """A steady tone with the given harmonics, like a held vowel."""
    return [sum(a * math.sin(ma.TAU * f0 * k * i / SR) for k, a in harmonics)
            for i in range(int(seconds * SR))]


# A voice's fundamental is often weaker than its second harmonic; the
# measure must still report the fundamental, not an octave up.
VOWELISH = ((1, 0.6), (2, 1.0), (3, 0.5), (4, 0.25))


class MedianPitch(unittest.TestCase):
    def test_finds_the_fundamental(self):
        for f0, harmonics in [(110.0, ((1, 1.0),)), (200.0, VOWELISH),
                              (247.0, VOWELISH), (440.0, ((1, 1.0), (2, 0.3)))]:
            with self.subTest(f0=f0):
                got = ma.median_pitch(voiced(f0, harmonics=harmonics))
                self.assertAlmostEqual(got, f0, delta=f0 * 0.02)

    def test_nothing_voiced_gives_zero(self):
        rng = random.Random(5)
        for label, x in [("silence", [0.0] * SR),
                         ("noise", [rng.uniform(-1, 1) for _ in range(SR)])]:
            with self.subTest(label):
                self.assertEqual(ma.median_pitch(x), 0.0)

    def test_a_gliding_voice_gives_its_middle(self):
        # the lowest and highest stretches must not pull the answer
        x = (voiced(150.0, 0.15, VOWELISH) + voiced(200.0, 0.2, VOWELISH)
             + voiced(300.0, 0.15, VOWELISH))
        self.assertAlmostEqual(ma.median_pitch(x), 200.0, delta=4.0)

    def test_quiet_frames_do_not_count(self):
        # a loud 220 Hz word with a longer, faint 120 Hz hum after it
        x = voiced(220.0, 0.3, VOWELISH) + [0.05 * v for v in voiced(120.0, 0.6)]
        self.assertAlmostEqual(ma.median_pitch(x), 220.0, delta=5.0)


def sox(*args):
    subprocess.run(["sox", "-R", "-V1"] + list(args), check=True)


# How each fault is made: sox output options, then effects.
FAULTS = {
    "WAV inside": (["-t", "wav"], []),
    "16 kHz": (["-r", "16000"], []),
    "stereo": (["-c", "2"], []),
    "clipping": ([], ["gain", "12"]),
    "silent": ([], ["vol", "0"]),
    "too long": ([], ["pad", "0", "4"]),
    "a loop 10 ms too long": ([], ["pad", "0", "0.01"]),
    "man's voice": ([], ["pitch", "-1000"]),
}


def damaged_copy(src, dst, how):
    if how == "missing":
        return
    if how == "not a sound":
        with open(dst, "w") as f:
            f.write("not a sound")
        return
    out_opts, effects = FAULTS[how]
    sox(src, *out_opts, dst, *effects)


@unittest.skipUnless(shutil.which("sox"), "needs sox")
class Check(unittest.TestCase):
    def run_check(self, how, name="cheer1.ogg"):
        row = next(r for r in ma.expected() if r[0] == name)
        with tempfile.TemporaryDirectory() as d:
            src = os.path.join(ma.DEFAULT_OUT, name)
            if how == "as made":
                shutil.copy(src, d)
            else:
                damaged_copy(src, os.path.join(d, name), how)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                ok = ma.check(d, [row])
        return ok, out.getvalue()

    def test_the_files_as_made_pass(self):
        for name in ("cheer1.ogg", "celebrate.ogg", "fanfare.ogg", "vacuum.ogg", "music.ogg"):
            with self.subTest(name):
                ok, out = self.run_check("as made", name)
                self.assertTrue(ok, out)

    def test_each_fault_is_named(self):
        for how, name, says in [
                ("missing", "cheer1.ogg", "missing or empty"),
                ("not a sound", "cheer1.ogg", "not Ogg Vorbis"),
                ("WAV inside", "cheer1.ogg", "not Ogg Vorbis"),
                ("16 kHz", "cheer1.ogg", "16000 Hz"),
                ("stereo", "cheer1.ogg", "2 channel"),
                ("clipping", "cheer1.ogg", "clips"),
                ("silent", "cheer1.ogg", "silent"),
                ("too long", "cheer1.ogg", "length"),
                # still inside the loop's length range: only the exact count catches it
                ("a loop 10 ms too long", "vacuum.ogg", "decodes to 44321 samples; the loop needs exactly 44100"),
                ("man's voice", "cheer1.ogg", "voice at")]:
            with self.subTest(how):
                ok, out = self.run_check(how, name)
                self.assertFalse(ok, out)
                self.assertIn("PROBLEM: %s: " % name, out)
                self.assertIn(says, out)


if __name__ == "__main__":
    unittest.main()
