"""Road situations seen from above, one function per picture SIT-NN. Each one is
drawn as data/pictures/situations.tsv describes it (the question writers' brief)."""

from topdown import (CX_DOWN, CX_UP, CY_LEFT, CY_RIGHT, H, HY0, HY1, PAVEMENT, VX1, W, ambulance, badge, bus,
                     car, crossroads, cyclist, dashes_h, dashes_v, dimension, grass, light_icon, officer_top,
                     pedestrian_light_icon, person, picture, ring_heading, ring_point, road, roundabout, route,
                     sign_icon, straight_road, tram, tree, truck, warning_triangle, zebra_h, zebra_v)
import signs
from svg import ASPHALT, BLACK, RED, WHITE, arrow, at, circle, group, line, path, polygon, rect

ALL = {}


def situation(name):
    def register(draw):
        ALL[name] = lambda: picture(draw())
        return draw
    return register


def straight_up(x=CX_UP, y0=218, y1=40, color="red"):
    return route([(x, y0), (x, (y0 + y1) / 2), (x, y1)], color)


def left_turn_from_bottom(color="red"):
    return route([(CX_UP, 218), (CX_UP - 8, 150), (CX_UP - 40, CY_LEFT + 8), (95, CY_LEFT + 6)], color)


def right_turn_from_bottom(color="red"):
    return route([(CX_UP, 218), (CX_UP + 6, CY_RIGHT + 10), (CX_UP + 40, CY_RIGHT), (300, CY_RIGHT)], color)


@situation("SIT-01")
def sit01():
    return (crossroads() + car(CX_UP, 245, "red", 0, "A") + car(325, CY_LEFT, "blue", -90, "B")
            + straight_up(y0=215) + route([(295, CY_LEFT), (200, CY_LEFT), (60, CY_LEFT)], "blue"))


@situation("SIT-02")
def sit02():
    return (crossroads() + car(CX_UP, 245, "red", 0, "A") + car(CX_DOWN, 45, "blue", 180, "B")
            + left_turn_from_bottom() + route([(CX_DOWN, 75), (CX_DOWN, 150), (CX_DOWN, 250)], "blue"))


@situation("SIT-03")
def sit03():
    return (crossroads() + sign_icon("A-7", 268, 218, 30) + car(CX_UP, 248, "red", 0, "A")
            + car(50, CY_RIGHT, "blue", 90, "B") + straight_up(y0=218)
            + route([(80, CY_RIGHT), (190, CY_RIGHT), (330, CY_RIGHT)], "blue"))


def roundabout_signs(cx, cy):
    out = ""
    for x, y in ((cx + 60, cy + 112), (cx + 112, cy - 60), (cx - 60, cy - 112), (cx - 112, cy + 60)):
        out += sign_icon("C-12", x - 16, y, 30) + sign_icon("A-7", x + 16, y, 30)
    return out


@situation("SIT-04")
def sit04():
    cx, cy = 190, 132
    out = roundabout(cx, cy) + roundabout_signs(cx, cy)
    out += car(cx + 16, 250, "red", 0, "A")
    bx, by = ring_point(cx, cy, 64, 160)
    out += car(bx, by, "blue", ring_heading(160), "B")
    arc = [ring_point(cx, cy, 64, phi) for phi in (145, 125, 105, 85)]
    out += route(arc, "blue")
    return out


@situation("SIT-50")
def sit50():
    # As SIT-04, but the inlets carry C-12 alone: without A-7 the ring is an equal crossroads.
    cx, cy = 190, 132
    out = roundabout(cx, cy)
    for x, y in ((cx + 60, cy + 112), (cx + 112, cy - 60), (cx - 60, cy - 112), (cx - 112, cy + 60)):
        out += sign_icon("C-12", x, y, 30)
    out += car(cx + 16, 250, "red", 0, "A")
    bx, by = ring_point(cx, cy, 64, 160)
    out += car(bx, by, "blue", ring_heading(160), "B")
    out += route([ring_point(cx, cy, 64, phi) for phi in (145, 125, 105, 85)], "blue")
    return out


@situation("SIT-05")
def sit05():
    out = straight_road(130, 250, sidewalks=True)
    out += zebra_v(130, 250, 90, 140) + sign_icon("D-6", 300, 80, 34)
    out += person(268, 115, "green", "P", angle=-90) + route([(262, 115), (246, 115)], "green", 3, head=10)
    out += person(272, 132, "yellow", angle=-90, small=True)  # a child beside the pedestrian
    out += car(220, 240, "red", 0, "A")
    return out


@situation("SIT-06")
def sit06():
    out = grass() + road(100, 0, 180, H, PAVEMENT) + road(130, 0, 120, H) + dashes_v(190, -10, 90) + dashes_v(190, 150, H)
    out += zebra_v(130, 250, 100, 145)
    # Both lanes lead up: the D-3 sign says so, otherwise B would seem to stand on the wrong side.
    out += sign_icon("D-3", 306, 214, 34)
    out += car(160, 178, "blue", 0, "B") + person(160, 122, "green", "P", angle=-90)
    out += car(220, 245, "red", 0, "A")
    return out


@situation("SIT-07")
def sit07():
    out = straight_road(110, 270, edge_lines=True)
    out += truck(CX_UP + 13, 150, "grey", 0, "B")
    out += car(205, 250, "red", -12, "A")
    out += route([(200, 228), (160, 185), (155, 130), (170, 70), (230, 30)], "red")
    return out


@situation("SIT-08")
def sit08():
    out = straight_road(110, 270, centre="solid", edge_lines=True)
    out += truck(230, 110, "grey", 0, "B") + car(230, 215, "red", 0, "A")
    return out


@situation("SIT-09")
def sit09():
    out = grass() + road(100, 0, 180, H) + rect(104, 0, 4, H, WHITE) + rect(272, 0, 4, H, WHITE)
    out += dashes_v(190, -10, H, 30, 30, 3)
    for k, y in enumerate((30, 100, 170)):
        out += car(145, y, "blue" if k != 1 else "grey", 0) + car(235, y + 12, "grey" if k != 1 else "green", 0)
    out += ambulance(145, 250, 0, "K", waves=True)
    return out


@situation("SIT-10")
def sit10():
    out = grass()
    out += polygon([(120, H), (260, H), (260, 0), (190, 0), (190, 70), (120, 150)], ASPHALT)
    out += rect(254, 0, 4, H, WHITE)
    out += dashes_v(190, 160, H, 24, 20)
    out += polygon([(124, 150), (190, 74), (190, 86), (128, 158)], WHITE)
    for y in (250, 200):
        out += arrow([(156, y), (156, y - 26), (176, y - 42)], WHITE, 5, 13)
    out += car(156, 196, "red", 0, "A") + car(226, 150, "blue", 0, "B") + car(226, 214, "grey", 0)
    out += car(226, 40, "green", 0)
    return out


@situation("SIT-11")
def sit11():
    out = crossroads()
    out += zebra_h(HY0, HY1, 258, 298)
    out += light_icon(262, 222, {"green": True}, 46) + pedestrian_light_icon(318, 78, True, 34)
    out += person(278, 135, "green", "P", angle=0) + route([(278, 125), (278, 104)], "green", 3, head=10)
    out += car(CX_UP, 248, "red", 0, "A") + right_turn_from_bottom()
    return out


@situation("SIT-12")
def sit12():
    out = crossroads() + rect(190, HY1 + 8, VX1 - 190, 8, WHITE)
    out += light_icon(270, 226, {"red": True}, 52, extra=signs.extra_arrow_lamp())
    out += car(CX_UP, 236, "red", 0, "A") + car(55, CY_RIGHT, "blue", 90, "B")
    out += route([(85, CY_RIGHT), (190, CY_RIGHT), (330, CY_RIGHT)], "blue")
    return out


@situation("SIT-13")
def sit13():
    out = crossroads(centre_lines=False)
    for y in (124, 136, 150, 162):
        out += rect(0, y - 1.5, W, 3, "#3c3c3c")
    out += tram(70, 156, 90, "T", length=120)
    out += car(CX_UP + 8, 248, "red", 0, "A") + straight_up(CX_UP + 8, 218)
    out += route([(140, 156), (200, 156), (300, 156)], "yellow")
    return out


@situation("SIT-14")
def sit14():
    out = straight_road(130, 250, sidewalks=True) + zebra_v(130, 250, 60, 105)
    out += car(234, 160, "red", 0, "A")
    out += dimension((272, 106), (272, 134), "5 m", side=1)
    out += line(250, 106, 280, 106, BLACK, 1) + line(246, 136, 280, 136, BLACK, 1)
    return out


@situation("SIT-15")
def sit15():
    out = straight_road(130, 250, sidewalks=True)
    out += sign_icon("D-15", 266, 70, 34)
    out += car(234, 170, "red", 0, "A")
    out += dimension((300, 88), (300, 144), "8 m", side=1)
    out += line(262, 88, 306, 88, BLACK, 1) + line(248, 146, 306, 146, BLACK, 1)
    return out


@situation("SIT-16")
def sit16():
    out = grass() + road(100, 0, 210, H, PAVEMENT) + road(130, 0, 120, H)
    out += polygon([(250, 40), (280, 70), (280, 200), (250, 230)], ASPHALT) + dashes_v(190, -10, H, 30, 30)
    out += sign_icon("D-15", 298, 50, 30) + sign_icon("D-42", 335, 252, 40)
    out += bus(265, 135, "yellow", 0, "B", indicator="left")
    out += car(220, 255, "red", 0, "A")
    return out


@situation("SIT-17")
def sit17():
    out = straight_road(140, 240, edge_lines=False)
    out += rect(0, 96, W, 30, "#9b8f7e")
    for x in range(-4, W, 14):
        out += rect(x, 98, 6, 26, "#6b5a44")
    out += rect(0, 102, W, 4, "#5c5c5c") + rect(0, 116, W, 4, "#5c5c5c")
    # half-barriers lowering on the right-hand side of each approach
    out += rect(244, 136, 8, 8, BLACK) + line(248, 140, 196, 156, RED, 6, cap="butt")
    out += line(230, 142, 216, 146, WHITE, 6, cap="butt")
    out += rect(128, 78, 8, 8, BLACK) + line(132, 82, 184, 66, RED, 6, cap="butt")
    out += line(150, 76, 164, 72, WHITE, 6, cap="butt")
    for x, y in ((262, 150), (118, 72)):
        out += circle(x, y, 10, BLACK) + circle(x, y, 7, RED) + circle(x, y, 13, "none", stroke=RED, sw=1.5)
    out += at(40, 111, group(rect(-30, -11, 60, 22, "#2f9a4a", rx=4, stroke="#202020", sw=1.2)
                             + rect(18, -8, 8, 16, "#22303c", rx=1)))
    out += car(190 + 22, 250, "red", 0, "A")
    return out


@situation("SIT-18")
def sit18():
    out = crossroads()
    out += rect(252, 0, 20, HY0 - 14, "#c0504a") + rect(252, HY1 + 14, 20, H - HY1 - 14, "#c0504a")
    out += rect(252, HY0, 20, HY1 - HY0, "#b0463f", opacity=0.6)
    for y in range(HY0 + 2, HY1 - 6, 12):
        out += rect(252, y, 5, 5, WHITE) + rect(267, y, 5, 5, WHITE)
    out += car(CX_UP, 245, "red", 0, "A", indicator="right") + right_turn_from_bottom()
    out += cyclist(262, 238, "green", 0, "R") + route([(262, 214), (262, 180), (262, 150)], "green", 3, head=11)
    return out


@situation("SIT-19")
def sit19():
    out = rect(0, 0, W, H, "#7b7e82") + rect(0, 0, W, 110, "#6d7073")
    for x in range(20, W, 50):
        out += rect(x, 0, 3, 100, WHITE)
    for x in range(20, W, 50):
        out += rect(x, 200, 3, 85, WHITE)
    for k, x in enumerate((45, 95, 245, 295)):
        out += car(x, 50, ("grey", "blue", "green", "grey")[k], 0)
    out += car(170, 50, "red", 0, "A")
    out += person(205, 140, "yellow", "P", angle=90, small=True) + route([(196, 140), (150, 140)], "yellow", 3, head=10)
    out += route([(170, 80), (170, 110), (170, 150)], "red", 4, dashed=True)
    out += car(95, 245, "grey", 180) + car(295, 245, "blue", 180)
    return out


@situation("SIT-20")
def sit20():
    out = straight_road(110, 270, edge_lines=True)
    out += car(230, 90, "blue", 0, "B", opacity=0.3)
    out += rect(0, 0, W, H, "#d8dcdf", opacity=0.6)
    out += car(230, 196, "red", 0, "A")
    return out


@situation("SIT-21")
def sit21():
    out = straight_road(110, 270, edge_lines=True)
    out += car(232, 120, "red", 0, "A")
    out += car(150, 40, "blue", 180)
    return out


@situation("SIT-22")
def sit22():
    out = grass()
    out += road(10, 0, 110, H) + road(150, 0, 150, H) + rect(120, 0, 30, H, "#7fa862")
    out += rect(123, 0, 3, H, "#d0d0d0") + rect(144, 0, 3, H, "#d0d0d0")
    out += dashes_v(65, -10, H, 30, 30) + dashes_v(200, -10, H, 30, 30) + rect(247, 0, 4, H, WHITE)
    out += rect(306, 0, 4, H, "#d0d0d0")
    out += car(274, 110, "red", 0, "A")
    out += car(223, 236, "grey", 0) + car(40, 60, "blue", 180)
    return out


@situation("SIT-23")
def sit23():
    out = crossroads() + car(CX_UP, 245, "red", 0, "A") + car(CX_DOWN, 45, "blue", 180, "B")
    out += car(325, CY_LEFT, "green", -90, "C") + left_turn_from_bottom()
    out += route([(CX_DOWN, 75), (CX_DOWN, 150), (CX_DOWN, 250)], "blue")
    out += route([(295, CY_LEFT - 8), (200, CY_LEFT - 8), (40, CY_LEFT - 8)], "green")
    return out


@situation("SIT-24")
def sit24():
    out = crossroads(arms="ESW") + sign_icon("A-7", 268, 218, 30)
    out += car(CX_UP, 245, "red", 0, "A") + left_turn_from_bottom()
    out += car(325, CY_LEFT, "blue", -90, "B") + route([(295, CY_LEFT - 4), (200, CY_LEFT - 4), (60, CY_LEFT - 4)], "blue")
    out += car(50, CY_RIGHT, "green", 90, "C") + route([(80, CY_RIGHT + 4), (190, CY_RIGHT + 4), (330, CY_RIGHT + 4)], "green")
    return out


@situation("SIT-25")
def sit25():
    out = straight_road(110, 270, edge_lines=True)
    out += at(252, 130, cyclist(0, 0, "green", 0), 1.4) + badge(274, 140, "R")
    out += car(195, 150, "red", 0, "A") + route([(195, 122), (195, 90), (205, 50)], "red", 4)
    return out


@situation("SIT-26")
def sit26():
    out = grass() + road(90, 0, 120, H) + road(210, 0, 100, H, PAVEMENT) + rect(310, 0, 70, H, "#b9a58c")
    for y in range(0, H, 20):
        out += line(210, y, 310, y, "#b5b1a8", 1)
    out += rect(208, 0, 4, H, "#e5e5e5") + dashes_v(150, -10, H, 30, 30)
    out += car(212, 140, "red", 0, "A")
    out += person(272, 100, "green", "P", angle=180)
    return out


@situation("SIT-27")
def sit27():
    out = straight_road(110, 270, sidewalks=True)
    for y, color in ((30, "grey"), (92, "blue"), (160, "green")):
        out += car(250, y, color, 0)
    out += circle(232, 128, 7, "#ffd21f", stroke="#a07800", sw=1.5)
    out += line(246, 124, 256, 122, BLACK, 1.5) + line(246, 132, 256, 134, BLACK, 1.5)
    out += car(214, 240, "red", 0, "A")  # in its own (right) lane, beside the parked cars
    return out


@situation("SIT-28")
def sit28():
    cx, cy = 190, 132
    out = roundabout(cx, cy)
    ax, ay = ring_point(cx, cy, 64, 150)
    out += car(ax, ay, "red", ring_heading(150), "A")
    out += route([ring_point(cx, cy, 64, 132), ring_point(cx, cy, 66, 112), (cx - 16, cy + 100), (cx - 16, 270)], "red")
    return out


@situation("SIT-29")
def sit29():
    out = straight_road(110, 270, edge_lines=True)
    out += car(230, 110, "red", 0, "A")
    out += ambulance(230, 232, 0, "K", waves=True)
    return out


@situation("SIT-30")
def sit30():
    out = grass() + road(90, 0, 130, H) + road(220, 0, 40, H, PAVEMENT) + rect(260, 0, W - 260, H, "#9bb57f")
    out += dashes_v(155, -10, H, 30, 30)
    out += rect(260, 60, 8, 60, "#5b4a3a") + rect(260, 170, 8, 115, "#5b4a3a") + rect(260, 0, 8, 10, "#5b4a3a")
    out += road(220, 120, 160, 50, "#8c8c8c")
    out += car(300, 145, "red", -90, "A")
    out += route([(272, 145), (220, 145), (190, 120), (188, 40)], "red")
    out += car(188, 245, "blue", 0, "B") + route([(188, 218), (188, 190), (188, 170)], "blue", 4)
    return out


@situation("SIT-31")
def sit31():
    out = grass() + road(120, 0, 140, H, "#a8a29a")
    for y in range(0, H, 16):
        out += line(120, y, 260, y, "#99938b", 1)
    out += sign_icon("D-40", 306, 238, 46)
    out += person(190, 120, "green", "P", angle=0) + route([(190, 106), (190, 60)], "green", 3, head=10)
    out += car(190, 215, "red", 0, "A")
    return out


@situation("SIT-32")
def sit32():
    out = grass() + road(40, 0, 300, H, PAVEMENT) + road(80, 0, 220, H)
    for x in (155, 175, 205, 225):
        out += rect(x - 1.5, 0, 3, H, "#3c3c3c")
    out += dashes_v(110, -10, H, 30, 30)
    out += tram(215, 110, 0, "T", length=150, doors_open="right")
    out += at(320, 50, signs.info_square(signs.white_panel(_tram_icon))[0], 34 / 190)
    out += circle(320, 68, 2.5, "#555555")
    out += person(300, 110, "green", "P", angle=-90) + route([(288, 110), (238, 110)], "green", 3, head=10)
    out += car(268, 245, "red", 0, "A")
    return out


def _tram_icon(c, bg):
    import pictograms
    return pictograms.tram(c, bg)


@situation("SIT-33")
def sit33():
    out = rect(0, 0, W, H, "#0f1826") + road(110, 0, 160, H, "#2b2f35") + dashes_v(190, -10, H, 30, 30, color="#c8c8c8")
    out += polygon([(218, 196), (242, 196), (266, 10), (190, 10)], "#fff3b0", opacity=0.35)
    out += polygon([(138, 86), (162, 86), (172, 150), (128, 150)], "#fff3b0", opacity=0.35)
    out += car(230, 220, "red", 0, "A") + car(150, 62, "blue", 180, "B")
    return out


@situation("SIT-34")
def sit34():
    out = grass() + rect(60, 0, 40, H, "#7fa862") + rect(96, 0, 4, H, "#d0d0d0") + road(100, 0, 180, H)
    out += rect(106, 0, 4, H, WHITE) + rect(270, 0, 4, H, WHITE) + dashes_v(190, -10, H, 30, 30)
    out += road(0, 0, 60, H) + dashes_v(30, -10, H, 30, 30)
    out += car(148, 200, "red", 0, "A") + route([(148, 172), (148, 120), (148, 80)], "red", 4)
    return out


@situation("SIT-35")
def sit35():
    out = straight_road(120, 260, sidewalks=True) + zebra_v(120, 260, 95, 145)
    out += rect(190, 158, 70, 6, WHITE)
    out += car(226, 200, "red", 0, "A")
    out += light_icon(300, 196, {"green": True}, 52) + pedestrian_light_icon(72, 110, False, 40)
    out += person(170, 120, "yellow", "P", angle=-90, cane=True) + route([(160, 120), (140, 120)], "yellow", 3, head=8)
    return out


@situation("SIT-36")
def sit36():
    out = crossroads() + sign_icon("D-1", 268, 220, 32) + sign_icon("A-7", 300, 74, 30)
    out += car(CX_UP, 245, "red", 0, "A") + straight_up(y0=218)
    out += car(290, CY_LEFT, "blue", -90, "B")
    return out


@situation("SIT-37")
def sit37():
    out = rect(0, 0, W, H, "#6f9a58")
    d = "M190,300 L190,190 Q190,60 320,60 L400,60"
    out += path(d, stroke=ASPHALT, sw=110, cap="butt")
    out += path(d, stroke=WHITE, sw=12, cap="butt") + path(d, stroke=ASPHALT, sw=4, cap="butt")
    out += car(220, 240, "red", 0, "A") + car(262, 40, "blue", -112, "B")
    for x, y in ((270, 140), (300, 128), (330, 134), (255, 170), (286, 160), (352, 126), (320, 160), (250, 112), (236, 136)):
        out += tree(x, y, 20)
    for x, y in ((60, 40), (80, 120), (40, 200), (110, 30), (360, 230), (330, 270), (300, 230)):
        out += tree(x, y, 22)
    return out


@situation("SIT-38")
def sit38():
    out = lanes_before_crossroads() + dashes_v(160, 124, H, 30, 24) + dashes_v(220, 124, H, 30, 24)
    out += lane_arrows() + car(190, 258, "red", 0, "A")
    return out


def lanes_before_crossroads():
    """Three lanes leading up to a crossroads whose far arm goes on upwards, so that the
    straight-ahead arrow leads somewhere."""
    out = grass() + road(100, 0, 180, H) + road(0, 40, W, 70)
    out += dashes_h(75, 0, 92, 30, 24) + dashes_h(75, 290, W, 30, 24) + dashes_v(190, -6, 32, 22, 18)
    return out


def lane_arrows():
    out = arrow([(130, 226), (130, 168), (108, 168)], WHITE, 6, 16)
    out += arrow([(190, 226), (190, 150)], WHITE, 6, 16)
    out += arrow([(250, 226), (250, 168), (272, 168)], WHITE, 6, 16)
    return out


@situation("SIT-39")
def sit39():
    out = crossroads() + officer_top(190, 142, 90, "down")
    out += car(CX_UP, 245, "red", 0, "A") + car(325, CY_LEFT, "blue", -90, "B")
    return out


@situation("SIT-40")
def sit40():
    out = crossroads() + officer_top(190, 142, 180, "down")
    out += car(CX_UP, 245, "red", 0, "A") + car(55, CY_RIGHT, "blue", 90, "B")
    return out


def narrowing(sign):
    """A two-way road narrowed in the middle to the width of one vehicle, with the sign
    that governs the drivers coming from below on their right before the narrowing."""
    out = straight_road(110, 270, sidewalks=False)
    out += rect(110, 100, 42, 80, GRASS_VERGE) + rect(228, 100, 42, 80, GRASS_VERGE)
    out += polygon([(110, 70), (152, 100), (110, 100)], GRASS_VERGE) + polygon([(270, 70), (228, 100), (270, 100)], GRASS_VERGE)
    out += polygon([(110, 180), (152, 180), (110, 210)], GRASS_VERGE) + polygon([(270, 180), (228, 180), (270, 210)], GRASS_VERGE)
    for x in (152, 228):
        out += rect(x - 2, 100, 4, 80, "#d8d8d8")
    out += rect(186, 96, 8, 88, ASPHALT)  # no centre line where only one vehicle fits
    out += sign_icon(sign, 312, 208, 52)
    return out


GRASS_VERGE = "#8fb071"


@situation("SIT-41")
def sit41():
    out = narrowing("B-31")
    out += car(190, 132, "blue", 180, "B") + car(230, 250, "red", 0, "A")
    return out


@situation("SIT-42")
def sit42():
    out = narrowing("D-5")
    out += car(150, 36, "blue", 180, "B") + car(230, 236, "red", 0, "A")
    return out


@situation("SIT-43")
def sit43():
    out = rect(0, 0, W, H, "#0f1826") + road(110, 0, 160, H, "#2b2f35") + dashes_v(190, -10, H, 30, 30, color="#c8c8c8")
    out += polygon([(138, 86), (162, 86), (186, 282), (112, 282)], "#fff3b0", opacity=0.35)
    out += polygon([(218, 196), (242, 196), (250, 140), (210, 140)], "#fff3b0", opacity=0.35)
    out += car(230, 220, "red", 0, "A") + car(150, 62, "blue", 180, "B")
    return out


@situation("SIT-44")
def sit44():
    out = crossroads() + car(CX_UP, 245, "red", 0, "A") + straight_up(y0=215)
    out += ambulance(60, CY_RIGHT, 90, None, waves=True) + badge(60, CY_RIGHT + 24, "K")
    return out


@situation("SIT-45")
def sit45():
    out = crossroads() + car(CX_UP, 245, "red", 0, "A") + right_turn_from_bottom()
    out += car(50, CY_RIGHT, "blue", 90, "B") + route([(80, CY_RIGHT + 4), (190, CY_RIGHT + 4), (330, CY_RIGHT + 4)], "blue")
    return out


def roadworks_barrier(x0, x1, y):
    out = rect(x0, y - 5, x1 - x0, 10, WHITE, stroke="#202020", sw=1)
    k = x0
    while k < x1:
        out += rect(k, y - 5, min(10, x1 - k), 10, RED)
        k += 20
    return out


@situation("SIT-46")
def sit46():
    out = straight_road(110, 270, edge_lines=True)
    out += roadworks_barrier(196, 262, 116) + rect(198, 70, 62, 40, "#b08a5a", opacity=0.8)
    out += sign_icon("A-14", 300, 200, 32)
    out += car(230, 240, "red", 0, "A") + car(150, 50, "blue", 180, "B")
    return out


@situation("SIT-47")
def sit47():
    out = lanes_before_crossroads() + rect(158, 124, 4, H - 124, WHITE) + rect(218, 124, 4, H - 124, WHITE)
    out += lane_arrows() + car(190, 258, "red", 0, "A")
    return out


@situation("SIT-48")
def sit48():
    out = grass() + road(90, 0, 200, H) + rect(94, 0, 4, H, WHITE) + rect(282, 0, 4, H, WHITE)
    out += dashes_v(157, -10, H, 30, 24) + dashes_v(223, -10, H, 30, 24)
    out += car(124, 150, "blue", 0, "B", indicator="right") + car(256, 162, "red", 0, "A", indicator="left")
    out += car(190, 40, "grey", 0)
    return out


@situation("SIT-49")
def sit49():
    out = crossroads()
    out += sign_icon("D-1", 300, 206, 38) + at(300, 250, signs.plate_priority_route()[0], 40 / 190.0)
    out += sign_icon("A-7", 100, 58, 34)
    out += car(CX_UP, 250, "red", 0, "A") + left_turn_from_bottom()
    out += car(CX_DOWN, 40, "blue", 180, "B") + route([(CX_DOWN, 70), (CX_DOWN, 150), (CX_DOWN, 250)], "blue")
    return out


# ---------------------------------------------------------------- pictures of the rule hints
# A rule hint teaches the answer, so its pictures may show it: the distances, the lamps lit,
# the emergency corridor formed, the tracks of travel. The question pictures of the same
# scenes (above) leave all of that out. These are named "<situation>-Z" and used only by
# rules.tsv.


@situation("SIT-09-Z")
def rule_sit09():
    out = grass() + road(100, 0, 180, H) + rect(104, 0, 4, H, WHITE) + rect(272, 0, 4, H, WHITE)
    out += dashes_v(190, -10, H, 30, 30, 3)
    for k, y in enumerate((40, 110, 180)):
        out += car(128, y, "blue" if k != 1 else "grey", 0) + car(252, y + 12, "grey" if k != 1 else "green", 0)
    out += ambulance(190, 250, 0, "K")
    out += route([(190, 218), (190, 150), (190, 70)], "#2f7dff", 4)
    return out


@situation("SIT-10-Z")
def rule_sit10():
    out = grass()
    out += polygon([(120, H), (260, H), (260, 0), (190, 0), (190, 70), (120, 150)], ASPHALT)
    out += rect(254, 0, 4, H, WHITE)
    out += dashes_v(190, 160, H, 24, 20)
    out += polygon([(124, 150), (190, 74), (190, 86), (128, 158)], WHITE)
    for y in (250, 200):
        out += arrow([(156, y), (156, y - 26), (176, y - 42)], WHITE, 5, 13)
    out += car(158, 150, "red", 20, "A") + car(226, 196, "blue", 0, "B")
    out += route([(166, 128), (186, 100), (222, 78), (226, 30)], "red")
    return out


@situation("SIT-20-Z")
def rule_sit20():
    out = straight_road(110, 270, edge_lines=True)
    out += car(230, 110, "blue", 0, "B", opacity=0.35)
    out += polygon([(220, 170), (240, 170), (256, 120), (204, 120)], "#ffe66b", opacity=0.45)
    out += polygon([(222, 222), (238, 222), (246, 262), (214, 262)], "#ff3b2b", opacity=0.45)
    out += rect(0, 0, W, H, "#d8dcdf", opacity=0.55)
    out += car(230, 196, "red", 0, "A")
    return out


@situation("SIT-21-Z")
def rule_sit21():
    out = straight_road(110, 270, edge_lines=True)
    out += car(232, 100, "red", 0, "A", hazard=True)
    out += warning_triangle(232, 240, 20)
    out += dimension((296, 126), (296, 234), "30-50 m", side=1)
    out += line(250, 126, 302, 126, BLACK, 1) + line(244, 236, 302, 236, BLACK, 1)
    return out


@situation("SIT-22-Z")
def rule_sit22():
    out = grass()
    out += road(10, 0, 110, H) + road(150, 0, 150, H) + rect(120, 0, 30, H, "#7fa862")
    out += rect(123, 0, 3, H, "#d0d0d0") + rect(144, 0, 3, H, "#d0d0d0")
    out += dashes_v(65, -10, H, 30, 30) + dashes_v(200, -10, H, 30, 30) + rect(247, 0, 4, H, WHITE)
    out += rect(306, 0, 4, H, "#d0d0d0")
    out += car(274, 84, "red", 0, "A", hazard=True)
    out += warning_triangle(274, 252, 18)
    out += dimension((262, 110), (262, 242), "100 m", side=-1)
    out += person(336, 92, "blue")  # the driver, behind the barrier
    return out


@situation("SIT-25-Z")
def rule_sit25():
    out = straight_road(110, 270, edge_lines=True)
    out += at(252, 130, cyclist(0, 0, "green", 0), 1.4) + badge(274, 140, "R")
    out += car(195, 140, "red", 0, "A") + route([(195, 112), (195, 80), (205, 40)], "red", 4)
    out += dimension((210, 160), (244, 160), "1 m", side=1)
    return out


@situation("SIT-26-Z")
def rule_sit26():
    out = grass() + road(90, 0, 120, H) + road(210, 0, 100, H, PAVEMENT) + rect(310, 0, 70, H, "#b9a58c")
    for y in range(0, H, 20):
        out += line(210, y, 310, y, "#b5b1a8", 1)
    out += rect(208, 0, 4, H, "#e5e5e5") + dashes_v(150, -10, H, 30, 30)
    out += car(212, 140, "red", 0, "A")
    out += dimension((228, 210), (308, 210), "1,5 m", side=1)
    out += person(272, 100, "green", "P", angle=180)
    return out


@situation("SIT-28-Z")
def rule_sit28():
    cx, cy = 190, 132
    out = roundabout(cx, cy)
    ax, ay = ring_point(cx, cy, 64, 150)
    out += car(ax, ay, "red", ring_heading(150), "A", indicator="right")
    out += route([ring_point(cx, cy, 64, 132), ring_point(cx, cy, 66, 112), (cx - 16, cy + 100), (cx - 16, 270)], "red")
    return out


@situation("SIT-29-Z")
def rule_sit29():
    out = straight_road(110, 270, edge_lines=True)
    out += car(236, 110, "red", 6, "A") + route([(234, 84), (246, 60), (252, 30)], "red", 4)
    out += ambulance(226, 232, 0, "K", waves=True)
    return out
