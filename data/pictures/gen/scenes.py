"""Whole pictures (380 x 285): a sign on its post, a road marking seen from above,
a police officer, the neutral picture, and the building blocks of road situations."""

import signs
from svg import (ASPHALT, BLACK, GRASS, WHITE, arrow, at, circle,
                 document, group, line, path, polygon, rect, text, vertical_gradient, fmt)

W, H = 380, 285

SKY = vertical_gradient("sky", [(0, "#e8eff6"), (1, "#c3d3e2")])
FIELD = vertical_gradient("field", [(0, "#c4d3b2"), (1, "#a8bf92")])


def backdrop():
    return rect(0, 0, W, H, "url(#sky)") + rect(0, 222, W, 63, "url(#field)") + line(0, 222, W, 222, "#a9b99a", 1)


def post(top, x=190, width=12):
    return rect(x - width / 2, top, width, H - 10 - top, "#8e959c") + rect(x - width / 2, top, 3, H - 10 - top, "#b3b9bf")


def sign_picture(code):
    kind, body, post_offset = signs.build_sign(code)
    if kind == "officer":
        return officer_picture(body)
    if kind == "marking":
        return marking_picture(code)
    if kind == "light":
        cy, scale = 116, 0.95
    else:
        cy, scale = 112, 0.95
    top = cy + post_offset * scale - 4
    content = backdrop() + post(top) + at(190, cy, body, scale)
    return document(content, defs=SKY + FIELD)


def officer_picture(body):
    road = vertical_gradient("road", [(0, "#9a9ea3"), (1, "#6f7378")])
    content = rect(0, 0, W, H, "url(#sky)") + polygon([(0, 170), (W, 170), (W, H), (0, H)], "url(#road)")
    content += polygon([(150, 170), (230, 170), (300, H), (80, H)], "#858a8f")
    content += line(0, 170, W, 170, "#cfd5db", 2)
    # a round platform where the officer stands, in the middle of the junction
    content += ellipse_shadow(190, 250)
    content += at(190, 140, body, 1.05)
    return document(content, defs=SKY + road)


def ellipse_shadow(x, y):
    return f'<ellipse cx="{x}" cy="{y}" rx="60" ry="12" fill="#3e4145" opacity="0.5"/>'


# ---------------------------------------------------------------- road markings from above


def dashes(x, y0, y1, length, gap, width=5, color=WHITE):
    out = ""
    y = y0
    while y < y1:
        out += rect(x - width / 2, y, width, min(length, y1 - y), color)
        y += length + gap
    return out


def top_car(x, y, color, angle=0.0, label=None, scale=1.0):
    """A car seen from above, pointing up at angle 0 (degrees clockwise)."""
    car = rect(-13, -24, 26, 48, color, rx=7, stroke="#222222", sw=1.2)
    car += rect(-10, -14, 20, 9, "#23303c", rx=2) + rect(-10, 12, 20, 6, "#23303c", rx=2)
    car += rect(-11, -23, 6, 3, "#fff7c2", rx=1) + rect(5, -23, 6, 3, "#fff7c2", rx=1)
    out = at(x, y, group(car, f"rotate({fmt(float(angle))}) scale({fmt(float(scale))})"))
    if label:
        out += label_badge(x, y, label)
    return out


def label_badge(x, y, label):
    return circle(x, y, 10, WHITE, stroke=BLACK, sw=1.5) + text(x, y + 5, label, 14, BLACK)


def marking_picture(code):
    road_left, road_right = 110, 270
    content = rect(0, 0, W, H, GRASS) + rect(road_left, 0, road_right - road_left, H, ASPHALT)
    centre = (road_left + road_right) / 2
    car = top_car(230, 200, "#d94c3a")
    if code == "P-1a":
        content += dashes(centre, -10, H, 36, 54) + car
    elif code == "P-2":
        content += rect(centre - 2.5, 0, 5, H, WHITE) + car
    elif code == "P-3a":
        content += rect(centre + 4, 0, 5, H, WHITE) + dashes(centre - 6, -10, H, 36, 36) + car
    elif code == "P-4":
        content += rect(centre - 8, 0, 5, H, WHITE) + rect(centre + 3, 0, 5, H, WHITE) + car
    elif code == "P-6":
        content += dashes(centre, -10, H, 54, 18) + car
    elif code == "P-7b":
        content += rect(road_left + 6, 0, 6, H, WHITE) + rect(road_right - 12, 0, 6, H, WHITE)
        content += dashes(centre, -10, H, 36, 54) + car
    elif code == "P-8a":
        content += dashes(centre, -10, H, 36, 54)
        content += arrow([(230, 200), (230, 70)], WHITE, 10, 34) + top_car(230, 250, "#3a6fd9")
    elif code == "P-10":
        content += "".join(rect(road_left + 8 + k * 20, 96, 12, 70, WHITE) for k in range(8))
        content += top_car(230, 236, "#d94c3a")
    elif code == "P-11":
        for k in range(9):
            content += rect(road_left + 4 + k * 18, 110, 10, 10, WHITE) + rect(road_left + 4 + k * 18, 152, 10, 10, WHITE)
        content += top_car(230, 236, "#d94c3a")
    elif code == "P-12":
        content += rect(centre - 2.5, 0, 5, H, WHITE)
        content += rect(centre, 130, road_right - centre - 6, 14, WHITE)
        content += text(centre + 40, 190, "STOP", 30, WHITE)
        content += top_car(230, 246, "#d94c3a")
        content += rect(0, 80, W, 40, ASPHALT)
        content += "".join(rect(x, 98, 30, 4, WHITE) for x in range(0, W, 60))
    elif code == "P-13":
        content += rect(centre - 2.5, 0, 5, H, WHITE)
        content += "".join(polygon([(x, 132), (x + 14, 132), (x + 7, 152)], WHITE) for x in range(int(centre) + 6, road_right - 12, 20))
        content += top_car(230, 230, "#d94c3a") + rect(0, 80, W, 40, ASPHALT)
        content += "".join(rect(x, 98, 30, 4, WHITE) for x in range(0, W, 60))
    elif code == "P-14":
        content += rect(centre - 2.5, 0, 5, H, WHITE)
        content += "".join(rect(x, 134, 12, 12, WHITE) for x in range(int(centre) + 6, road_right - 10, 22))
        content += top_car(230, 230, "#d94c3a") + rect(0, 80, W, 40, ASPHALT)
        content += "".join(rect(x, 98, 30, 4, WHITE) for x in range(0, W, 60))
    elif code == "P-21":
        content += dashes(centre, -10, 40, 36, 54) + dashes(centre, 250, H, 36, 54)
        content += polygon([(centre, 50), (centre + 24, 140), (centre, 240), (centre - 24, 140)], "none", stroke=WHITE, sw=5)
        for k in range(-5, 6):
            y = 140 + k * 16
            half = 24 * (1 - abs(y - 140) / 92.0) - 3
            if half > 2:
                content += line(centre - half, y + half * 0.6, centre + half, y - half * 0.6, WHITE, 4, cap="butt")
        content += top_car(230, 220, "#d94c3a")
    else:
        raise KeyError(code)
    return document(content)


# ---------------------------------------------------------------- the neutral picture


def neutral_picture():
    gradient = ('<linearGradient id="calm" x1="0" y1="0" x2="1" y2="1">'
                '<stop offset="0" stop-color="#dfe7ef"/><stop offset="1" stop-color="#9fb3c8"/></linearGradient>')
    content = rect(0, 0, W, H, "url(#calm)")
    content += path("M0,210 Q95,170 190,200 T380,190 L380,285 L0,285 Z", fill="#8ea5bc", opacity=0.45)
    content += path("M0,240 Q120,210 230,238 T380,232 L380,285 L0,285 Z", fill="#7f97b0", opacity=0.45)
    content += text(366, 274, "Vialto", 16, WHITE, anchor="end", opacity=0.85)
    return document(content, defs=gradient)
