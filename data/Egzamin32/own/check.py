#!/usr/bin/env python3
"""Checks our own question files of today's exam form (data/Egzamin32/own/*.txt) before
the build lays them out: every block complete, numbers unique and within 1001-2999, keys
valid, every picture named in media.tsv with a drawing that exists and every film in
films.tsv with a film of data/pictures/gen/exam32_films.py, no basis that repeats an answer's
text. Prints the counts by kind and weight and the TAK/NIE balance.

    python3 data/Egzamin32/own/check.py [--minimum-basic N --minimum-specialist N
                                         --minimum-per-weight B,S]

Exits 1 when a fault is found or a minimum is not reached."""

import argparse
import collections
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def read_blocks(path):
    block, start = {}, None
    with open(path, encoding="utf-8-sig") as source:
        for number, raw in enumerate(source, 1):
            line = raw.rstrip("\r\n")
            if not line.strip():
                if block:
                    yield start, block
                block, start = {}, None
                continue
            if line.startswith("#"):
                continue
            key, sep, value = line.partition("=")
            if not sep:
                raise ValueError(f"{path}:{number}: no '=' in the line")
            key = key.strip()
            if key in block:
                raise ValueError(f"{path}:{number}: key {key} twice in one block")
            block[key] = value
            start = start or number
    if block:
        yield start, block


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--minimum-basic", type=int, default=0)
    parser.add_argument("--minimum-specialist", type=int, default=0)
    parser.add_argument("--minimum-per-weight", default="0,0")
    args = parser.parse_args()
    min_basic_weight, min_special_weight = (int(v) for v in args.minimum_per_weight.split(","))

    media = {}
    with open(os.path.join(HERE, "media.tsv"), encoding="utf-8") as listing:
        for raw in listing:
            if raw.strip() and not raw.startswith("#"):
                name, drawing = raw.rstrip("\n").split("\t")
                media[name] = drawing

    # The films the generator makes, by name (imported, so that a name never drifts from it).
    sys.path.insert(0, os.path.join(ROOT, "data", "pictures", "gen"))
    import exam32_films
    films = {}
    with open(os.path.join(HERE, "films.tsv"), encoding="utf-8") as listing:
        for raw in listing:
            if raw.strip() and not raw.startswith("#"):
                name, film = raw.rstrip("\n").split("\t")
                films[name] = film

    faults, numbers = [], set()
    counts = collections.Counter()
    keys = collections.Counter()
    pictured = 0
    filmed = 0
    for path in sorted(glob.glob(os.path.join(HERE, "*.txt"))):
        for line, q in read_blocks(path):
            where = f"{os.path.basename(path)}:{line}: pytanie {q.get('number', '?')}"
            try:
                number = int(q["number"])
            except (KeyError, ValueError):
                faults.append(f"{where}: no valid number")
                continue
            if not 1001 <= number <= 2999 or number in numbers:
                faults.append(f"{where}: number outside 1001-2999 or used twice")
            numbers.add(number)
            kind, answer = q.get("kind"), q.get("answer")
            if not q.get("text") or not q.get("topic") or not q.get("basis"):
                faults.append(f"{where}: text, topic and basis are required")
            if q.get("points") not in ("1", "2", "3"):
                faults.append(f"{where}: points must be 1, 2 or 3")
            if kind == "basic":
                if answer not in ("T", "N") or any(k in q for k in "abc"):
                    faults.append(f"{where}: a basic question has answer T or N and no answers a, b, c")
            elif kind == "specialist":
                answers = [q.get(k, "").strip() for k in "abc"]
                if answer not in ("A", "B", "C") or not all(answers) or len(set(answers)) != 3:
                    faults.append(f"{where}: a specialist question needs three different answers and one key A, B or C")
                for text in answers:
                    if text and text.lower() in q.get("basis", "").lower():
                        faults.append(f"{where}: the basis repeats an answer")
            else:
                faults.append(f"{where}: kind must be basic or specialist")
            if "media" in q and q["media"].endswith(".mp4"):
                if q["media"] not in films:
                    faults.append(f"{where}: film {q['media']} is not in films.tsv")
                elif films[q["media"]] not in exam32_films.FILMS:
                    faults.append(f"{where}: film {films[q['media']]} is not made by exam32_films.py")
                elif kind == "basic":
                    pictured += 1
                    filmed += 1
            elif "media" in q:
                if q["media"] not in media:
                    faults.append(f"{where}: media {q['media']} is not in media.tsv")
                elif not os.path.isfile(os.path.join(ROOT, media[q["media"]])):
                    faults.append(f"{where}: drawing {media[q['media']]} is missing")
                elif kind == "basic":
                    pictured += 1
            counts[(kind, q.get("points"))] += 1
            keys[answer] += 1

    basic = sum(v for (k, _), v in counts.items() if k == "basic")
    special = sum(v for (k, _), v in counts.items() if k == "specialist")
    print(f"basic {basic} (TAK {keys['T']}, NIE {keys['N']}, with a picture or film {pictured}, of them films {filmed}),"
          f" specialist {special}"
          f" (A {keys['A']}, B {keys['B']}, C {keys['C']})")
    for kind in ("basic", "specialist"):
        print(f"  {kind}: " + ", ".join(f"weight {w}: {counts[(kind, w)]}" for w in "123"))
    if basic < args.minimum_basic or special < args.minimum_specialist:
        faults.append("fewer questions than the minimum")
    for w in "123":
        if counts[("basic", w)] < min_basic_weight or counts[("specialist", w)] < min_special_weight:
            faults.append(f"fewer questions of weight {w} than the minimum")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
