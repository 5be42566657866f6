"""Small helpers that write SVG text: shapes, arrows and the colours of road signs.

The drawings are rendered by Qt Svg (SVG Tiny 1.2), so they use only plain shapes,
paths, linear gradients, transforms and text: no markers, filters or clip paths.
"""

import math

# Colours of the signs, close to the ones the regulation prescribes.
RED = "#d4202a"
YELLOW = "#ffd01c"
BLUE = "#1b5faa"
GREEN = "#16793c"
BLACK = "#1c1c1c"
WHITE = "#ffffff"
GREY = "#8a8a8a"
ASPHALT = "#6d7073"
GRASS = "#9cbb7c"

FONT = "DejaVu Sans"


def fmt(value):
    """Numbers with at most two decimals, so that the files stay short and stable."""
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return str(value)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value)}"')
    return " ".join(parts)


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def rect(x, y, w, h, fill, rx=None, stroke=None, sw=None, **kw):
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>"


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>"


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>"


def polygon(points, fill, stroke=None, sw=None, **kw):
    return f'<polygon points="{pts(points)}" {attrs(fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def line(x1, y1, x2, y2, stroke, sw, cap="round", **kw):
    return f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap=cap, **kw)}/>"


def polyline(points, stroke, sw, cap="round", join="round", **kw):
    return (f'<polyline points="{pts(points)}" '
            f"{attrs(fill='none', stroke=stroke, stroke_width=sw, stroke_linecap=cap, stroke_linejoin=join, **kw)}/>")


def path(d, fill="none", stroke=None, sw=None, cap="round", join="round", **kw):
    return (f'<path d="{d}" '
            f"{attrs(fill=fill, stroke=stroke, stroke_width=sw, stroke_linecap=cap if stroke else None, stroke_linejoin=join if stroke else None, **kw)}/>")


def text(x, y, content, size, fill, weight="bold", anchor="middle", family=FONT, **kw):
    return (f"<text {attrs(x=x, y=y, font_family=family, font_size=size, font_weight=weight, fill=fill, text_anchor=anchor, **kw)}>"
            f"{content}</text>")


def group(content, transform=None, **kw):
    inner = "".join(content) if isinstance(content, (list, tuple)) else content
    head = attrs(transform=transform, **kw)
    return f"<g {head}>{inner}</g>" if head else f"<g>{inner}</g>"


def at(x, y, content, scale=1.0, rotate=0.0):
    parts = [f"translate({fmt(float(x))},{fmt(float(y))})"]
    if rotate:
        parts.append(f"rotate({fmt(float(rotate))})")
    if scale != 1.0:
        parts.append(f"scale({fmt(float(scale))})")
    return group(content, " ".join(parts))


def mirror(content):
    return group(content, "scale(-1,1)")


def arrow_head(tip, direction, size, fill):
    """A triangle whose tip is at `tip`, pointing along `direction` (dx, dy)."""
    dx, dy = direction
    length = math.hypot(dx, dy) or 1.0
    ux, uy = dx / length, dy / length
    bx, by = tip[0] - ux * size, tip[1] - uy * size
    half = size * 0.62
    return polygon([tip, (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half)], fill)


def arrow(points, color, width, head=None, curved=False):
    """A thick arrow along a polyline (or a quadratic curve through three points when
    `curved`), ending in a triangular head. The shaft stops short of the tip so that
    the head stays sharp."""
    head = head or width * 2.4
    *body, before, tip = points
    dx, dy = tip[0] - before[0], tip[1] - before[1]
    length = math.hypot(dx, dy) or 1.0
    end = (tip[0] - dx / length * head * 0.8, tip[1] - dy / length * head * 0.8)
    if curved and len(points) == 3:
        (x0, y0), (cx, cy) = points[0], points[1]
        shaft = path(f"M{fmt(float(x0))},{fmt(float(y0))} Q{fmt(float(cx))},{fmt(float(cy))} {fmt(float(end[0]))},{fmt(float(end[1]))}",
                     stroke=color, sw=width, cap="butt")
    else:
        shaft = polyline(body + [before, end], color, width, cap="butt")
    return shaft + arrow_head(tip, (dx, dy), head, color)


def document(body, width=380, height=285, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "")
            + body + "\n</svg>\n")


def vertical_gradient(ident, stops):
    inner = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1">{inner}</linearGradient>'
