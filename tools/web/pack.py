#!/usr/bin/env python3
"""Packs the game's assets for the browser: what the first screen needs in one
file fetched before the game starts, each room's files in packs fetched after
the menu is up.

    tools/web/pack.py ASSETS SITE CORE_SCENE...

CORE_SCENE names the catalogue's scenes reached without the loading screen,
the first screen first (the menu, then what it opens). The first one's files,
and every file no other scene names (the font, pictures the code names), go
into SITE/core.pack, but for the sounds, which come in SITE/sounds.pack (no
sound plays before a first touch). The files only the other core scenes name
go into SITE/screens.pack, fetched first after the first frame. Each other
scene's own files go into SITE/<scene file's stem>.pack, and the files two or
more of them share into SITE/rooms.pack. The core holds packs.json: each
pack's file, size and files, the order to fetch them in, the packs each scene
file needs, and "screens": the packs fetched before the rest of the code,
which the core scenes need and it does not.

A pack is a little-endian u32 header length, the header (JSON: [[path,
size], ...], paths under ASSETS), then the files' bytes in that order.
A font goes in with the glyphs of Latin text only (the game's words are
English) and without its hinting, which the browser build's FreeType never
runs: a third of its size for the first visit's download.
"""
import io
import json
import os
import struct
import sys
from collections import Counter

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1, general punctuation (dashes, quotes, the ellipsis) and the euro sign.
LATIN_TEXT = [*range(0x20, 0x7F), *range(0xA0, 0x100), *range(0x2010, 0x2028), *range(0x2030, 0x205F), 0x20AC]


def contents(path):
    """A file's bytes as the page gets them: a TrueType font cut to LATIN_TEXT."""
    with open(path, "rb") as f:
        data = f.read()
    if not path.endswith(".ttf"):
        return data
    options = subset.Options()
    options.layout_features = ["kern", "liga", "calt"]
    options.name_IDs = ["*"]  # its copyright and licence names stay
    options.hinting = False  # drawn unhinted: tools/web/build-deps.sh builds FreeType without the interpreter
    font = TTFont(io.BytesIO(data))
    cut = subset.Subsetter(options)
    cut.populate(unicodes=LATIN_TEXT)
    cut.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def files_named(value, assets, found):
    """Every string in a scene's JSON that names a file under assets."""
    if isinstance(value, dict):
        for v in value.values():
            files_named(v, assets, found)
    elif isinstance(value, list):
        for v in value:
            files_named(v, assets, found)
    elif isinstance(value, str) and "/" in value and os.path.isfile(os.path.join(assets, value)):
        found.add(value)
    return found


def shipped(assets):
    """Every file the game ships: no notes, no development scenes."""
    for root, dirs, files in os.walk(assets):
        dirs[:] = sorted(d for d in dirs if d != "dev")
        for f in sorted(files):
            if not f.endswith(".md"):
                yield os.path.relpath(os.path.join(root, f), assets)


def write_pack(path, assets, files, extra=()):
    entries = [(f, contents(os.path.join(assets, f))) for f in files] + list(extra)
    head = json.dumps([[name, len(data)] for name, data in entries], separators=(",", ":")).encode()
    with open(path, "wb") as out:
        out.write(struct.pack("<I", len(head)) + head)
        for _, data in entries:
            out.write(data)
    return os.path.getsize(path)


def main(assets, site, core_scenes):
    catalogue = json.load(open(os.path.join(assets, "scenes", "catalogue.json")))
    names = {entry["name"] for entry in catalogue}
    unknown = sorted(set(core_scenes) - names)
    if unknown:
        sys.exit(f"pack: no scene {', '.join(unknown)} in {assets}/scenes/catalogue.json")
    named = {}  # scene file -> the files it names, itself among them
    for entry in catalogue:
        scene = "scenes/" + entry["file"]
        named[entry["file"]] = files_named(json.load(open(os.path.join(assets, scene))), assets, {scene})
    core_files = [entry["file"] for entry in catalogue if entry["name"] in core_scenes]
    first = next(entry["file"] for entry in catalogue if entry["name"] == core_scenes[0])
    later = {f: files for f, files in named.items() if f not in core_files}  # scenes fetched later
    screens = {f: named[f] for f in core_files if f != first}  # the core scenes after the first
    core_named = set().union(*(named[f] for f in core_files))
    shared_count = Counter(f for files in later.values() for f in files - core_named)
    packs = {"rooms": sorted(f for f, n in shared_count.items() if n > 1)}
    for scene_file, files in later.items():
        packs[os.path.splitext(scene_file)[0]] = sorted(f for f in files - core_named if shared_count[f] == 1)
    in_packs = {f for files in packs.values() for f in files}
    core = [f for f in shipped(assets) if f not in in_packs]
    sounds = [f for f in core if f.endswith((".ogg", ".wav"))]
    after_first = core_named - named[first]
    packs = {"screens": [f for f in core if f in after_first and f not in sounds], "sounds": sounds, **packs}
    core = [f for f in core if f not in sounds and f not in after_first]

    order = [name for name, files in packs.items() if files]
    manifest = {"packs": {}, "order": order, "scenes": {}, "screens": ["screens"] if packs["screens"] else []}
    for name in order:
        manifest["packs"][name] = {"file": name + ".pack", "files": packs[name],
                                   "bytes": write_pack(os.path.join(site, name + ".pack"), assets, packs[name])}
    for scene_file, files in later.items():
        manifest["scenes"][scene_file] = [n for n in order if set(packs[n]) & files]
    for scene_file, files in screens.items():  # their sounds may come after them, as the menu's do
        manifest["scenes"][scene_file] = [n for n in manifest["screens"] if set(packs[n]) & files]
    size = write_pack(os.path.join(site, "core.pack"), assets, core,
                      [("packs.json", json.dumps(manifest, separators=(",", ":")).encode())])
    print(f"pack: core.pack {size} bytes ({len(core)} files); " +
          ", ".join(f"{n}.pack {manifest['packs'][n]['bytes']}" for n in order))


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
