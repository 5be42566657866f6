#!/usr/bin/env python3
"""Pictures of our own bank of today's exam form, 640 x 360 (the form shows its media at
least that large). Two kinds of scene:

- `view`: the road as the learner sees it from the driver's seat, with signs on posts on
  the right and what lies ahead (a junction, a crossing, a car, tracks);
- `plan`: a junction or a road seen from above, the learner's car marked "A".

Each picture is named in SCENES; run this file to write data/pictures/exam32/<ID>.svg.
A picture shows the situation and nothing that answers its question: no lamp of the
learner's car lit and no track of travel that shows the manoeuvre the learner must choose
(other road users' indicators and hazard lights are part of the situation).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import signs  # noqa: E402
import pictograms as p  # noqa: E402
from svg import (ASPHALT, BLACK, GRASS, RED, WHITE, at, circle, document, group, line, polygon, rect,  # noqa: E402
                 vertical_gradient)
from topdown import PAVEMENT, ambulance, bus, car, cyclist, person, ring_heading, tram  # noqa: E402

W, H = 640, 360
HORIZON, VP_X, SCALE = 150, 330, 0.626
OUT = os.path.join(os.path.dirname(HERE), "exam32")


# ---------------------------------------------------------------- the driver's view


def project(lateral, depth):
    """A point of the road surface `lateral` metres right of the driver's eye line and
    `depth` metres ahead, on the picture."""
    y = HORIZON + 1260.0 / depth
    return (VP_X + lateral * (y - HORIZON) * SCALE, y)


def quad(l0, l1, d0, d1, fill, **kw):
    return polygon([project(l0, d0), project(l1, d0), project(l1, d1), project(l0, d1)], fill, **kw)


def sign_body(code):
    if code.startswith("B-33-"):
        number = code.split("-")[2]
        return signs.prohibition(lambda c, bg: p.speed_number(c, bg, number, 62))[0]
    if code.startswith("T-1-"):
        return signs.plate([(code.split("-", 2)[2], 0)])[0]
    return signs.build_sign(code)[1]


def sign_post(codes, x=560, top=56, size=108):
    """Signs one above the other on one post; plates (T-) are drawn smaller."""
    out, y = "", top
    parts = []
    for code in codes:
        small = code.startswith("T-")
        s = size * (0.45 if small else 1.0)
        parts.append((code, y + s / 2, s))
        y += s + 6
    out += rect(x - 4, top + 10, 8, 262 - top, "#8e959c") + rect(x - 4, top + 10, 2, 262 - top, "#b3b9bf")
    for code, cy, s in parts:
        out += at(x, cy, sign_body(code), (size * 0.9 / 90.0) if code.startswith("T-") else s / 210.0)
    return out


def view(signs_right=(), centre="dashed", ahead="", second_post=(), town=False, edge=True, extra="", night=False, fog=False, dual=False):
    if night:
        sky = vertical_gradient("sky32", [(0, "#0c1424"), (1, "#263750")])
    else:
        sky = vertical_gradient("sky32", [(0, "#dbe6f1"), (1, "#b9cde0")])
    out = rect(0, 0, W, HORIZON + 2, "url(#sky32)") + rect(0, HORIZON, W, H - HORIZON, "#3d4a36" if night else "#a4bd8c")
    if town:
        for k, (x, w, h) in enumerate(((20, 70, 60), (100, 50, 45), (430, 80, 55), (520, 60, 40), (585, 55, 62))):
            out += rect(x, HORIZON - h, w, h, ("#c9b79c", "#b7a58e", "#d1c2ad")[k % 3])
            out += "".join(rect(x + 8 + 16 * i, HORIZON - h + 10, 8, 10, "#7d8fa3") for i in range((w - 8) // 16))
    # the carriageway: one lane each way, the learner in the right lane
    out += polygon([project(-5.25, 6), project(1.75, 6), project(1.75, 400), project(-5.25, 400)], ASPHALT)
    if town:
        out += polygon([project(1.75, 6), project(4.5, 6), project(4.5, 400), project(1.75, 400)], PAVEMENT)
        out += polygon([project(-5.25, 6), project(-8, 6), project(-8, 400), project(-5.25, 400)], PAVEMENT)
    if edge and not town:
        out += quad(1.45, 1.6, 6, 400, WHITE) + quad(-5.1, -4.95, 6, 400, WHITE)
    if centre == "dashed":
        d = 6.0
        while d < 120:
            out += quad(-1.83, -1.67, d, d + 3, WHITE)
            d += 9
    elif centre == "solid":
        out += quad(-1.83, -1.67, 6, 400, WHITE)
    elif centre == "double":
        out += quad(-2.0, -1.88, 6, 400, WHITE) + quad(-1.62, -1.5, 6, 400, WHITE)
    elif centre in ("solid-mine", "dashed-mine"):
        # a line crossable from one side: the line nearer the learner decides
        solid, dashed = (-1.62, -2.0) if centre == "solid-mine" else (-2.0, -1.62)
        out += quad(solid, solid + 0.12, 6, 400, WHITE)
        d = 6.0
        while d < 120:
            out += quad(dashed, dashed + 0.12, d, d + 3, WHITE)
            d += 6
    if dual:  # a dual carriageway: the median and its safety barrier on the left
        out += polygon([project(-5.25, 6), project(-8, 6), project(-8, 400), project(-5.25, 400)], "#7fa862")
        out += quad(-6.0, -5.9, 6, 400, "#b9bec4") + quad(-6.05, -5.85, 6, 400, "#8e959c", opacity=0.5)
    if night:
        out += polygon([project(-5.25, 6), project(1.75, 6), project(1.75, 400), project(-5.25, 400)], "#000000", opacity=0.45)
    out += ahead
    if second_post:
        out += sign_post(second_post, x=470, top=110, size=70)
    if signs_right:
        out += sign_post(signs_right)
    out += extra
    if fog:
        out += rect(0, 0, W, H, "#e6e9ec", opacity=0.72)
    # the bonnet of the learner's car
    out += polygon([(150, 360), (190, 330), (470, 330), (510, 360)], "#2f4b6b") + rect(150, 352, 360, 8, "#263d57")
    return document(out, W, H, defs=sky)


def side_road(depth=14, width=7, left=True, right=True):
    """A road crossing ours `depth` metres ahead."""
    y0, y1 = project(0, depth + width)[1], project(0, depth)[1]
    out = ""
    if right:
        out += polygon([project(1.75, depth + width), (W, y0 - 4), (W, y1 + 10), project(1.75, depth)], ASPHALT)
    if left:
        out += polygon([project(-5.25, depth + width), (0, y0 - 4), (0, y1 + 10), project(-5.25, depth)], ASPHALT)
    return out


def zebra(depth=12, length=4):
    out, lat = "", -5.0
    while lat < 1.6:
        out += quad(lat, lat + 0.5, depth, depth + length, WHITE)
        lat += 1.0
    return out


def car_rear(lateral, depth, color="#b83228", left_lit=False):
    x, y = project(lateral, depth)
    s = (y - HORIZON) * SCALE  # pixels per metre at that depth
    w, h = 1.8 * s, 1.3 * s
    out = rect(x - w / 2, y - h, w, h, color, rx=s * 0.2, stroke="#222", sw=1)
    out += rect(x - w * 0.4, y - h * 0.95, w * 0.8, h * 0.35, "#2a3642", rx=s * 0.1)
    out += rect(x - w / 2 + 2, y - h * 0.45, w * 0.18, h * 0.14, "#7a1010") + rect(x + w / 2 - 2 - w * 0.18, y - h * 0.45, w * 0.18, h * 0.14, "#7a1010")
    out += rect(x - w / 2, y - h * 0.12, w, h * 0.12, "#222")
    if left_lit:  # the other driver's indicator, blinking
        out += circle(x - w / 2 + 2, y - h * 0.55, s * 0.16, "#ff9a1a", stroke="#ffe0a0", sw=1.5)
    return out


def moto_rear(lateral, depth):
    x, y = project(lateral, depth)
    s = (y - HORIZON) * SCALE
    out = rect(x - 0.1 * s, y - 0.6 * s, 0.2 * s, 0.6 * s, "#222", rx=0.08 * s)
    out += rect(x - 0.28 * s, y - 1.3 * s, 0.56 * s, 0.7 * s, "#3a4a8a", rx=0.12 * s)
    out += circle(x, y - 1.55 * s, 0.2 * s, "#f2f2f2", stroke="#222", sw=1) + rect(x - 0.12 * s, y - 0.75 * s, 0.24 * s, 0.1 * s, "#b01010")
    return out


def bike_rear(lateral, depth):
    x, y = project(lateral, depth)
    s = (y - HORIZON) * SCALE
    out = rect(x - 0.04 * s, y - 0.7 * s, 0.08 * s, 0.7 * s, "#222")
    out += rect(x - 0.22 * s, y - 1.45 * s, 0.44 * s, 0.7 * s, "#2f9a4a", rx=0.1 * s)
    out += circle(x, y - 1.62 * s, 0.17 * s, "#6b4a2a") + rect(x - 0.06 * s, y - 0.55 * s, 0.12 * s, 0.08 * s, "#d01010")
    return out


def officer_view(depth=16):
    x, y = project(-1.75, depth)
    return at(x, y - 95, signs.build_sign("POLICJA-PRZOD")[1], 0.8)


def car_front(lateral, depth, color="#2f62c9", lamps=False):
    x, y = project(lateral, depth)
    s = (y - HORIZON) * SCALE
    w, h = 1.8 * s, 1.3 * s
    out = rect(x - w / 2, y - h, w, h, color, rx=s * 0.2, stroke="#222", sw=1)
    out += rect(x - w * 0.4, y - h * 0.95, w * 0.8, h * 0.35, "#2a3642", rx=s * 0.1)
    out += rect(x - w / 2 + 2, y - h * 0.45, w * 0.2, h * 0.14, "#fff6bf") + rect(x + w / 2 - 2 - w * 0.2, y - h * 0.45, w * 0.2, h * 0.14, "#fff6bf")
    if lamps:  # the other car's dipped beams, seen at night
        for lx in (x - w / 2 + 2 + w * 0.1, x + w / 2 - 2 - w * 0.1):
            out += circle(lx, y - h * 0.38, s * 0.35, "#fff8d0", opacity=0.55) + circle(lx, y - h * 0.38, s * 0.15, "#ffffff")
    return out


def walker(lateral, depth, color="#2f9a4a", child=False):
    x, y = project(lateral, depth)
    s = (y - HORIZON) * SCALE * (0.7 if child else 1.0)
    out = rect(x - 0.22 * s, y - 1.75 * s + 0.35 * s, 0.44 * s, 0.8 * s, color, rx=0.1 * s)
    out += rect(x - 0.2 * s, y - 0.6 * s, 0.15 * s, 0.6 * s, "#333") + rect(x + 0.05 * s, y - 0.6 * s, 0.15 * s, 0.6 * s, "#333")
    out += circle(x, y - 1.6 * s, 0.17 * s, "#e0b48a")
    return out


def rails_across(depth=14):
    out = ""
    for d in (depth, depth + 1.5, depth + 5, depth + 6.5):
        out += quad(-5.25, 1.75, d, d + 0.12, "#3a3a3a")
    return out


# ---------------------------------------------------------------- plans from above

VX0, VX1, HY0, HY1 = 260, 380, 120, 240      # the crossroads of a plan
UP, DOWN, RIGHT, LEFT = 350, 290, 210, 150   # its lanes


def dash_v(x, y0, y1, length=24, gap=18):
    out, y = "", y0
    while y < y1:
        out += rect(x - 2, y, 4, min(length, y1 - y), WHITE)
        y += length + gap
    return out


def dash_h(y, x0, x1, length=24, gap=18):
    out, x = "", x0
    while x < x1:
        out += rect(x, y - 2, min(length, x1 - x), 4, WHITE)
        x += length + gap
    return out


def plan_cross(arms="NESW", lines=True):
    out = rect(0, 0, W, H, GRASS)
    out += rect(VX0 - 16, 0 if "N" in arms else HY0 - 16, VX1 - VX0 + 32,
                (H if "S" in arms else HY1 + 16) - (0 if "N" in arms else HY0 - 16), PAVEMENT)
    out += rect(0 if "W" in arms else VX0 - 16, HY0 - 16, (W if "E" in arms else VX1 + 16) - (0 if "W" in arms else VX0 - 16),
                HY1 - HY0 + 32, PAVEMENT)
    if "N" in arms:
        out += rect(VX0, 0, VX1 - VX0, HY0 + 1, ASPHALT)
    if "S" in arms:
        out += rect(VX0, HY1 - 1, VX1 - VX0, H - HY1, ASPHALT)
    out += rect(0 if "W" in arms else VX0, HY0, (W if "E" in arms else VX1) - (0 if "W" in arms else VX0), HY1 - HY0, ASPHALT)
    if lines:
        mx, my = (VX0 + VX1) / 2, (HY0 + HY1) / 2
        out += (dash_v(mx, 0, HY0 - 10) if "N" in arms else "") + (dash_v(mx, HY1 + 10, H) if "S" in arms else "")
        out += (dash_h(my, 0, VX0 - 10) if "W" in arms else "") + (dash_h(my, VX1 + 10, W) if "E" in arms else "")
    return out


def plan_road():
    """A straight two-way road across the picture, from left to right."""
    out = rect(0, 0, W, H, GRASS) + rect(0, 110, W, 140, PAVEMENT) + rect(0, 125, W, 110, ASPHALT)
    return out + dash_h(180, 0, W, 30, 26)


def flat_sign(code, x, y, size=44):
    return circle(x, y + size * 0.6, 3, "#555") + at(x, y, sign_body(code), size / 210.0)


def light_head(x, y, state, size=64, angle=0):
    body, _ = signs.traffic_light(state)
    return at(x, y, group(body, f"rotate({angle})"), size / 208.0)


def zebra_v(x0, x1, y0, y1):
    out, x = "", x0 + 4
    while x + 12 <= x1:
        out += rect(x, y0, 12, y1 - y0, WHITE)
        x += 22
    return out


def zebra_h(y0, y1, x0, x1):
    out, y = "", y0 + 4
    while y + 12 <= y1:
        out += rect(x0, y, x1 - x0, 12, WHITE)
        y += 22
    return out


def tracks_v(x):
    return rect(x - 16, 0, 3, H, "#444") + rect(x + 13, 0, 3, H, "#444")


def tracks_h(y):
    return rect(0, y - 16, W, 3, "#444") + rect(0, y + 13, W, 3, "#444")


def plan(content):
    return document(content, W, H)


SCENES = {}


def scene(name):
    def register(draw):
        SCENES[name] = draw
        return draw
    return register


# ---------------------------------------------------------------- the scenes

# The learner's car is always "A", red, coming from the bottom of a plan.


def you(x=UP, y=305, angle=0):
    return car(x, y, "red", angle, "A")


@scene("X-RIGHT")
def _x_right():
    return plan(plan_cross() + you() + car(560, LEFT, "blue", -90, "B"))


@scene("X-LEFT")
def _x_left():
    return plan(plan_cross() + you() + car(80, RIGHT, "blue", 90, "B"))


@scene("X-ONC")
def _x_onc():
    return plan(plan_cross() + you() + car(DOWN, 55, "blue", 180, "B"))


@scene("X-ONC-LEFT")
def _x_onc_left():
    return plan(plan_cross() + you() + car(DOWN, 55, "blue", 180, "B", indicator="left"))


@scene("X-TRAM-LEFT")
def _x_tram_left():
    return plan(plan_cross() + tracks_h(RIGHT) + you() + tram(110, RIGHT, 90, None, length=170))


@scene("X-A7-LEFT")
def _x_a7_left():
    return plan(plan_cross() + flat_sign("A-7", 412, 272) + you() + car(80, RIGHT, "blue", 90, "B"))


@scene("X-A7-FOR-B")
def _x_a7_for_b():
    return plan(plan_cross() + flat_sign("A-7", 420, 84) + you() + car(560, LEFT, "blue", -90, "B"))


@scene("X-D1-ONC")
def _x_d1_onc():
    return plan(plan_cross() + flat_sign("D-1", 412, 272) + flat_sign("A-7", 420, 84)
                + flat_sign("A-7", 220, 280) + you() + car(DOWN, 55, "blue", 180, "B"))


@scene("X-GREEN-ONC")
def _x_green_onc():
    return plan(plan_cross() + light_head(412, 262, {"green": True}, 60) + you() + car(DOWN, 55, "blue", 180, "B"))


@scene("X-GREEN-PED-RIGHT")
def _x_green_ped_right():
    out = plan_cross() + zebra_h(HY0, HY1, 400, 450) + light_head(412, 282, {"green": True}, 56)
    out += person(420, 160, "green", "P", angle=180) + person(420, 205, "yellow", angle=180)
    return plan(out + you())


def ring(cx=320, cy=180, outer=120, island=60):
    out = rect(0, 0, W, H, GRASS) + rect(cx - 40, 0, 80, H, ASPHALT) + rect(0, cy - 40, W, 80, ASPHALT)
    out += circle(cx, cy, outer, ASPHALT) + circle(cx, cy, island, "#7fa862", stroke="#d8d8d8", sw=5)
    return out


@scene("RING-C12")
def _ring_c12():
    import math
    out = ring() + flat_sign("C-12", 395, 318, 40)
    phi = math.radians(150)
    bx, by = 320 + 90 * math.cos(phi), 180 + 90 * math.sin(phi)
    out += car(bx, by, "blue", ring_heading(150), "B") + car(340, 330, "red", 0, "A")
    return plan(out)


@scene("RING-C12-A7")
def _ring_c12_a7():
    import math
    out = ring() + flat_sign("C-12", 385, 318, 40) + flat_sign("A-7", 425, 318, 40)
    phi = math.radians(150)
    bx, by = 320 + 90 * math.cos(phi), 180 + 90 * math.sin(phi)
    out += car(bx, by, "blue", ring_heading(150), "B") + car(340, 330, "red", 0, "A")
    return plan(out)


def town_road_up(tracks=True):
    """A two-way street running up the picture, tram tracks in its middle."""
    out = rect(0, 0, W, H, PAVEMENT) + rect(150, 0, 340, H, ASPHALT)
    if tracks:
        out += rect(303, 0, 3, H, "#444") + rect(334, 0, 3, H, "#444")
    return out + dash_v(250, 0, H)


@scene("TRAM-STOP-PLAIN")
def _tram_stop_plain():
    out = town_road_up() + flat_sign("D-15", 510, 120, 46)
    out += tram(320, 110, 0, None, length=190, doors_open="right")
    out += person(380, 90, "green", angle=90) + person(440, 140, "yellow", angle=-90) + person(505, 170, "blue")
    return plan(out + car(420, 300, "red", 0, "A"))


@scene("TRAM-STOP-ISLAND")
def _tram_stop_island():
    out = town_road_up() + rect(352, 20, 34, 190, "#d7d3c9", stroke="#9a968c", sw=2) + flat_sign("D-15", 369, 60, 30)
    out += tram(320, 110, 0, None, length=190, doors_open="right")
    out += person(369, 120, "green", angle=90) + person(369, 160, "yellow", angle=-90)
    return plan(out + car(430, 300, "red", 0, "A"))


@scene("TRAM-MOVING")
def _tram_moving():
    out = town_road_up() + tram(320, 130, 0, None, length=190)
    return plan(out + car(420, 300, "red", 0, "A"))


@scene("BUS-BAY")
def _bus_bay():
    out = rect(0, 0, W, H, PAVEMENT) + rect(150, 0, 300, H, ASPHALT) + rect(450, 60, 40, 160, ASPHALT) + dash_v(300, 0, H)
    out += flat_sign("D-15", 520, 100, 40) + bus(465, 140, "yellow", -6, None, indicator="left")
    return plan(out + car(380, 300, "red", 0, "A"))


@scene("ONEWAY-ZEBRA-STOPPED")
def _oneway_zebra_stopped():
    out = rect(0, 0, W, H, PAVEMENT) + rect(200, 0, 240, H, ASPHALT) + dash_v(320, 0, 80) + dash_v(320, 150, H)
    out += zebra_v(200, 440, 90, 140) + flat_sign("D-6", 480, 70, 44) + flat_sign("D-3", 480, 250, 44)
    out += person(260, 114, "green", angle=90) + car(260, 190, "blue", 0, "B")
    return plan(out + car(380, 300, "red", 0, "A"))


@scene("V-B23")
def _v_b23():
    return view(["B-23"], ahead=side_road(24))


@scene("V-B21")
def _v_b21():
    return view(["B-21"], ahead=side_road(24))


@scene("V-B22")
def _v_b22():
    return view(["B-22"], ahead=side_road(24))


@scene("V-B25-MOTO")
def _v_b25_moto():
    return view(["B-25"], ahead=moto_rear(0.2, 16))


@scene("V-B25-CAR")
def _v_b25_car():
    return view(["B-25"], ahead=car_rear(0, 17))


@scene("V-B25-BIKE")
def _v_b25_bike():
    return view(["B-25"], ahead=bike_rear(1.0, 14))


@scene("V-B33-70")
def _v_b33_70():
    return view(["B-33-70"])


@scene("V-D42")
def _v_d42():
    return view(["D-42"], extra="")


@scene("V-D43")
def _v_d43():
    return view(["D-43"], town=False)


@scene("V-B36")
def _v_b36():
    return view(["B-36"], town=True, centre="dashed")


@scene("V-B35")
def _v_b35():
    return view(["B-35"], town=True, centre="dashed")


@scene("V-B1")
def _v_b1():
    return view(["B-1"], town=True, centre="none")


@scene("V-B2")
def _v_b2():
    return view(["B-2"], town=True, centre="none")


@scene("V-D1")
def _v_d1():
    return view(["D-1"], ahead=side_road(22))


@scene("V-B20")
def _v_b20():
    return view(["B-20"], ahead=side_road(12), centre="solid")


@scene("V-C5")
def _v_c5():
    return view(["C-5"], ahead=side_road(22))


@scene("V-D6-PED")
def _v_d6_ped():
    return view(["D-6"], town=True, centre="dashed", ahead=zebra(12) + walker(2.2, 12.5))


@scene("V-A1-CAR")
def _v_a1_car():
    return view(["A-1"], ahead=car_rear(0, 18))


@scene("V-P2-CAR")
def _v_p2_car():
    return view(centre="solid", ahead=car_rear(0, 16))


@scene("V-LEFT-SIGNAL")
def _v_left_signal():
    return view(ahead=car_rear(0, 14, left_lit=True) + side_road(24, left=True, right=False))


@scene("V-JUNCTION-CAR")
def _v_junction_car():
    return view(ahead=side_road(20) + car_rear(0, 13))


@scene("V-S2-RED")
def _v_s2_red():
    return view(["S-2-RED"], ahead=side_road(14), town=True, centre="solid")


@scene("V-S1-YELLOW")
def _v_s1_yellow():
    return view(["S-1-YELLOW"], ahead=side_road(14), town=True, centre="solid")


@scene("V-S1-YELLOWBLINK")
def _v_s1_yellowblink():
    return view(["S-1-YELLOWBLINK"], ahead=side_road(14), town=True, centre="solid")


@scene("V-S1-RED")
def _v_s1_red():
    return view(["S-1-RED"], ahead=side_road(14), town=True, centre="solid")


@scene("V-RAIL-RED")
def _v_rail_red():
    return view(["G-3", "S-RAIL-RED"], ahead=rails_across(12), centre="solid")


@scene("V-OFFICER-FRONT")
def _v_officer_front():
    return view(ahead=side_road(14) + officer_view(17), town=True, centre="solid")

@scene("V-B33-40-TOWN")
def _v_b33_40_town():
    return view(["B-33-40"], town=True)


@scene("V-D40")
def _v_d40():
    return view(["D-40"], town=True, centre="none", ahead=walker(-2.5, 16, "#d98a2a") + walker(-1.2, 22, "#2f62c9", child=True))


@scene("V-D41")
def _v_d41():
    return view(["D-41"], town=True, centre="none", ahead=side_road(14))


@scene("V-D9")
def _v_d9():
    return view(["D-9"], centre="dashed", dual=True)


@scene("V-D7")
def _v_d7():
    return view(["D-7"], centre="dashed", dual=True)


@scene("V-B31")
def _v_b31():
    return view(["B-31"], centre="none", ahead=car_front(-1.6, 26))


@scene("V-D5")
def _v_d5():
    return view(["D-5"], centre="none", ahead=car_front(-1.6, 26))


@scene("V-P3A-SOLID")
def _v_p3a_solid():
    return view(centre="solid-mine", ahead=car_rear(0, 15))


@scene("V-P3A-DASHED")
def _v_p3a_dashed():
    return view(centre="dashed-mine", ahead=car_rear(0, 15))


@scene("V-P4")
def _v_p4():
    return view(centre="double", ahead=side_road(18, left=True, right=False))


@scene("V-NIGHT-ONCOMING")
def _v_night_oncoming():
    return view(night=True, ahead=car_front(-3.5, 30, lamps=True))


@scene("V-NIGHT-EMPTY")
def _v_night_empty():
    return view(night=True)


@scene("V-FOG")
def _v_fog():
    return view(fog=True, ahead=car_rear(0, 20))


@scene("V-A17")
def _v_a17():
    return view(["A-17"], town=True, ahead=walker(2.6, 16, "#d23", child=True) + walker(3.1, 17, "#29c", child=True))


@scene("V-B9")
def _v_b9():
    return view(["B-9"], town=True)


@scene("V-C13-RIGHT")
def _v_c13_right():
    return view(["C-13"], town=True)


def bike_path_plan():
    out = plan_cross()
    # a path for cyclists beside the vertical road, crossing the horizontal road
    out += rect(VX1 + 16, 0, 22, HY0 - 16, "#b5524a") + rect(VX1 + 16, HY1 + 16, 22, H - HY1 - 16, "#b5524a")
    out += rect(VX1 + 16, HY0 - 16, 22, HY1 - HY0 + 32, "#b5524a", opacity=0.5)
    for y in range(HY0, HY1, 16):
        out += rect(VX1 + 16, y, 5, 8, WHITE) + rect(VX1 + 33, y, 5, 8, WHITE)
    return out


@scene("BIKE-RIGHT-TURN")
def _bike_right_turn():
    return plan(bike_path_plan() + cyclist(VX1 + 27, 250, "green", 0, "R") + car(UP, 250, "red", 0, "A"))


@scene("AMBULANCE-BEHIND")
def _ambulance_behind():
    out = rect(0, 0, W, H, GRASS) + rect(200, 0, 240, H, ASPHALT) + dash_v(320, 0, H)
    out += car(380, 150, "red", 0, "A") + ambulance(380, 300, 0, "K", waves=True) + car(260, 90, "grey", 180)
    return plan(out)


@scene("JAM-TWO-LANES")
def _jam_two_lanes():
    out = rect(0, 0, W, H, GRASS) + rect(180, 0, 280, H, ASPHALT) + rect(186, 0, 4, H, WHITE) + rect(450, 0, 4, H, WHITE)
    out += dash_v(320, 0, H, 30, 26)
    for k, y in enumerate((40, 130, 220)):
        out += car(250, y, "grey" if k != 1 else "blue", 0) + car(390, y + 14, "green" if k else "grey", 0)
    out += car(390, 320, "red", 0, "A")
    return plan(out)


@scene("LANE-ENDS")
def _lane_ends():
    out = rect(0, 0, W, H, GRASS) + rect(200, 0, 160, H, ASPHALT) + polygon([(360, H), (440, H), (440, 200), (360, 110)], ASPHALT)
    out += dash_v(280, 0, H) + dash_v(360, 170, H, 20, 14)
    return plan(out + car(400, 260, "red", 0, "A") + car(320, 215, "blue", 0, "B"))


def street_up(two_way=True):
    """A town street running up the picture with pavements on both sides."""
    out = rect(0, 0, W, H, PAVEMENT) + rect(200, 0, 240, H, ASPHALT)
    out += rect(120, 0, 3, H, "#aaa49a") + rect(517, 0, 3, H, "#aaa49a")
    return out + (dash_v(320, 0, H) if two_way else "")


@scene("PARK-BEFORE-ZEBRA")
def _park_before_zebra():
    out = street_up() + zebra_v(200, 440, 80, 130) + flat_sign("D-6", 480, 60, 44)
    return plan(out + car(412, 170, "red", 0, "A") + car(260, 300, "grey", 180))


@scene("PARK-AFTER-ZEBRA")
def _park_after_zebra():
    out = street_up() + zebra_v(200, 440, 200, 250) + flat_sign("D-6", 480, 280, 44)
    return plan(out + car(412, 160, "red", 0, "A"))


@scene("PARK-CORNER")
def _park_corner():
    out = plan_cross("NESW")
    return plan(out + car(UP + 12, 272, "red", 0, "A") + car(120, LEFT, "grey", -90))


@scene("PARK-PAVEMENT")
def _park_pavement():
    out = rect(0, 0, W, H, PAVEMENT) + rect(200, 0, 200, H, ASPHALT) + dash_v(300, 0, H)
    out += rect(400, 0, 3, H, "#aaa49a") + rect(600, 0, 3, H, "#aaa49a")
    out += car(405, 180, "red", 0, "A") + person(520, 90, "green", angle=180) + person(540, 260, "yellow")
    return plan(out)


@scene("PARK-BUS-STOP")
def _park_bus_stop():
    out = street_up() + flat_sign("D-15", 470, 130, 44)
    return plan(out + car(412, 210, "red", 0, "A"))


@scene("DOOR-CYCLIST")
def _door_cyclist():
    out = street_up(two_way=False) + dash_v(320, 0, H)
    out += car(412, 130, "red", 0, "A") + cyclist(360, 300, "green", 0, "R")
    return plan(out)


@scene("V-DAY")
def _v_day():
    return view()


@scene("V-TOWN-DAY")
def _v_town_day():
    return view(town=True)

@scene("V-B5")
def _v_b5():
    return view(["B-5"], ahead=side_road(20, left=False))


@scene("V-D18")
def _v_d18():
    out = polygon([project(1.75, 14), (W, project(1.75, 14)[1] + 8), (W, project(1.75, 26)[1] - 4), project(1.75, 26)], ASPHALT)
    return view(["D-18"], ahead=out, town=True)


@scene("V-B41")
def _v_b41():
    return view(["B-41"], town=True)

@scene("V-A7")
def _v_a7():
    return view(["A-7"], ahead=side_road(18), centre="solid")


@scene("V-A6A")
def _v_a6a():
    return view(["A-6a"], ahead=side_road(26))


@scene("V-A5")
def _v_a5():
    return view(["A-5"], ahead=side_road(26))


@scene("V-B3")
def _v_b3():
    return view(["B-3"], town=True, centre="none")


@scene("V-B34-40")
def _v_b34_40():
    return view(["B-34-40"], town=True)


@scene("V-B42")
def _v_b42():
    return view(["B-42"], ahead=car_rear(0, 22))


@scene("V-B27")
def _v_b27():
    return view(["B-27"], ahead=car_rear(0, 20))


@scene("V-C14")
def _v_c14():
    return view(["C-14-30"])


@scene("V-A18B")
def _v_a18b():
    return view(["A-18b"], ahead="")


@scene("V-OFFICER-BACK")
def _v_officer_back():
    x, y = project(-1.75, 17)
    return view(ahead=side_road(14) + at(x, y - 95, signs.build_sign("POLICJA-TYL")[1], 0.8), town=True, centre="solid")


@scene("V-OFFICER-SIDE")
def _v_officer_side():
    x, y = project(-1.75, 17)
    return view(ahead=side_road(14) + at(x, y - 95, signs.build_sign("POLICJA-BOK")[1], 0.8), town=True, centre="solid")


@scene("V-OFFICER-DISC")
def _v_officer_disc():
    x, y = project(2.6, 16)
    return view(ahead=at(x, y - 95, signs.build_sign("POLICJA-TARCZA")[1], 0.8))


@scene("V-S1-REDYELLOW")
def _v_s1_redyellow():
    return view(["S-1-REDYELLOW"], ahead=side_road(14), town=True, centre="solid")


@scene("V-BIKE")
def _v_bike():
    return view(ahead=bike_rear(1.0, 13))


def carriageway_up(lanes=2, town=False):
    x0, width = 200, 90 * lanes
    out = rect(0, 0, W, H, PAVEMENT if town else GRASS) + rect(x0, 0, width, H, ASPHALT)
    if not town:
        out += rect(x0 + 4, 0, 4, H, WHITE) + rect(x0 + width - 8, 0, 4, H, WHITE)
    for k in range(1, lanes):
        out += dash_v(x0 + 90 * k, 0, H, 30, 26)
    return out, x0


@scene("MOTORWAY-SLOW-LEFT")
def _motorway_slow_left():
    out, x0 = carriageway_up(2)
    out += rect(x0 - 40, 0, 30, H, "#7fa862") + flat_sign("D-9", 520, 90, 44)
    return plan(out + car(x0 + 45, 120, "blue", 0, "B") + car(x0 + 135, 250, "red", 0, "A"))


@scene("TOWN-TWO-LANES-SLOW-LEFT")
def _town_two_lanes_slow_left():
    out, x0 = carriageway_up(2, town=True)
    out += rect(x0 - 14, 0, 10, H, "#d7d3c9")  # the island between the carriageways
    return plan(out + car(x0 + 45, 120, "blue", 0, "B") + car(x0 + 135, 250, "red", 0, "A") + flat_sign("D-42", 500, 300, 44))


@scene("JAM-TWO-LANES-LEFT")
def _jam_two_lanes_left():
    out = rect(0, 0, W, H, GRASS) + rect(180, 0, 280, H, ASPHALT) + rect(186, 0, 4, H, WHITE) + rect(450, 0, 4, H, WHITE)
    out += dash_v(320, 0, H, 30, 26)
    for k, y in enumerate((40, 130, 220)):
        out += car(250, y, "grey" if k != 1 else "blue", 0) + car(390, y + 14, "green" if k else "grey", 0)
    return plan(out + car(250, 320, "red", 0, "A"))


@scene("ONEWAY-TRAM-RIGHT")
def _oneway_tram_right():
    out = rect(0, 0, W, H, PAVEMENT) + rect(200, 0, 240, H, ASPHALT) + dash_v(320, 0, H)
    out += rect(383, 0, 3, H, "#444") + rect(414, 0, 3, H, "#444") + flat_sign("D-3", 480, 250, 44)
    return plan(out + tram(400, 120, 0, None, length=190) + car(260, 290, "red", 0, "A"))

@scene("X-D1-RIGHT")
def _x_d1_right():
    return plan(plan_cross() + flat_sign("D-1", 412, 272) + flat_sign("A-7", 420, 84) + flat_sign("A-7", 220, 280)
                + you() + car(560, LEFT, "blue", -90, "B"))


@scene("X-TRAM-ONC")
def _x_tram_onc():
    out = plan_cross() + rect(303, 0, 3, H, "#444") + rect(334, 0, 3, H, "#444")
    return plan(out + tram(DOWN + 30, 40, 180, None, length=150) + car(UP + 20, 305, "red", 0, "A"))


@scene("X-AMB-RIGHT")
def _x_amb_right():
    out = plan_cross() + light_head(412, 262, {"green": True}, 60)
    return plan(out + you() + ambulance(560, LEFT, -90, "K", waves=True))


@scene("X-PED-LEFT-TURN")
def _x_ped_left_turn():
    out = plan_cross() + zebra_h(HY0, HY1, 190, 240) + person(215, 205, "green", "P", angle=0)
    return plan(out + you())


@scene("BIKE-CROSSING")
def _bike_crossing():
    out = street_up()
    for y in (110, 150):
        out += "".join(rect(x, y, 10, 10, WHITE) for x in range(204, 436, 18))
    out += flat_sign("D-6a", 480, 90, 44) + cyclist(300, 135, "green", 90, "R")
    return plan(out + car(412, 290, "red", 0, "A"))


@scene("PULL-AWAY")
def _pull_away():
    out = street_up() + car(412, 130, "red", 0, "A") + car(380, 320, "blue", 0, "B")
    return plan(out)


@scene("REVERSE-PED")
def _reverse_ped():
    out = rect(0, 0, W, H, PAVEMENT) + rect(0, 200, W, 130, ASPHALT) + dash_h(265, 0, W)
    for x in range(120, 560, 60):
        out += rect(x, 20, 3, 140, WHITE)
    out += car(270, 95, "grey", 180) + car(390, 95, "green", 180) + car(330, 100, "red", 0, "A")
    out += person(330, 175, "green", "P", angle=-90)
    return plan(out)


def barrier_arm(depth, closed=True):
    x0, y0 = project(1.75, depth)
    x1, y1 = project(-1.7, depth)
    out = rect(x0 + 4, y0 - 40, 10, 40, "#444")
    if closed:
        n = 8
        for k in range(n):
            xa = x0 + (x1 - x0) * k / n
            xb = x0 + (x1 - x0) * (k + 1) / n
            out += rect(min(xa, xb), y0 - 34, abs(xb - xa), 9, RED if k % 2 == 0 else WHITE)
    return out


@scene("V-RAIL-BARRIER")
def _v_rail_barrier():
    return view(["G-3", "S-RAIL-RED"], ahead=rails_across(14) + barrier_arm(12), centre="solid")


@scene("V-ZEBRA-CAR")
def _v_zebra_car():
    return view(["D-6"], ahead=zebra(24) + car_rear(0, 15), town=True)


@scene("V-P2-BIKE")
def _v_p2_bike():
    return view(centre="solid", ahead=bike_rear(0.3, 13) + car_front(-3.5, 40))

@scene("PARK-GATE")
def _park_gate():
    out = street_up() + rect(520, 120, 120, 80, "#b9b2a4") + rect(517, 130, 6, 60, "#6b5a44")
    out += rect(440, 130, 80, 60, "#bdb8ae")  # the driveway across the pavement
    return plan(out + car(412, 160, "red", 0, "A"))


@scene("PARK-D18-BAY")
def _park_d18_bay():
    out = street_up() + rect(440, 60, 60, 220, ASPHALT)
    for y in range(60, 290, 56):
        out += rect(440, y, 60, 3, WHITE)
    out += flat_sign("D-18", 560, 50, 44) + car(470, 146, "grey", 0) + car(470, 258, "green", 180)
    return plan(out + car(412, 330, "red", 0, "A"))


@scene("TOW-TOWN")
def _tow_town():
    out = street_up() + car(412, 90, "red", 0, "A") + line(412, 114, 412, 156, BLACK, 3) + car(412, 180, "grey", 0)
    out += flat_sign("D-42", 540, 300, 44)
    return plan(out)


@scene("X-ONC-RIGHT")
def _x_onc_right():
    return plan(plan_cross() + you() + car(DOWN, 55, "blue", 180, "B", indicator="right"))

@scene("RING-EXIT")
def _ring_exit():
    import math
    out = ring() + flat_sign("C-12", 385, 318, 40) + flat_sign("A-7", 425, 318, 40)
    phi = math.radians(20)
    return plan(out + car(320 + 90 * math.cos(phi), 180 + 90 * math.sin(phi), "red", ring_heading(20), "A"))


@scene("RING-A-ON")
def _ring_a_on():
    import math
    out = ring() + flat_sign("C-12", 385, 318, 40) + flat_sign("A-7", 425, 318, 40)
    phi = math.radians(130)
    out += car(320 + 90 * math.cos(phi), 180 + 90 * math.sin(phi), "red", ring_heading(130), "A")
    return plan(out + car(340, 330, "blue", 0, "B"))


@scene("V-NIGHT-PED")
def _v_night_ped():
    return view(night=True, ahead=walker(-5.6, 16, "#5a5a66"))


def hazard_car(lateral, depth):
    out = car_rear(lateral, depth, "#8a8f96")
    x, y = project(lateral, depth)
    s = (y - HORIZON) * SCALE
    for dx in (-0.85, 0.85):
        out += circle(x + dx * s, y - 0.7 * s, 0.16 * s, "#ff9a1a", stroke="#ffe0a0", sw=1.5)
    return out


@scene("V-BROKEN-SHOULDER")
def _v_broken_shoulder():
    shoulder = quad(1.75, 4.2, 6, 400, "#9a958a")
    return view(ahead=shoulder + hazard_car(2.9, 16) + walker(4.0, 17.5, "#d98a2a"))


@scene("V-RAIL-OPEN")
def _v_rail_open():
    return view(["G-3"], ahead=rails_across(14), centre="solid")

@scene("T-EQUAL-RIGHT")
def _t_equal_right():
    return plan(plan_cross("NSE") + you() + car(560, LEFT, "blue", -90, "B"))


@scene("T-EQUAL-LEFT")
def _t_equal_left():
    return plan(plan_cross("NSW") + you() + car(80, RIGHT, "blue", 90, "B"))


@scene("V-GREEN-PED")
def _v_green_ped():
    return view(["S-1-GREEN"], town=True, centre="solid", ahead=zebra(11) + walker(-2.6, 12.5))

def crest():
    """The road rises to the top of a hill and disappears behind it."""
    y = 212
    hill = polygon([(0, 190), (200, y - 2), (460, y - 2), (W, 188), (W, y + 2), (0, y + 2)], "#a4bd8c")
    return rect(0, HORIZON - 2, W, y - HORIZON + 2, "url(#sky32)") + hill


@scene("V-CREST")
def _v_crest():
    return view(ahead=crest() + car_rear(0, 24))


def rain():
    out = ""
    for k in range(70):
        x, y = (k * 97) % W, (k * 53) % 300
        out += line(x, y, x - 6, y + 18, "#dfe6ee", 1.5, opacity=0.6)
    return out


@scene("V-A15-RAIN")
def _v_a15_rain():
    return view(["A-15"], ahead=car_rear(0, 16), extra=rain())


@scene("V-A11A")
def _v_a11a():
    bump = quad(-5.25, 1.75, 14, 15.2, "#f2c230") + quad(-5.25, 1.75, 14.3, 14.9, "#1c1c1c", opacity=0.3)
    return view(["A-11a"], town=True, ahead=bump)


@scene("V-A14")
def _v_a14():
    cones = ""
    for d in (12, 15, 18, 21):
        x, y = project(-1.2, d)
        s = (y - HORIZON) * SCALE
        cones += polygon([(x, y - 0.7 * s), (x + 0.2 * s, y), (x - 0.2 * s, y)], "#ff7a1a") + rect(x - 0.12 * s, y - 0.4 * s, 0.24 * s, 0.08 * s, WHITE)
    return view(["A-14"], ahead=cones + walker(-3.2, 18, "#ff9a1a"))

@scene("V-BROKEN-LANE")
def _v_broken_lane():
    return view(ahead=hazard_car(0, 17))

@scene("V-BIKE-ONCOMING")
def _v_bike_oncoming():
    return view(ahead=bike_rear(1.0, 13) + car_front(-3.5, 22))


@scene("V-BROKEN-LANE-ONCOMING")
def _v_broken_lane_oncoming():
    return view(ahead=hazard_car(0, 17) + car_front(-3.5, 26))

#SCENES-HERE


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in sorted(SCENES.items()):
        content = draw()
        target = os.path.join(OUT, name + ".svg")
        old = open(target, encoding="utf-8").read() if os.path.exists(target) else None
        if old != content:
            with open(target, "w", encoding="utf-8") as out:
                out.write(content)


if __name__ == "__main__":
    main()
