"""Pictures of the advert pages (Dane/Reklama): the handbook's cover, the program
and a driving lesson. 240 x 180 drawings, rendered as JPEG beside the pages."""

import signs
from svg import WHITE, at, circle, document, group, rect, text
from topdown import car

W, H = 240, 180


def cover():
    out = rect(0, 0, W, H, "#e9eef3")
    # the book, slightly turned
    book = rect(-62, -80, 124, 160, "#1b5faa", rx=4) + rect(-62, -80, 10, 160, "#144a86")
    book += text(6, -50, "PODRĘCZNIK", 13, WHITE) + text(6, -33, "KIEROWCY", 13, WHITE)
    book += text(6, -17, "kategorii B", 10, "#dbe6f3", weight="normal")
    book += at(6, 16, signs.give_way()[0], 0.2) + at(-20, 56, signs.prohibition()[0], 0.16)
    book += at(32, 56, signs.mandatory(lambda c, bg: signs.m_arrow([(0, 56), (0, -56)])(c, bg))[0], 0.16)
    out += at(120, 90, group(book, "rotate(-4)"))
    return document(out, W, H)


def program():
    out = rect(0, 0, W, H, "#dfe6ee") + rect(14, 12, 212, 156, "#2d3a4a", rx=6) + rect(20, 18, 200, 136, WHITE)
    out += rect(20, 18, 200, 16, "#1b5faa") + text(120, 30, "Vialto B", 10, WHITE)
    out += at(70, 86, signs.give_way()[0], 0.22)
    for k, label in enumerate("ABC"):
        y = 54 + k * 30
        out += rect(112, y, 100, 22, "#eef3f8", rx=3, stroke="#9fb3c8", sw=1)
        out += text(124, y + 15, label, 11, "#1b5faa")
        out += rect(136, y + 9, 60 - k * 10, 4, "#9fb3c8")
    out += rect(26, 138, 40, 10, "#2f9a4a", rx=2) + rect(70, 138, 40, 10, "#d4202a", rx=2)
    out += rect(100, 168, 40, 8, "#2d3a4a")
    return document(out, W, H)


def lesson():
    out = rect(0, 0, W, H, "#9cbb7c") + rect(70, 0, 100, H, "#6d7073")
    for y in range(0, H, 40):
        out += rect(118, y, 4, 22, WHITE)
    out += car(145, 110, "#f4f4f4", 0, None, length=70, width=38)
    out += rect(133, 88, 24, 18, "#1b5faa", rx=2) + text(145, 103, "L", 15, WHITE)
    out += at(40, 60, signs.warning(lambda c, bg: signs.p.crossing_pedestrian(c, bg))[0], 0.22)
    out += circle(40, 88, 2, "#555555")
    return document(out, W, H)


ALL = {"okladka": cover, "program": program, "lekcje": lesson}
