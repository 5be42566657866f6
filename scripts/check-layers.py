#!/usr/bin/env python3
"""Checks that the #include lines of the sources only point down the layers.

    content/ archive/ store/        the ground: no widgets, no screens
    pagecheck/                      the check of outside HTML, below everything that shows a page
    printmill/                      the printing library, on its own (and the page check)
    shell/                          main window, frame, message windows, shared screen pieces
    exam/core/ exam32/core/ learn/core/ hints/core/ history/core/
                                    the logic of the screens, without widgets: on the ground only
    exam/ exam32/ learn/ hints/     the screens (learn/ may open the hint window of hints/); exam/, exam32/
                                    and learn/ never include each other
    app/ (and its other folders)    menu, screen catalogue, input, start-up: the top
    tools/                          command-line tools on the ground and the screens' logic (and the
                                    shell's picture format)

A file may include its own folder and the folders its layer lists below. exam/ and learn/ never
include each other. Screens, their logic and the tools never reach for the main window
(TMainForm::Instance()): they are handed their station. Within the shell only the main window
itself may name it so.
Prints every offending line and exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

GROUND = {"content", "archive", "store"}
PAGES = {"pagecheck"}
LOGIC = {"exam/core", "exam32/core", "learn/core", "hints/core", "history/core"}
ALLOWED = {
    "content": {"content"},
    "archive": {"content", "archive"},
    "store": {"content", "store"},
    "pagecheck": {"pagecheck"},
    "printmill": PAGES | {"printmill"},
    "shell": GROUND | {"shell"},
    "exam/core": GROUND | {"exam/core"},
    "exam32/core": GROUND | {"exam32/core"},
    "learn/core": GROUND | {"learn/core"},
    "hints/core": GROUND | PAGES | {"hints/core"},
    "history/core": GROUND | {"history/core"},
    "exam": GROUND | PAGES | {"printmill", "shell", "exam", "exam/core"},
    "exam32": GROUND | PAGES | {"printmill", "shell", "exam32", "exam32/core"},
    "hints": GROUND | PAGES | {"shell", "hints", "hints/core"},
    "learn": GROUND | PAGES | {"shell", "hints", "hints/core", "learn", "learn/core", "history/core"},
    "history": GROUND | {"shell", "history", "history/core"},
    "app": GROUND | LOGIC | PAGES | {"printmill", "shell", "exam", "exam32", "hints", "learn", "history", "app"},
    "tools": GROUND | LOGIC | PAGES | {"printmill", "shell", "tools"},
}


def unit_of(path):
    parts = path.split("/")
    if parts[0] in ("exam", "exam32", "learn", "hints", "history") and len(parts) > 2 and parts[1] == "core":
        return parts[0] + "/core"
    return parts[0] if parts[0] in ALLOWED else None


def sources():
    for top in ("content", "archive", "store", "pagecheck", "printmill", "shell", "app", "exam", "exam32", "learn", "hints", "history", "tools"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), ROOT)


def main():
    files = list(sources())
    owner = {}  # header name -> units that hold a header of that name
    for path in files:
        if path.endswith(".h"):
            owner.setdefault(os.path.basename(path), set()).add(unit_of(path))
    include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
    problems = []
    for path in files:
        unit = unit_of(path)
        with open(os.path.join(ROOT, path), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = include.match(line)
                if match:
                    holders = owner.get(os.path.basename(match.group(1)), set())
                    for holder in sorted(holders - ALLOWED[unit]):
                        if holder != unit and unit not in holders:
                            problems.append(f"{path}:{number}: {unit} includes {match.group(1)} of {holder}, "
                                            "a layer it may not reach")
                if "TMainForm::Instance()" in line:
                    if unit not in ("shell", "app"):
                        problems.append(f"{path}:{number}: {unit} reaches for the main window through "
                                        "TMainForm::Instance(); use the screen's station")
                    elif unit == "shell" and os.path.basename(path) not in ("TMainForm.cpp", "TMainForm.h"):
                        problems.append(f"{path}:{number}: the shell reaches the main window through "
                                        "TMainForm::Instance(); use ScreenHost")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"layers: {len(files)} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
