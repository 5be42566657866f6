#!/usr/bin/env python3
"""Films of our own bank of today's exam form: short sequences of the plans of
exam32_scenes.py in which the other road users come into the situation the question asks
about. Every film ends on the situation as its still picture shows it and holds it, so the
last frame is the picture; nothing moves that answers the question: the learner's car "A" only
rolls up to where it waits, nobody is shown going first, and no track is drawn.

    python3 exam32_films.py --list                  the names of the films
    python3 exam32_films.py NAME OUT_DIR            writes the frames OUT_DIR/0000.svg ...
    python3 exam32_films.py NAME OUT.mp4 --render VIALTO_RENDER --ffmpeg FFMPEG [--work DIR]
                                                    makes the film: frames rendered at 640 x 360
                                                    by vialto-render, encoded by ffmpeg

The film: H.264 (libx264, CRF 30, yuv420p) in MP4 with its index first, 640 x 360, FPS frames
a second, no sound. The build makes each film once (data/Egzamin32/CMakeLists.txt);
data/Egzamin32/own/films.tsv names the film of a question.
"""

import argparse
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import exam32_scenes as s  # noqa: E402
from topdown import ambulance, bus, car, person, ring_heading, tram  # noqa: E402

FPS = 12
MOVE = 4.0   # seconds in which everybody comes to where the picture shows them
HOLD = 1.5   # seconds the situation then stands still
FILMS = {}


def film(name):
    def register(draw):
        FILMS[name] = draw
        return draw
    return register


def along(u, start, end):
    return start + (end - start) * u


def rolling(u):
    """The learner's car slows down into its place (ease-out)."""
    return 1 - (1 - u) ** 2


def blink(t):
    """An indicator or a warning light, 1.5 flashes a second, on when the film ends."""
    return int(t * 3) % 2 == 0 or t >= MOVE


def you_rolling(u, x=s.UP, y=305, angle=0):
    return car(x, along(rolling(u), 420, y), "red", angle, "A")


# Each film takes t (seconds from its start) and u (0..1 of the movement, 1 from MOVE on).

@film("X-RIGHT")
def _x_right(t, u):
    return s.plan(s.plan_cross() + you_rolling(u) + car(along(u, 680, 560), s.LEFT, "blue", -90, "B"))


@film("X-LEFT")
def _x_left(t, u):
    return s.plan(s.plan_cross() + you_rolling(u) + car(along(u, -40, 80), s.RIGHT, "blue", 90, "B"))


@film("X-ONC-LEFT")
def _x_onc_left(t, u):
    return s.plan(s.plan_cross() + you_rolling(u)
                  + car(s.DOWN, along(u, -40, 55), "blue", 180, "B", indicator="left" if blink(t) else None))


@film("X-GREEN-ONC")
def _x_green_onc(t, u):
    return s.plan(s.plan_cross() + s.light_head(412, 262, {"green": True}, 60) + you_rolling(u)
                  + car(s.DOWN, along(u, -40, 55), "blue", 180, "B"))


@film("X-TRAM-LEFT")
def _x_tram_left(t, u):
    return s.plan(s.plan_cross() + s.tracks_h(s.RIGHT) + you_rolling(u)
                  + tram(along(u, -90, 110), s.RIGHT, 90, None, length=170))


@film("X-AMB-RIGHT")
def _x_amb_right(t, u):
    out = s.plan_cross() + s.light_head(412, 262, {"green": True}, 60)
    return s.plan(out + you_rolling(u) + ambulance(along(u, 690, 560), s.LEFT, -90, "K", waves=blink(t)))


def _ring(t, u, signs):
    out = s.ring() + signs
    phi = along(u, 250, 150)  # anticlockwise, as traffic runs on a roundabout
    a = math.radians(phi)
    out += car(320 + 90 * math.cos(a), 180 + 90 * math.sin(a), "blue", ring_heading(phi), "B")
    return s.plan(out + car(340, along(rolling(u), 420, 330), "red", 0, "A"))


@film("RING-C12")
def _ring_c12(t, u):
    return _ring(t, u, s.flat_sign("C-12", 395, 318, 40))


@film("RING-C12-A7")
def _ring_c12_a7(t, u):
    return _ring(t, u, s.flat_sign("C-12", 385, 318, 40) + s.flat_sign("A-7", 425, 318, 40))


@film("X-GREEN-PED-RIGHT")
def _x_green_ped_right(t, u):
    out = s.plan_cross() + s.zebra_h(s.HY0, s.HY1, 400, 450) + s.light_head(412, 282, {"green": True}, 56)
    # the pedestrians step from the corner onto the crossing
    out += person(420, along(u, 92, 160), "green", "P", angle=180) + person(420, along(u, 137, 205), "yellow", angle=180)
    return s.plan(out + you_rolling(u))


@film("TRAM-STOP-PLAIN")
def _tram_stop_plain(t, u):
    out = s.town_road_up() + s.flat_sign("D-15", 510, 120, 46)
    out += tram(320, 110, 0, None, length=190, doors_open="right")
    # a passenger leaves the doors for the pavement
    out += person(along(u, 342, 380), 90, "green", angle=90) + person(440, 140, "yellow", angle=-90)
    out += person(505, 170, "blue")
    return s.plan(out + car(420, along(rolling(u), 420, 300), "red", 0, "A"))


@film("BUS-BAY")
def _bus_bay(t, u):
    out = (s.rect(0, 0, s.W, s.H, s.PAVEMENT) + s.rect(150, 0, 300, s.H, s.ASPHALT) + s.rect(450, 60, 40, 160, s.ASPHALT)
           + s.dash_v(300, 0, s.H))
    out += s.flat_sign("D-15", 520, 100, 40) + bus(465, 140, "yellow", -6, None, indicator="left" if blink(t) else None)
    return s.plan(out + car(380, along(rolling(u), 440, 300), "red", 0, "A"))


def frames(name):
    draw = FILMS[name]
    count = int(round((MOVE + HOLD) * FPS))
    for k in range(count):
        t = k / FPS
        yield draw(t, min(t / MOVE, 1.0))


def write_frames(name, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith((".svg", ".jpg")):
            os.remove(os.path.join(out_dir, old))
    for k, content in enumerate(frames(name)):
        with open(os.path.join(out_dir, f"{k:04d}.svg"), "w", encoding="utf-8") as out:
            out.write(content)


def make_film(name, target, render, ffmpeg, work):
    svg_dir, jpg_dir = os.path.join(work, "svg"), os.path.join(work, "jpg")
    write_frames(name, svg_dir)
    write_frames(name, jpg_dir)  # emptied of the frames of an earlier run
    subprocess.run([render, svg_dir, jpg_dir, "--size", "640x360", "--quality", "95"], check=True)
    subprocess.run([ffmpeg, "-v", "error", "-y", "-framerate", str(FPS), "-i", os.path.join(jpg_dir, "%04d.jpg"),
                    "-c:v", "libx264", "-preset", "medium", "-crf", "30", "-pix_fmt", "yuv420p",
                    "-movflags", "+faststart", "-an", "-map_metadata", "-1", "-fflags", "+bitexact",
                    target], check=True)


def main(argv):
    parser = argparse.ArgumentParser(description="Films of our own bank of today's exam form.")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("name", nargs="?")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--render")
    parser.add_argument("--ffmpeg")
    parser.add_argument("--work")
    args = parser.parse_args(argv[1:])
    if args.list:
        print("\n".join(sorted(FILMS)))
        return 0
    if args.name not in FILMS or not args.out:
        parser.error(f"name one film of: {', '.join(sorted(FILMS))}, and where to write it")
    if args.out.endswith(".mp4"):
        if not args.render or not args.ffmpeg:
            parser.error("a film needs --render and --ffmpeg")
        make_film(args.name, args.out, args.render, args.ffmpeg, args.work or args.out + ".frames")
    else:
        write_frames(args.name, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
