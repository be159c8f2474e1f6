#!/usr/bin/env python3
"""Planning aid for the game's sprite sizes: builds the three level layouts, then checks with the
chosen box sizes that every closed door seals the gap it guards, that the hero can still reach
the switches, doors and flags, how many steps the tight runs take, and how a pushed ball rolls.

Not a test and not part of the build: run it by hand after changing a sprite's size,
    python3 tools/check-levels.py [sprite folder]
It reads the box sizes from the sprite files (default data/sprites) and mirrors the game's rules
for hero moves (0.5 sideways, 0.25 up or down, boxes touching at an edge collide) and for balls
(friction 1/1.1 per step, bounces by wall orientation, doors and turrets)."""

import collections
import os
import struct
import sys

SOLID, THROUGH = 0, 1
POST, HORIZONTAL, VERTICAL = 0, 1, 2


def f32(value):
    """Rounds to single precision, as the engine stores positions and velocities."""
    return struct.unpack("f", struct.pack("f", value))[0]


def sprite_size(folder, label):
    """(width, height) of a sprite file in either format."""
    with open(os.path.join(folder, label + "-spr.txt")) as f:
        lines = f.read().split("\n")
    if lines[0] == "<HEADER>":
        keys = dict(l.split(" ", 1) for l in lines[1:lines.index("</HEADER>")])
        return int(keys["width"]), int(keys["height"])
    return int(lines[1]), int(lines[2])


class Piece:
    def __init__(self, kind, x, y, size, hard=True, wall_type=SOLID, orientation=POST):
        self.kind, self.x, self.y = kind, float(x), float(y)
        self.w, self.h = size
        self.hard = hard
        self.wall_type, self.orientation = wall_type, orientation

    def touches(self, x, y, w, h):
        """Whether a w by h box centred on (x, y) meets this piece's box (edges count)."""
        return abs(x - self.x) <= (w + self.w) / 2 and abs(y - self.y) <= (h + self.h) / 2


class Level:
    def __init__(self, name, sizes):
        self.name, self.sizes = name, sizes
        self.pieces = []  # creation order, which is also the order collisions are reported in
        self.doors, self.switches, self.balls, self.flags = [], [], [], []
        self.hero = None

    def add(self, kind, x, y, **kw):
        piece = Piece(kind, x, y, self.sizes[kind], **kw)
        self.pieces.append(piece)
        return piece

    def run(self, x0, y0, x1, y1, wall_type, orientation=None):
        cells = [(x, y0) for x in range(x0, x1 + 1)] if y0 == y1 else \
                [(x0, y) for y in range(y0, y1 + 1)]
        middle = HORIZONTAL if y0 == y1 else VERTICAL
        for i, (x, y) in enumerate(cells):
            o = orientation if orientation is not None else \
                (POST if i in (0, len(cells) - 1) else middle)
            self.add("wall", x, y, wall_type=wall_type, orientation=o)

    def border(self):
        self.run(0, 0, 79, 0, SOLID, HORIZONTAL)
        self.run(1, 1, 1, 24, SOLID, VERTICAL)
        self.run(0, 23, 79, 23, SOLID, HORIZONTAL)
        self.run(79, 1, 79, 24, SOLID, VERTICAL)

    def door(self, x, y, name):
        d = self.add("door", x, y)
        d.name = name
        self.doors.append(d)
        return d

    def switch(self, door, x, y):
        s = self.add("switch", x, y, hard=False)
        s.door = door
        self.switches.append(s)

    def ball(self, x, y):
        self.balls.append(self.add("ball", x, y))

    def flag(self, x, y):
        self.flags.append(self.add("flag", x, y, hard=False))


def build_levels(sizes):
    l1 = Level("level 1", sizes)
    l1.border()
    l1.hero = (15, 3)
    a = l1.door(30, 3, "A")
    l1.switch(a, 5, 4)
    l1.ball(63, 2)
    b = l1.door(62, 7, "B")
    l1.switch(b, 76, 3)
    l1.add("turret", 10, 12)
    l1.ball(50, 12)
    l1.run(55, 10, 55, 14, THROUGH)
    c = l1.door(50, 17, "C")
    l1.switch(c, 15, 12)
    d = l1.door(50, 20, "D")
    l1.switch(d, 15, 12)
    l1.flag(40, 19)
    l1.run(0, 6, 39, 6, SOLID)
    l1.run(40, 6, 40, 10, SOLID)
    l1.run(60, 5, 79, 5, SOLID)
    l1.run(60, 1, 60, 4, THROUGH)
    l1.run(0, 10, 61, 10, SOLID)
    l1.run(0, 15, 51, 15, SOLID)
    for x in range(1, 41, 3):
        l1.run(x, 6, x, 10, SOLID)
    for y in range(16, 23):
        l1.run(2, y, 31, y, THROUGH)
    l1.run(32, 16, 32, 22, SOLID)

    l2 = Level("level 2", sizes)
    l2.hero = (20, 6)
    l2.border()
    l2.run(60, 18, 79, 18, SOLID)
    l2.run(50, 6, 79, 6, SOLID)
    l2.run(30, 1, 30, 17, THROUGH)
    l2.run(30, 18, 59, 18, THROUGH)
    l2.run(30, 13, 59, 13, THROUGH)
    e = l2.door(70, 20, "E")
    l2.switch(e, 68, 3)
    l2.add("turret", 75, 8)
    l2.ball(40, 15)
    l2.add("turret", 75, 3)
    l2.flag(74, 20)

    l3 = Level("level 3", sizes)
    l3.hero = (5, 3)
    l3.border()
    l3.run(10, 5, 69, 5, SOLID)
    l3.run(10, 18, 36, 18, SOLID)
    l3.run(44, 18, 68, 18, SOLID)
    l3.run(10, 6, 10, 18, SOLID)
    l3.run(69, 6, 69, 18, THROUGH)
    l3.ball(13, 10)
    l3.add("turret", 13, 16)
    l3.add("turret", 66, 7)
    f = l3.door(40, 16, "F")
    l3.switch(f, 48, 16)
    l3.flag(13, 7)
    l3.run(30, 6, 30, 11, THROUGH)
    l3.run(45, 10, 45, 18, THROUGH)
    l3.run(45, 14, 54, 14, THROUGH)
    return [l1, l2, l3]


# ---- the hero: positions in half cells (x) and quarter cells (y) -------------------------------

HX, HY = 2, 4  # grid units per cell


class HeroMap:
    """Where the hero can stand, for one set of open doors; balls count as obstacles where they
    lie at the level's start."""

    def __init__(self, level, open_doors):
        self.level = level
        self.hw, self.hh = level.sizes["hero"]
        self.blockers = [p for p in level.pieces
                         if p.hard and not (p.kind == "door" and p.name in open_doors)]

    def free(self, x, y):
        if not (1 < x < 80 and 1 < y < 24):  # the hero never tries outside these bounds
            return False
        return not any(p.touches(x, y, self.hw, self.hh) for p in self.blockers)

    def steps(self, start):
        """Fewest steps from start to every free position; a step may move sideways and up or
        down together (the sideways move is tried first, as the key scan reports A and D first)."""
        start = (round(start[0] * HX), round(start[1] * HY))
        dist = {start: 0}
        queue = collections.deque([start])
        free_cache = {}

        def is_free(gx, gy):
            if (gx, gy) not in free_cache:
                free_cache[(gx, gy)] = self.free(gx / HX, gy / HY)
            return free_cache[(gx, gy)]

        while queue:
            gx, gy = queue.popleft()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nx, ny = gx, gy
                    if dx and is_free(gx + dx, gy):
                        nx = gx + dx
                    if dy and is_free(nx, gy + dy):
                        ny = gy + dy
                    if (nx, ny) not in dist:
                        dist[(nx, ny)] = dist[(gx, gy)] + 1
                        queue.append((nx, ny))
        return {(gx / HX, gy / HY): n for (gx, gy), n in dist.items()}

    def touching(self, reach, piece):
        """Positions from which the hero's box meets piece, also where the move there is blocked:
        a blocked move still reports every object at its target."""
        found = {}
        for (x, y), n in reach.items():
            for tx, ty in ((x, y), (x - 0.5, y), (x + 0.5, y), (x, y - 0.25), (x, y + 0.25)):
                if piece.touches(tx, ty, self.hw, self.hh):
                    found[(x, y)] = n
                    break
        return found


def fmt(pos):
    return "(%g, %g)" % pos


def closest(found):
    pos = min(found, key=lambda p: (found[p], p))
    return "%s after %d steps" % (fmt(pos), found[pos])


def check_level(level):
    print("== %s" % level.name)
    names = {d.name for d in level.doors}
    flag = level.flags[0]

    def flag_reach(closed):
        hmap = HeroMap(level, names - set(closed))
        return hmap.touching(hmap.steps(level.hero), flag)

    touch = flag_reach("")
    print("  all doors open: flag %s" % (closest(touch) if touch else "OUT OF REACH"))
    closings = [[d.name] for d in level.doors]
    if len(level.doors) > 2:
        closings.append([d.name for d in level.doors[2:]])  # level 1's doors C and D together
    for closed in closings:
        print("  door%s %s closed, the others open: flag %s" %
              ("s" if len(closed) > 1 else "", " and ".join(closed),
               "reachable" if flag_reach(closed) else "out of reach"))
    for s in level.switches:
        hmap = HeroMap(level, names - {s.door.name})
        touch = hmap.touching(hmap.steps(level.hero), s)
        print("  switch at %s (door %s), its door closed: hero %s" %
              (fmt((s.x, s.y)), s.door.name,
               "touches it from " + closest(touch) if touch else "cannot touch it: a ball must"))
    flag_traps(level, HeroMap(level, names).steps(level.hero))


def flag_traps(level, reach):
    """A move up or down to y >= 21 makes one attempt only; touching the flag that way raises the
    level number by one and leaves an empty world."""
    flag = level.flags[0]
    hw, hh = level.sizes["hero"]
    traps = [(x, y) for (x, y) in reach
             if not flag.touches(x, y, hw, hh)
             and any(ty >= 21 and flag.touches(x, ty, hw, hh) for ty in (y - 0.25, y + 0.25))]
    print("  single-attempt flag touches: %s" %
          (", ".join(fmt(p) for p in sorted(traps)) if traps else "none"))


def run_time(level, open_doors, start, leave, door_name):
    """Steps from start until the hero's box meets the named door, and from the step the hero
    leaves the switch box `leave` (a Piece) until then."""
    hmap = HeroMap(level, open_doors)
    reach = hmap.steps(start)
    door = next(d for d in level.doors if d.name == door_name)
    at_door = hmap.touching(reach, door)
    best = min(at_door.values())
    hw, hh = level.sizes["hero"]
    off = {p: n for p, n in reach.items() if not leave.touches(p[0], p[1], hw, hh)}
    left_after = min(off.values())
    return best, best - left_after


def timings(levels):
    l1, l3 = levels[0], levels[2]
    print("== tight runs (a switch holds its door 30 steps after the last contact, then 3 more)")
    sa = l1.switches[0]
    n, after = run_time(l1, {"A"}, (5, 4), sa, "A")
    print("  level 1, switch (5,4) to door A: %d steps, %d after leaving the switch" % (n, after))
    sc = l1.switches[2]
    n, after = run_time(l1, {"A", "B", "C", "D"}, (15, 12), sc, "C")
    print("  level 1, switch (15,12) to door C: %d steps, %d after leaving the switch" % (n, after))
    l2 = levels[1]
    n, _ = run_time(l2, {"E"}, (28.5, 4), l2.switches[0], "E")
    print("  level 2, shooting spot (28.5,4) to door E: %d steps" % n)
    sf = l3.switches[0]
    n, after = run_time(l3, {"F"}, (48, 19.25), sf, "F")
    print("  level 3, under switch (48,16) to door F: %d steps, %d after the last press" %
          (n, after))


# ---- balls ---------------------------------------------------------------------------------------

def roll(level, ball_index, velocity, steps, start=None):
    """Rolls one ball from its start (or from start) with the given velocity; returns its track
    and the steps on which it met each switch."""
    ball = level.balls[ball_index]
    x, y = start if start else (ball.x, ball.y)
    vx, vy = f32(velocity[0]), f32(velocity[1])
    bw, bh = level.sizes["ball"]
    others = [p for p in level.pieces if p is not ball]
    track, presses = [], collections.defaultdict(list)
    for step in range(1, steps + 1):
        vx, vy = f32(vx / 1.1), f32(vy / 1.1)
        tx, ty = f32(x + vx), f32(y + vy)
        if (tx, ty) == (x, y):
            track.append((x, y))
            continue
        blocked = False
        for p in others:
            if not p.touches(tx, ty, bw, bh):
                continue
            dx, dy = p.x - x, p.y - y
            if p.kind == "wall":
                if p.orientation in (POST, VERTICAL) and \
                        ((dx < -1 and vx < 0) or (dx > 1 and vx > 0)):
                    nvx = -vx
                else:
                    nvx = vx
                if p.orientation in (POST, HORIZONTAL) and \
                        ((dy < -1 and vy < 0) or (dy > 1 and vy > 0)):
                    vy = -vy
                    nvx = vx if p.orientation == POST else nvx
                vx = nvx
            elif p.kind in ("turret", "door"):
                nvx = -vx if (dx < -0.5 and vx < 0) or (dx > 0.5 and vx > 0) else vx
                if (dy < -1 and vy < 0) or (dy > 1 and vy > 0):
                    vy = -vy
                vx = nvx
            elif p.kind == "switch":
                presses[(p.x, p.y)].append(step)
            blocked = blocked or p.hard
        if not blocked:
            x, y = tx, ty
        track.append((x, y))
    return track, presses


def describe_roll(title, level, ball_index, velocity, start=None, steps=200):
    track, presses = roll(level, ball_index, velocity, steps, start)
    marks = [0, 1, 2, 3, 4, 5, 10, 20, 40, steps - 1]
    print("  %s: v0 = (%g, %g)" % (title, velocity[0], velocity[1]))
    print("    track: " + "  ".join("%d:(%.2f,%.2f)" % (i + 1, *track[i]) for i in marks))
    for pos, when in presses.items():
        print("    meets switch %s on steps %d..%d (%d steps)" %
              (fmt(pos), when[0], when[-1], len(when)))
    if not presses:
        print("    meets no switch")


def bullet_reaches(level, start, target):
    """Whether a bullet fired from start at target meets the ball box there before any solid
    wall (bullets fly one cell per step, pass shoot-through walls, doors, switches, turrets)."""
    dx, dy = target[0] - start[0], target[1] - start[1]
    length = (dx * dx + dy * dy) ** 0.5
    bw, bh = level.sizes["ball"]
    x, y = start
    solid = [p for p in level.pieces if p.kind == "wall" and p.wall_type == SOLID]
    for _ in range(int(length) + 2):
        if abs(x - target[0]) <= (1 + bw) / 2 and abs(y - target[1]) <= (1 + bh) / 2:
            return True
        if any(p.touches(x, y, 1, 1) for p in solid):
            return False
        x, y = x + dx / length, y + dy / length
    return False


def shooting_spots(level, ball_pos, hits, spots, door_name, steps=300):
    """Hero spots from which `hits` banked shots send the ball at ball_pos over the level's first
    switch, nearest to the door first."""
    hmap = HeroMap(level, set())
    door = next(d for d in level.doors if d.name == door_name)
    found = []
    for spot in spots:
        if not hmap.free(*spot) or not bullet_reaches(level, spot, ball_pos):
            continue
        dx, dy = ball_pos[0] - spot[0], ball_pos[1] - spot[1]
        length = (dx * dx + dy * dy) ** 0.5
        push = (hits * 0.5 * dx / length, hits * 0.5 * dy / length)
        presses = roll(level, 0, push, steps, ball_pos)[1]
        when = presses.get((level.switches[0].x, level.switches[0].y))
        if when:
            found.append((abs(spot[0] - door.x), spot, when[0], len(when)))
    return sorted(found)


def balls(levels):
    l1, l2, _ = levels
    print("== balls (each bullet hit adds half the bullet's velocity, 1 cell per step)")
    describe_roll("level 1 ball (63,2), two hits to the right", l1, 0, (1.0, 0))
    describe_roll("level 1 ball (63,2), three hits to the right", l1, 0, (1.5, 0))
    describe_roll("level 1 ball (50,12), seven hits banked in a time stop, to the left",
                  l1, 1, (-3.5, 0))
    describe_roll("level 2 ball (40,15), eight hits banked, straight up", l2, 0, (0, -4.0))
    rest = roll(l2, 0, (0, -4.0), 400)[0][-1]
    describe_roll("level 2 ball from there, six hits banked, to the right", l2, 0, (3.0, 0), rest)
    spots = [(x / 2, y) for x in range(60, 134) for y in (19.25, 20, 21, 21.75)] + \
            [(28.5, y / 4) for y in range(5, 70)]
    for hits in (6, 8):
        found = shooting_spots(l2, rest, hits, spots, "E")
        print("  level 2, %d hits banked on the ball at (%.2f, %.2f), nearest spots: %s" %
              (hits, rest[0], rest[1], ", ".join(
                  "%s (meets the switch from step %d, %d steps)" % (fmt(spot), first, n)
                  for _, spot, first, n in found[:3]) or "no spot"))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "sprites")
    labels = {"wall": "wall0", "door": "door0", "switch": "switch0", "ball": "ball",
              "turret": "turret", "flag": "flag", "hero": "heroR"}
    sizes = {kind: sprite_size(folder, label) for kind, label in labels.items()}
    print("box sizes (width x height): " +
          ", ".join("%s %dx%d" % (k, w, h) for k, (w, h) in sizes.items()))
    levels = build_levels(sizes)
    for level in levels:
        check_level(level)
    timings(levels)
    balls(levels)


if __name__ == "__main__":
    main()
