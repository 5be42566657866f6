#!/usr/bin/env python3
"""Builds the question bank and its companion files from the authoring sources.

The questions are written in a compact form, one file per topic, under
data/source/pytania/*.txt (UTF-8).  A file looks like this:

    @ Znaki i sygnały ogólne | Dział 1
    # 12 | A-7 | 3,17
    Q Co oznacza znak przedstawiony na rysunku?
    + a correct answer
    - a wrong answer
    - a wrong answer
    B Z A-7

"@ topic | section" opens a topic.  "# number | picture | rules" opens a question:
the picture is a road-sign code, a situation id SIT-NN or "-" (no picture of its
own), the rules are the numbers of the rule hints that explain the question (or
"-").  Three answer lines follow, "+" for a correct one and "-" for a wrong one,
then "B" with the legal basis.  Basis shorthands (parts separated by ";"):
    U art. 25 ust. 1   -> Ustawa: art. 25 ust. 1       (Prawo o ruchu drogowym)
    Z A-7              -> Rozporządzenie: znak A-7   (on signs and signals)
A sign is named by its code only: the learning screen shows the basis before the answers,
and a sign's name from the regulation is often the very answer the question asks for.
    anything else      -> taken as written
The parts of one kind are gathered: "Ustawa: art. 17, art. 25; Rozporządzenie: znak A-7".

Writes:
    data/rcdata/PYTANIA.ini          the bank (resource PYTANIA)
    data/Dane/Nauka/Podstawy.ini     legal basis of every question
    data/Dane/Zasady/Zasady.ini      question -> rule hints
    data/pictures/map.tsv            picture name -> what the picture shows
"""
import argparse
import glob
import os
import random
import re
import sys

# Numbers that must stay unused (tests ask for them as questions the delivered bank lacks).
RESERVED_NUMBERS = {434}
SIGN_REGULATION = "Rozporządzenie w sprawie znaków i sygnałów drogowych"
VEHICLE_REGULATION = ("Rozporządzenie w sprawie warunków technicznych pojazdów oraz zakresu ich "
                      "niezbędnego wyposażenia")


class Question:
    def __init__(self, number, picture, rules, topic, section, origin):
        self.number = number
        self.picture = picture
        self.rules = rules
        self.topic = topic
        self.section = section
        self.origin = origin
        self.text = ""
        self.answers = []
        self.basis = ""

    @property
    def image(self):
        return "A%04d" % self.number if self.picture else "A0000"


def expand_basis(text, origin="basis"):
    """Expands the shorthands; the learning menu tells the learner that "Ustawa" is the road
    traffic act and "Rozporządzenie" the regulation on signs and signals, which keeps the
    basis short enough for its two-line label."""
    act, signs, others = [], [], []
    for part in (p.strip() for p in text.split(";")):
        if part.startswith("U "):
            act.append(part[2:].strip())
        elif part.startswith("Z "):
            code, _, name = part[2:].strip().partition(" ")
            if name.strip():
                fail(origin, "name the sign %s by its code only: its name may answer the question" % code)
            signs.append("znak %s" % code)
        elif part.startswith(SIGN_REGULATION + " – "):
            signs.append(part[len(SIGN_REGULATION) + 3:])
        elif part.startswith(VEHICLE_REGULATION):
            others.append("Rozporządzenie o warunkach technicznych pojazdów" + part[len(VEHICLE_REGULATION):])
        elif part:
            others.append(part)
    parts = []
    if act:
        parts.append("Ustawa: " + ", ".join(act))
    if signs:
        parts.append("Rozporządzenie: " + ", ".join(signs))
    return "; ".join(parts + others)


def fail(origin, message):
    sys.exit("%s: %s" % (origin, message))


def parse(paths):
    questions = []
    for path in paths:
        topic = section = None
        current = None
        with open(path, encoding="utf-8") as source:
            for line_no, raw in enumerate(source, 1):
                line = raw.strip()
                origin = "%s:%d" % (path, line_no)
                if not line or line.startswith(";"):
                    continue
                tag, _, rest = line.partition(" ")
                rest = rest.strip()
                if tag == "@":
                    topic, _, section = (s.strip() for s in rest.partition("|"))
                elif tag == "#":
                    fields = [f.strip() for f in rest.split("|")]
                    if len(fields) != 3 or not fields[0].isdigit():
                        fail(origin, "question header must be '# number | picture | rules'")
                    if topic is None:
                        fail(origin, "question before any '@ topic | section' line")
                    picture = None if fields[1] == "-" else fields[1]
                    rules = [] if fields[2] == "-" else [r.strip() for r in fields[2].split(",")]
                    current = Question(int(fields[0]), picture, rules, topic, section, origin)
                    questions.append(current)
                elif current is None:
                    fail(origin, "text outside a question")
                elif tag == "Q":
                    current.text = rest
                elif tag in ("+", "-"):
                    current.answers.append((rest, tag == "+"))
                elif tag == "B":
                    current.basis = expand_basis(rest, origin)
                else:
                    fail(origin, "unknown line tag %r" % tag)
    return questions


def check(questions, known_rules):
    seen = {}
    for q in questions:
        if q.number in seen:
            fail(q.origin, "question %d already defined at %s" % (q.number, seen[q.number]))
        seen[q.number] = q.origin
        if not 1 <= q.number <= 9999:
            fail(q.origin, "question number out of range")
        if q.number in RESERVED_NUMBERS:
            fail(q.origin, "number %d is kept free: tests use it as a number the bank lacks" % q.number)
        if not q.text:
            fail(q.origin, "no question text")
        if len(q.answers) != 3 or any(not a for a, _ in q.answers):
            fail(q.origin, "a question needs exactly three non-empty answers")
        if not any(v for _, v in q.answers):
            fail(q.origin, "no correct answer")
        if not q.basis:
            fail(q.origin, "no legal basis")
        for text in [q.text, q.basis] + [a for a, _ in q.answers]:
            try:
                text.encode("cp1250")
            except UnicodeEncodeError as error:
                fail(q.origin, "not representable in Windows-1250: %r" % text[error.start:error.end])
        for rule in q.rules:
            if known_rules is not None and rule not in known_rules:
                fail(q.origin, "rule %s has no fragment HTML_%s.html" % (rule, rule))


class Output:
    """Writes the generated files, or with check set only compares them with the files on
    disk, so that a test can tell when the committed files no longer match their sources."""

    def __init__(self, check):
        self.check = check
        self.stale = []

    def put(self, path, text, newline="\r\n"):
        data = text.replace("\n", newline).encode("utf-8")
        if self.check:
            try:
                with open(path, "rb") as current:
                    if current.read() == data:
                        return
            except OSError:
                pass
            self.stale.append(path)
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)

    def lines(self, path, lines):
        self.put(path, "\n".join(lines) + "\n")


def arranged(q):
    """The answers in the order the bank shows them.

    Authors write the right answers first; shown in that order, a learner who always marks A
    would pass. So the order is mixed, the same for a question at every build (seeded by its
    number), and the letter of a right answer says nothing about it.
    """
    answers = list(q.answers)
    random.Random("vialto-answers-%d" % q.number).shuffle(answers)
    return answers


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a generated file differs from its sources")
    args = parser.parse_args()
    output = Output(args.check)
    root = os.path.abspath(args.root)

    sources = sorted(glob.glob(os.path.join(root, "data/source/pytania/*.txt")))
    questions = parse(sources)
    rule_files = glob.glob(os.path.join(root, "data/rcdata/HTML_*.html"))
    known_rules = {re.match(r"HTML_(\d+)\.html$", os.path.basename(f)).group(1)
                   for f in rule_files if re.match(r"HTML_(\d+)\.html$", os.path.basename(f))}
    check(questions, known_rules or None)
    # The bank is grouped by topic (in the order the topics first appear), numbers ascending.
    topic_order = {}
    for q in questions:
        topic_order.setdefault(q.topic, len(topic_order))
    questions.sort(key=lambda q: (topic_order[q.topic], q.number))

    bank = []
    for q in questions:
        bank += ["[%d]" % q.number, "C2=" + q.section, "C1=" + q.topic, "Q=" + q.text]
        answers = arranged(q)
        bank += ["A%d=%s" % (i + 1, a) for i, (a, _) in enumerate(answers)]
        bank += ["V%d=%d" % (i + 1, 1 if v else 0) for i, (_, v) in enumerate(answers)]
        bank += ["Img=" + q.image, ""]
    output.lines(os.path.join(root, "data/rcdata/PYTANIA.ini"), bank[:-1])

    bases = ["[Podstawy]"] + ["Podst%d=%s" % (q.number, q.basis) for q in questions]
    output.lines(os.path.join(root, "data/Dane/Nauka/Podstawy.ini"), bases)

    hints = []
    for q in questions:
        if q.rules:
            hints += ["[%d]" % q.number, "Count=%d" % len(q.rules)]
            hints += ["%d=%s" % (i + 1, r) for i, r in enumerate(q.rules)]
            hints.append("")
    output.lines(os.path.join(root, "data/Dane/Zasady/Zasady.ini"), hints[:-1] if hints else [])

    pictures = ["%s\t%s" % (q.image, q.picture) for q in questions if q.picture]
    output.put(os.path.join(root, "data/pictures/map.tsv"), "\n".join(pictures) + "\n", newline="\n")

    counts = {}
    for q in questions:
        counts[q.topic] = counts.get(q.topic, 0) + 1
    for topic, n in sorted(counts.items(), key=lambda kv: -kv[1]):
        print("%4d  %s" % (n, topic))
    right = {}
    for q in questions:
        k = sum(1 for _, v in q.answers if v)
        right[k] = right.get(k, 0) + 1
    print("questions: %d, own pictures: %d, with hints: %d, correct answers 1/2/3: %s"
          % (len(questions), len(pictures), sum(1 for q in questions if q.rules),
             "/".join(str(right.get(k, 0)) for k in (1, 2, 3))))


    if output.stale:
        sys.exit("out of date (run tools/setgen/make_bank.py): " + ", ".join(output.stale))


if __name__ == "__main__":
    main()
