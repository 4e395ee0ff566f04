#!/usr/bin/env python3
"""Every shipped sound's loudness, read by a real meter (ffmpeg's EBU R128
ebur128): the spoken lines within 3 LU of each other, so no prompt is lost
beside another; every effect, loop and the music below the quietest line,
so a voice always carries over them.

    tests/audio_loudness.py ASSETS_AUDIO_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "audio"))
from make_audio import kind, loudness  # noqa: E402  the generator's names of each kind, and its meter

SPREAD = 3.0  # LU, the most two spoken lines may differ


def main(folder):
    heard = {f: loudness(os.path.join(folder, f)) for f in sorted(os.listdir(folder)) if f.endswith(".ogg")}
    spoken = {f: v for f, v in heard.items() if kind(f) == "speech"}
    if not spoken:
        sys.exit(f"{folder}: no spoken lines")
    quiet, loud = min(spoken, key=spoken.get), max(spoken, key=spoken.get)
    problems = []
    if spoken[loud] - spoken[quiet] > SPREAD:
        problems.append(f"spoken lines {spoken[quiet]:.1f} ({quiet}) to {spoken[loud]:.1f} LUFS ({loud}): "
                        f"more than {SPREAD} LU apart")
    for f, v in heard.items():
        if f not in spoken and v >= spoken[quiet]:
            problems.append(f"{f} at {v:.1f} LUFS is not below the quietest spoken line ({quiet}, {spoken[quiet]:.1f})")
    for f, v in heard.items():
        print(f"  {f:18} {v:6.1f} LUFS  {kind(f)}")
    for p in problems:
        print("PROBLEM:", p)
    return not problems


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(0 if main(sys.argv[1]) else 1)
