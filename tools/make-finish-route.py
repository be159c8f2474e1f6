#!/usr/bin/env python3
"""Writes tests/game/data/finish-game.txt, the recorded input that plays the game from the
title to the end screen: level 1, 2 and 3 and the end, after which the game closes itself.

The route is written as a short script of moves, shots and time stops; the hero's position is
tracked here for the comments only (the game decides). Check a change with the planning aid,
run in data/:
    ../build/tools/route-view ../tests/game/data/finish-game.txt --every 10 [--grid]
See docs/sprite-sizes.md for the tight places of each level."""

import os
import sys

ORDER = "ADSW"  # the order in which the input manager reports held keys


class Route:
    def __init__(self):
        self.frame = 0
        self.lines = ["# Vellumar recorded input: frame F key ACTION KEY | "
                      "frame F mouse ACTION [BUTTON] X Y | frame F quit"]
        self.x, self.y = 0.0, 0.0

    def note(self, text, hero=True):
        where = ", hero about (%g, %g)" % (self.x, self.y) if hero else ""
        self.lines.append("# %s (frame %d%s)" % (text, self.frame, where))

    def at(self, x, y):
        """Where the hero stands now (a new level)."""
        self.x, self.y = float(x), float(y)

    def wait(self, frames):
        self.frame += frames

    def hold(self, keys, frames):
        """Holds the keys together for a number of frames, then lets go."""
        keys = sorted(keys, key=ORDER.index)
        for i in range(frames):
            for key in keys:
                if i == 0:
                    self.lines.append("frame %d key pressed %s" % (self.frame, key))
                self.lines.append("frame %d key held %s" % (self.frame, key))
                self.x += {"A": -0.5, "D": 0.5}.get(key, 0)
                self.y += {"S": 0.25, "W": -0.25}.get(key, 0)
            self.frame += 1
        for key in keys:
            self.lines.append("frame %d key released %s" % (self.frame, key))

    def walk_x(self, x):
        """Sideways to x (half a cell a step)."""
        steps = int(round((x - self.x) / 0.5))
        self.hold("D" if steps > 0 else "A", abs(steps))

    def walk_y(self, y):
        """Up or down to y (a quarter cell a step)."""
        steps = int(round((y - self.y) / 0.25))
        self.hold("S" if steps > 0 else "W", abs(steps))

    def press(self, key):
        self.lines.append("frame %d key pressed %s" % (self.frame, key))
        self.lines.append("frame %d key held %s" % (self.frame, key))
        self.frame += 1
        self.lines.append("frame %d key released %s" % (self.frame, key))

    def shoot(self, x, y, times=1):
        """Left clicks at cell (x, y), five frames apart (the hero's reload)."""
        for i in range(times):
            self.lines.append("frame %d mouse moved %g %g" % (self.frame, x, y))
            self.lines.append("frame %d mouse clicked LEFT %g %g" % (self.frame, x, y))
            self.frame += 5


def level1(r):
    r.at(15, 3)
    r.note("level 1: left onto the plate of door A, stop time, run through door A")
    r.walk_x(8)
    r.press("SPACE")
    r.walk_x(36)
    r.note("to the shoot-through column x = 60, shoot ball (63, 2) onto the plate of door B")
    r.walk_y(2)
    r.walk_x(58.5)
    r.wait(5)
    r.shoot(63, 2, 3)
    r.note("down below the corner of (60, 5) and right through door B once the ball holds it")
    r.walk_y(7)
    r.walk_x(66)
    r.note("down into the lower right room, left to x = 53.5, up into the switches' corridor")
    r.walk_y(17)
    r.walk_x(53.5)
    r.walk_y(13.75)
    r.note("left below ball (50, 12) onto the plates at (15, 12), stop time")
    r.walk_x(18)
    r.press("SPACE")
    r.note("back right and into doorway C before it shuts, down and left onto the flag")
    r.walk_x(52.5)
    r.walk_y(14)
    r.walk_y(19)
    r.walk_x(42)


def level2(r):
    r.at(20, 6)
    r.note("level 2: down and right to x = 40 in the bottom lane, under ball (40, 15)")
    r.walk_y(20)
    r.walk_x(40)
    r.note("stop time, bank eight hits straight up: the ball jumps row 13 at resume")
    r.press("SPACE")
    r.shoot(40, 15, 8)
    r.note("left of the shoot-through column x = 30, level with the ball resting near (40, 4.1)")
    r.walk_x(28.5)
    r.walk_y(4)
    r.note("stop time, bank seven hits to the right: the ball rolls onto the plate of door E")
    r.press("SPACE")
    r.shoot(40, 4.123, 7)
    r.note("run: down below row 18, right through door E onto the flag")
    r.walk_y(19.25)
    r.hold("DS", 3)
    r.walk_x(72)


def level3(r):
    r.at(5, 3)
    r.note("level 3: down the left side and right along the bottom lane under the plate")
    r.walk_y(20)
    r.walk_x(48)
    r.note("W against row 18: the blocked move still presses the plate above it")
    r.hold("W", 5)
    r.y = 19.25
    r.note("left to the opening, up through door F, round to the flag from the right")
    r.walk_x(40)
    r.walk_y(13)
    r.walk_x(20)
    r.walk_y(7)
    r.walk_x(15)


def main():
    r = Route()
    r.wait(45)  # long enough for a screenshot of the title
    r.note("title: Space starts level 1", hero=False)
    r.press("SPACE")
    level1(r)
    r.wait(1)
    level2(r)
    r.wait(1)
    level3(r)
    r.note("the end screen closes the game 120 frames later", hero=False)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "tests", "game", "data", "finish-game.txt")
    with open(out, "w") as f:
        f.write("\n".join(r.lines) + "\n")


main()
