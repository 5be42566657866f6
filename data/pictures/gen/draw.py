#!/usr/bin/env python3
"""Writes the vector sources of the pictures: one SVG per sign of signs.tsv, one per
road situation of situations.py, the pictures of the advert pages and the
neutral picture. Run it after changing
a drawing and commit what it writes:

    python3 data/pictures/gen/draw.py

The output depends only on these scripts, so running it twice changes nothing.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scenes  # noqa: E402
import situations  # noqa: E402
import advert  # noqa: E402

PICTURES = os.path.dirname(HERE)


def read_catalogue(name):
    codes = []
    with open(os.path.join(PICTURES, name), encoding="utf-8") as catalogue:
        for raw in catalogue:
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            codes.append(line.split("\t", 1)[0].strip())
    return codes


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as current:
            old = current.read()
    if old != content:
        with open(path, "w", encoding="utf-8") as out:
            out.write(content)


def main():
    for code in read_catalogue("signs.tsv"):
        write(os.path.join(PICTURES, "signs", code + ".svg"), scenes.sign_picture(code))
    for name, draw in situations.ALL.items():
        write(os.path.join(PICTURES, "situations", name + ".svg"), draw())
    for name, draw in advert.ALL.items():
        write(os.path.join(PICTURES, "advert", name + ".svg"), draw())
    write(os.path.join(PICTURES, "neutral.svg"), scenes.neutral_picture())


if __name__ == "__main__":
    main()
