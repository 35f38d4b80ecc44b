#!/usr/bin/env python3
"""Packs the page's data folder: a copy of the game's data (and the baked font) with the JSON
files' whitespace between tokens taken out, every string and number kept byte for byte, so
the page downloads less and reads the same records as the desktop. The TrueType font stays
out (the page draws from the baked atlas). Beside the folder goes `data-version`: the version
of the source folder, computed as the desktop computes it, so a recording made in the page
replays on the desktop without a warning.

usage: pack-data.py --data DIR --fonts DIR --out DIR
"""
import argparse
import json
import os
import shutil
import sys


def minify(text):
    """The JSON text without the whitespace outside its strings."""
    out = []
    in_string = escaped = False
    for c in text:
        if in_string:
            out.append(c)
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif c not in " \t\r\n":
            out.append(c)
    return "".join(out)


def data_version(data_dir):
    """FNV-1a over the files' relative names and bytes, in path order, the top-level fonts
    folder left out: what the desktop program reports as the data version."""
    files = []
    for root, dirs, names in os.walk(data_dir):
        rel_root = os.path.relpath(root, data_dir)
        if rel_root == ".":
            dirs[:] = [d for d in dirs if d != "fonts"]
        for n in names:
            full = os.path.join(root, n)
            if os.path.isfile(full):
                files.append(os.path.relpath(full, data_dir).split(os.sep))
    files.sort()
    h = 1469598103934665603
    mask = (1 << 64) - 1

    def mix(data):
        nonlocal h
        for b in data:
            h = ((h ^ b) * 1099511628211) & mask

    for parts in files:
        mix("/".join(parts).encode("utf-8") + b"\0")
        with open(os.path.join(data_dir, *parts), "rb") as f:
            mix(f.read())
    return "%016x" % h


def copy_tree(source, target):
    for root, _, names in os.walk(source):
        rel = os.path.relpath(root, source)
        for n in sorted(names):
            if n.endswith(".ttf"):
                continue
            src = os.path.join(root, n)
            dst = os.path.normpath(os.path.join(target, rel, n))
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if n.endswith(".json"):
                with open(src, encoding="utf-8") as f:
                    text = f.read()
                try:
                    json.loads(text)
                except ValueError as e:
                    sys.exit("pack-data: %s: not JSON (%s)" % (src, e))
                with open(dst, "w", encoding="utf-8", newline="") as f:
                    f.write(minify(text))
            else:
                shutil.copyfile(src, dst)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--data", required=True)
    p.add_argument("--fonts", required=True)
    p.add_argument("--out", required=True)
    a = p.parse_args()
    folder = os.path.join(a.out, "data")
    shutil.rmtree(folder, ignore_errors=True)
    copy_tree(a.data, folder)
    copy_tree(a.fonts, os.path.join(folder, "fonts"))
    with open(os.path.join(a.out, "data-version"), "w") as f:
        f.write(data_version(a.data))


if __name__ == "__main__":
    main()
