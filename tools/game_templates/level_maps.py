"""The eight level maps of make_level_templates.py: their waves' geometry and their scenery.

Geometry: y up; the gun stands at a wave's camera point and looks along +z, pitched down a little.
A wave point stands `ahead` units in front of its camera point and its path ends END_AHEAD units in
front of it, so every path is 12-20 units long and walks towards the gun inside its view. The wave
point is turned half round, so its crowd forms up in rows that reach away from the gun. The reward
point stands BOX_AHEAD units in front of its own camera point, beyond the last wave.

Scenery is made of the engine's primitives, flat lit: a ground box (the aim's ray hits it), a road,
side walls, props beside the road and a horizon piece at the far end. Each map has its own theme."""

import math
import random

END_AHEAD = 4
EYE = 1.6
PITCH = 9  # degrees the gun looks down at its camera points
BOX_AHEAD = 8
BOX_AFTER_LAST = 2
WALL_X = 5.2

# Map id: its waves as (camera x, camera z, ahead, spawn x offset, end x offset), in visit order.
MAPS = {
    1: [(0, 0, 16, 0, 0), (-1, 9, 17, -1.5, -0.5), (1, 19, 16, 1.5, 0.5)],
    2: [(0, 0, 18, 1, 0), (0, 11, 19, -1, 0)],
    3: [(0, 0, 16, -1, 0.5), (1, 8, 17, 1, 0), (-1, 16, 16, -1, -0.5), (0, 25, 18, 0.5, 0)],
    4: [(0, 0, 17, 0, 0), (1, 10, 18, 1.5, 0.5), (-1, 20, 17, -1.5, -0.5)],
    5: [(0, 0, 20, -1, 0), (0, 12, 20, 1, 0)],
    6: [(0, 0, 16, 1, 0), (-1, 9, 18, -1, -0.5), (1, 19, 17, 1, 0.5)],
    7: [(0, 0, 16, 0, 0), (-1, 8, 16, -1, 0), (1, 16, 17, 1, 0), (0, 25, 18, 0, 0)],
    8: [(0, 0, 17, 1, 0), (0, 10, 18, -1, 0), (0, 20, 19, 0.5, 0)],
}


class Theme:
    def __init__(self, ground, road, wall, props, horizon, wall_height=1.0, road_marks=None):
        self.ground = ground
        self.road = road
        self.wall = wall
        self.props = props
        self.horizon = horizon
        self.wall_height = wall_height
        self.road_marks = road_marks


def c(r, g, b):
    return (r, g, b, 1)


class Builder:
    """Scenery nodes of one map: `nodes` hands out ids, `mesh` makes a renderer's components."""

    def __init__(self, nodes, mesh, seed):
        self.nodes = nodes
        self.mesh = mesh
        self.rng = random.Random(seed)

    def part(self, name, shape, colour, position, scale, euler=(0, 0, 0), glow=False):
        return self.nodes.node(name, position, euler=euler, scale=scale,
                               components=self.mesh(shape, colour, 0 if glow else 1))

    def group(self, name, position, children, euler=(0, 0, 0), scale=(1, 1, 1)):
        return self.nodes.node(name, position, euler=euler, scale=scale, children=children)

    def jitter(self, amount):
        return self.rng.uniform(-amount, amount)

    # ---- props, each standing on the ground at (x, z) ----

    def tree(self, x, z):
        h = self.rng.uniform(0.85, 1.25)
        greens = [c(0.2, 0.5, 0.22), c(0.28, 0.58, 0.25), c(0.18, 0.42, 0.2)]
        return self.group("tree", (x, 0, z), [
            self.part("trunk", "Cylinder", c(0.45, 0.3, 0.18), (0, 0.8 * h, 0), (0.32, 0.8 * h, 0.32)),
            self.part("crown", "Sphere", self.rng.choice(greens), (0, 2.2 * h, 0), (1.8 * h, 1.6 * h, 1.8 * h)),
        ])

    def pine(self, x, z, snow=False):
        h = self.rng.uniform(0.9, 1.3)
        green = c(0.12, 0.36, 0.24)
        parts = [self.part("trunk", "Cylinder", c(0.4, 0.27, 0.17), (0, 0.4 * h, 0), (0.3, 0.4 * h, 0.3))]
        for i, (y, w) in enumerate(((1.1, 1.7), (1.9, 1.25), (2.6, 0.8))):
            parts.append(self.part("needles", "Cube", green, (0, y * h, 0), (w, 0.7 * h, w), euler=(0, 45 * (i % 2), 0)))
            if snow:
                parts.append(self.part("snow", "Cube", c(0.95, 0.97, 1), (0, (y + 0.36) * h, 0), (w * 0.72, 0.1, w * 0.72),
                                       euler=(0, 45 * (i % 2), 0)))
        return self.group("pine", (x, 0, z), parts)

    def rock(self, x, z, colour=c(0.55, 0.55, 0.58)):
        s = self.rng.uniform(0.5, 1.1)
        return self.part("rock", "Sphere", colour, (x, 0.2 * s, z), (1.2 * s, 0.7 * s, 1.0 * s), euler=(0, self.rng.uniform(0, 90), 0))

    def flowers(self, x, z):
        colours = [c(0.95, 0.3, 0.35), c(0.98, 0.85, 0.2), c(0.9, 0.5, 0.9), c(1, 1, 1)]
        parts = [self.part("flower", "Sphere", self.rng.choice(colours), (self.jitter(0.6), 0.12, self.jitter(0.6)), (0.22, 0.22, 0.22))
                 for _ in range(5)]
        return self.group("flowers", (x, 0, z), parts)

    def cactus(self, x, z):
        h = self.rng.uniform(0.8, 1.3)
        green = c(0.3, 0.6, 0.3)
        return self.group("cactus", (x, 0, z), [
            self.part("stem", "Capsule", green, (0, 1.1 * h, 0), (0.45, 0.6 * h, 0.45)),
            self.part("arm", "Capsule", green, (0.4, 1.3 * h, 0), (0.26, 0.3 * h, 0.26)),
            self.part("arm", "Capsule", green, (-0.4, 1.0 * h, 0), (0.24, 0.25 * h, 0.24)),
        ])

    def snowman(self, x, z):
        white = c(0.96, 0.97, 1)
        return self.group("snowman", (x, 0, z), [
            self.part("base", "Sphere", white, (0, 0.45, 0), (0.9, 0.9, 0.9)),
            self.part("middle", "Sphere", white, (0, 1.1, 0), (0.65, 0.65, 0.65)),
            self.part("head", "Sphere", white, (0, 1.6, 0), (0.45, 0.45, 0.45)),
            self.part("nose", "Cube", c(0.95, 0.5, 0.1), (0, 1.6, -0.25), (0.08, 0.08, 0.2)),
            self.part("hat", "Cylinder", c(0.15, 0.15, 0.18), (0, 1.9, 0), (0.35, 0.13, 0.35)),
        ])

    def building(self, x, z, palette):
        w = self.rng.uniform(2.4, 3.4)
        d = self.rng.uniform(2.5, 3.5)
        h = self.rng.uniform(3, 8)
        colour = self.rng.choice(palette)
        parts = [self.part("block", "Cube", colour, (0, h / 2, 0), (w, h, d))]
        face = -math.copysign(1, x) * (w / 2 + 0.02)
        for row in range(int(h // 1.4)):
            parts.append(self.part("windows", "Cube", c(0.95, 0.9, 0.55), (face, 1.0 + row * 1.4, 0), (0.05, 0.5, d * 0.75), glow=True))
        parts.append(self.part("roof", "Cube", c(0.3, 0.3, 0.34), (0, h + 0.1, 0), (w + 0.2, 0.2, d + 0.2)))
        return self.group("building", (x, 0, z), parts)

    def lamp(self, x, z):
        return self.group("lamp", (x, 0, z), [
            self.part("post", "Cylinder", c(0.25, 0.25, 0.3), (0, 1.5, 0), (0.12, 1.5, 0.12)),
            self.part("light", "Sphere", c(1, 0.92, 0.6), (0, 3.1, 0), (0.35, 0.35, 0.35), glow=True),
        ])

    def crystal(self, x, z):
        colour = self.rng.choice([c(1, 0.45, 0.15), c(1, 0.75, 0.2), c(0.95, 0.3, 0.2)])
        s = self.rng.uniform(0.6, 1.2)
        return self.group("crystal", (x, 0, z), [
            self.part("shard", "Cube", colour, (0, 0.6 * s, 0), (0.4 * s, 1.2 * s, 0.4 * s), euler=(0, 45, 12), glow=True),
            self.part("shard", "Cube", colour, (0.3 * s, 0.35 * s, 0.1), (0.25 * s, 0.7 * s, 0.25 * s), euler=(0, 20, -25), glow=True),
        ])

    def lava(self, x, z, length):
        return self.part("lava", "Cube", c(1, 0.42, 0.08), (x, 0.02, z), (1.6, 0.04, length), glow=True)

    def palm(self, x, z):
        lean = math.copysign(1, x) * self.rng.uniform(6, 14)
        leaf = c(0.2, 0.62, 0.28)
        leaves = [self.part("leaf", "Cube", leaf, (0, 3.2, 0), (2.6, 0.08, 0.5), euler=(0, a, -14)) for a in (0, 60, 120)]
        return self.group("palm", (x, 0, z), [
            self.part("trunk", "Cylinder", c(0.6, 0.45, 0.28), (0, 1.6, 0), (0.28, 1.6, 0.28)),
            self.part("coconut", "Sphere", c(0.4, 0.28, 0.15), (0.15, 3.0, 0.1), (0.3, 0.3, 0.3)),
        ] + leaves, euler=(0, 0, lean))

    def umbrella(self, x, z):
        colour = self.rng.choice([c(0.95, 0.25, 0.25), c(0.2, 0.6, 0.95), c(0.98, 0.8, 0.2)])
        return self.group("umbrella", (x, 0, z), [
            self.part("pole", "Cylinder", c(0.9, 0.9, 0.9), (0, 1.0, 0), (0.08, 1.0, 0.08)),
            self.part("canopy", "Cylinder", colour, (0, 2.0, 0), (2.0, 0.08, 2.0)),
            self.part("towel", "Cube", self.rng.choice([c(1, 1, 1), c(0.3, 0.8, 0.6)]), (0.9, 0.02, 0.3), (0.8, 0.04, 1.6)),
        ])

    def ball(self, x, z):
        return self.part("ball", "Sphere", self.rng.choice([c(1, 0.3, 0.3), c(0.3, 0.5, 1), c(1, 0.9, 0.2)]), (x, 0.3, z), (0.6, 0.6, 0.6))

    def hay(self, x, z):
        return self.part("hay", "Cylinder", c(0.9, 0.78, 0.35), (x, 0.55, z), (1.1, 0.6, 1.1), euler=(0, 0, 90))

    def crops(self, x, z):
        green = c(0.35, 0.7, 0.25)
        parts = [self.part("crop", "Cube", green, (dx, 0.3, dz), (0.35, 0.6, 0.35))
                 for dx in (-0.6, 0, 0.6) for dz in (-0.8, 0, 0.8)]
        return self.group("crops", (x, 0, z), parts)

    def barn(self, x, z):
        red = c(0.75, 0.2, 0.18)
        return self.group("barn", (x, 0, z), [
            self.part("walls", "Cube", red, (0, 1.5, 0), (3.2, 3, 4)),
            self.part("roof", "Cube", c(0.35, 0.3, 0.3), (-0.8, 3.4, 0), (2.2, 0.2, 4.3), euler=(0, 0, 35)),
            self.part("roof", "Cube", c(0.35, 0.3, 0.3), (0.8, 3.4, 0), (2.2, 0.2, 4.3), euler=(0, 0, -35)),
            self.part("door", "Cube", c(0.95, 0.95, 0.9), (-math.copysign(1.61, x), 1.0, 0), (0.04, 2, 1.6)),
        ])

    def torch(self, x, z):
        return self.group("torch", (x, 0, z), [
            self.part("pole", "Cylinder", c(0.35, 0.25, 0.15), (0, 0.9, 0), (0.12, 0.9, 0.12)),
            self.part("flame", "Sphere", c(1, 0.6, 0.15), (0, 1.95, 0), (0.3, 0.4, 0.3), glow=True),
        ])

    def banner(self, x, z):
        colour = self.rng.choice([c(0.8, 0.15, 0.2), c(0.2, 0.3, 0.8), c(0.9, 0.7, 0.15)])
        return self.group("banner", (x, 0, z), [
            self.part("pole", "Cylinder", c(0.3, 0.3, 0.32), (0, 1.8, 0), (0.1, 1.8, 0.1)),
            self.part("cloth", "Cube", colour, (0, 2.6, -0.45), (0.04, 1.2, 0.8)),
        ])

    def tower(self, x, z):
        stone = c(0.55, 0.52, 0.58)
        parts = [self.part("tower", "Cylinder", stone, (0, 3, 0), (2.2, 3, 2.2))]
        for i in range(6):
            a = math.radians(60 * i)
            parts.append(self.part("merlon", "Cube", stone, (math.cos(a) * 0.95, 6.25, math.sin(a) * 0.95), (0.45, 0.5, 0.45)))
        parts.append(self.part("roof", "Cylinder", c(0.55, 0.2, 0.25), (0, 6.1, 0), (1.6, 0.1, 1.6)))
        return self.group("tower", (x, 0, z), parts)

    def crate(self, x, z):
        s = self.rng.uniform(0.6, 0.9)
        return self.part("crate", "Cube", c(0.65, 0.45, 0.25), (x, s / 2, z), (s, s, s), euler=(0, self.rng.uniform(0, 40), 0))


def prop_row(builder, length, kinds, spacing, x_range, rows=1):
    """Props on both sides of the road from a little behind the gun to the far end."""
    out = []
    for side in (-1, 1):
        for r in range(rows):
            z = -3 + builder.rng.uniform(0, spacing) + r * spacing / 2
            while z < length + 10:
                x = side * builder.rng.uniform(*x_range) + side * r * 2.5
                out.append(builder.rng.choice(kinds)(x, z))
                z += spacing + builder.jitter(spacing * 0.25)
    return out


INNER_X = 4.45


def inner_row(builder, length, kinds, spacing=5.0):
    """Small props just inside the walls, on both sides, from the gun's first point to the far end."""
    out = []
    for side in (-1, 1):
        z = 2 + builder.rng.uniform(0, spacing)
        while z < length + 6:
            out.append(builder.rng.choice(kinds)(side * INNER_X, z))
            z += spacing + builder.jitter(spacing * 0.3)
    return out


def walls(builder, theme, length):
    out = []
    if theme.wall is None:
        return out
    h = theme.wall_height
    for side in (-1, 1):
        out.append(builder.part("wall", "Cube", theme.wall, (side * WALL_X, h / 2, length / 2), (0.5, h, length + 24)))
        z = -4
        while z < length + 20:
            out.append(builder.part("post", "Cube", theme.wall_top, (side * WALL_X, h + 0.12, z), (0.7, 0.24, 0.7)))
            z += 4
    return out


def meadow_props(b, length):
    return prop_row(b, length, [b.tree, b.tree, b.rock, b.flowers], 3.5, (6.5, 10), rows=2) + \
        inner_row(b, length, [b.flowers, b.flowers, b.rock], 3.5)


def meadow_horizon(b, length):
    greens = [c(0.4, 0.66, 0.36), c(0.34, 0.58, 0.32), c(0.46, 0.7, 0.4)]
    return [b.part("hill", "Sphere", greens[i % 3], (-24 + 12 * i, -2, length + 34 + 4 * (i % 2)), (20, 14, 12)) for i in range(5)]


def desert_props(b, length):
    rock = lambda x, z: b.rock(x, z, c(0.72, 0.5, 0.35))
    return prop_row(b, length, [b.cactus, b.cactus, rock], 4, (6.2, 10), rows=2) + inner_row(b, length, [b.cactus, rock], 4.5)


def desert_horizon(b, length):
    reds = [c(0.78, 0.45, 0.3), c(0.7, 0.4, 0.28), c(0.85, 0.55, 0.35)]
    out = []
    for i in range(6):
        h = 3 + 1.5 * (i % 3)
        out.append(b.part("mesa", "Cube", reds[i % 3], (-30 + 12 * i, h / 2, length + 50 + 6 * (i % 2)), (8, h, 6)))
        out.append(b.part("mesa_top", "Cube", c(0.9, 0.62, 0.42), (-30 + 12 * i, h + 0.15, length + 50 + 6 * (i % 2)), (8.6, 0.3, 6.6)))
    return out


def snow_props(b, length):
    return prop_row(b, length, [lambda x, z: b.pine(x, z, True), lambda x, z: b.pine(x, z, True), b.snowman,
                                lambda x, z: b.rock(x, z, c(0.82, 0.86, 0.92))], 3.5, (6.2, 10), rows=2) + \
        inner_row(b, length, [b.snowman], 7)


def snow_horizon(b, length):
    out = []
    for i in range(5):
        x, z, h = -26 + 13 * i, length + 40 + 5 * (i % 2), 9 + 3 * (i % 3)
        out.append(b.part("mountain", "Sphere", c(0.55, 0.6, 0.7), (x, -0.3 * h, z), (18, 2 * h, 12)))
        out.append(b.part("snowcap", "Sphere", c(0.97, 0.98, 1), (x, 0.45 * h, z - 0.4), (8, 0.6 * h, 5.6)))
    return out


CITY_COLOURS = [c(0.85, 0.55, 0.45), c(0.5, 0.65, 0.85), c(0.9, 0.82, 0.6), c(0.6, 0.8, 0.7), c(0.75, 0.6, 0.82)]


def city_props(b, length):
    out = []
    for side in (-1, 1):
        z = -2
        while z < length + 14:
            out.append(b.building(side * b.rng.uniform(8, 9.5), z, CITY_COLOURS))
            z += 4
    out += prop_row(b, length, [b.lamp], 6, (6.0, 6.2))
    return out


def city_horizon(b, length):
    return [b.part("tower", "Cube", CITY_COLOURS[i % 5], (-20 + 6.5 * i, 7 + 3 * (i % 3), length + 38), (5, 14 + 6 * (i % 3), 5))
            for i in range(7)]


def volcano_props(b, length):
    out = [b.lava(side * 7.2, length / 2, length + 24) for side in (-1, 1)]
    out += [b.part("lava", "Cube", c(1, 0.5, 0.1), (side * INNER_X, 0.02, length / 2), (0.8, 0.04, length + 20), glow=True)
            for side in (-1, 1)]
    out += [b.crystal(side * WALL_X, z) for side in (-1, 1) for z in range(2, int(length) + 10, 6)]
    out += prop_row(b, length, [b.crystal, b.crystal, lambda x, z: b.rock(x, z, c(0.2, 0.18, 0.2))], 3.5, (8.5, 11), rows=2)
    return out


def volcano_horizon(b, length):
    rock = c(0.3, 0.23, 0.22)
    z = length + 70
    out = [b.part("cone", "Cylinder", rock, (0, 2 * i + 1, z), (44 - 8 * i, 1 + 2 * i, 30 - 5 * i)) for i in range(5)]
    out.append(b.part("crater", "Cylinder", c(1, 0.45, 0.1), (0, 18.1, z - 2), (8, 0.3, 5), glow=True))
    out += [b.part("flow", "Cube", c(1, 0.4, 0.08), (x, 9, z - 9 + abs(x) * 0.3), (1.2, 18, 0.4), euler=(-28, 0, x * 2), glow=True)
            for x in (-5, 4)]
    return out


def beach_props(b, length):
    out = [b.part("sea", "Cube", c(0.2, 0.62, 0.85), (side * 16, 0.02, length / 2), (14, 0.04, length + 60)) for side in (-1, 1)]
    out += prop_row(b, length, [b.palm, b.palm, b.umbrella, b.ball], 4, (6.2, 8.5), rows=1)
    out += inner_row(b, length, [b.ball, b.umbrella], 6)
    return out


def beach_horizon(b, length):
    return [b.part("sea", "Cube", c(0.18, 0.55, 0.82), (0, 0.02, length + 40), (80, 0.04, 40)),
            b.part("island", "Sphere", c(0.95, 0.86, 0.6), (-12, -0.5, length + 40), (10, 3, 6)),
            b.part("island", "Sphere", c(0.3, 0.6, 0.3), (-12, 0.8, length + 40), (5, 3, 3)),
            b.part("island", "Sphere", c(0.95, 0.86, 0.6), (14, -0.5, length + 46), (12, 3, 7))]


def farm_props(b, length):
    return prop_row(b, length, [b.hay, b.crops, b.crops, b.tree], 3.5, (6.3, 9.5), rows=2) + \
        [b.barn(side * 12, length * (0.3 + 0.4 * (side > 0))) for side in (-1, 1)] + inner_row(b, length, [b.hay], 6)


def farm_horizon(b, length):
    z = length + 34
    blades = [b.part("blade", "Cube", c(0.95, 0.95, 0.92), (0, 7, -1.3), (0.6, 6, 0.1), euler=(0, 0, a)) for a in (0, 90)]
    mill = b.group("windmill", (9, 0, z), [b.part("tower", "Cylinder", c(0.9, 0.88, 0.82), (0, 3.5, 0), (2.2, 3.5, 2.2))] + blades)
    return [mill] + [b.part("field", "Cube", col, (-14 + 9 * i, 0.01, z - 4), (8.5, 0.02, 14))
                     for i, col in enumerate([c(0.85, 0.75, 0.3), c(0.5, 0.7, 0.3), c(0.8, 0.65, 0.25)])]


def castle_props(b, length):
    out = prop_row(b, length, [b.torch, b.banner, b.crate], 3.2, (6.0, 7.5), rows=1)
    out += [b.tower(side * 9, z) for side in (-1, 1) for z in range(4, int(length) + 12, 14)]
    out += inner_row(b, length, [b.torch, b.banner, b.crate], 4.5)
    return out


def castle_horizon(b, length):
    stone = c(0.5, 0.47, 0.55)
    z = length + 36
    out = [b.part("keep", "Cube", stone, (0, 7, z), (14, 14, 8))]
    out += [b.part("merlon", "Cube", stone, (-6.3 + 1.8 * i, 14.5, z - 3.5), (0.9, 1, 0.9)) for i in range(8)]
    out += [b.part("gate", "Cube", c(0.3, 0.2, 0.15), (0, 2.5, z - 4.05), (3, 5, 0.1))]
    out += [b.tower(x, z - 2) for x in (-9, 9)]
    return out


THEMES = {
    1: Theme(c(0.36, 0.62, 0.3), c(0.86, 0.78, 0.56), c(0.68, 0.68, 0.72), meadow_props, meadow_horizon),
    2: Theme(c(0.93, 0.8, 0.55), c(0.82, 0.62, 0.4), c(0.85, 0.6, 0.4), desert_props, desert_horizon, wall_height=1.4),
    3: Theme(c(0.9, 0.93, 0.97), c(0.68, 0.78, 0.9), c(0.7, 0.86, 0.95), snow_props, snow_horizon),
    4: Theme(c(0.4, 0.41, 0.45), c(0.24, 0.25, 0.28), c(0.72, 0.72, 0.74), city_props, city_horizon, wall_height=0.3,
             road_marks=c(0.98, 0.98, 0.95)),
    5: Theme(c(0.3, 0.24, 0.24), c(0.45, 0.36, 0.32), c(0.16, 0.14, 0.16), volcano_props, volcano_horizon, wall_height=1.2),
    6: Theme(c(0.96, 0.88, 0.66), c(0.72, 0.52, 0.34), None, beach_props, beach_horizon, road_marks=c(0.6, 0.42, 0.27)),
    7: Theme(c(0.55, 0.7, 0.3), c(0.62, 0.46, 0.3), c(0.6, 0.42, 0.25), farm_props, farm_horizon, wall_height=0.9),
    8: Theme(c(0.34, 0.52, 0.3), c(0.6, 0.5, 0.42), c(0.52, 0.49, 0.56), castle_props, castle_horizon, wall_height=2.0,
             road_marks=c(0.7, 0.18, 0.2)),
}
# The wall's posts: a lighter or darker shade of the wall.
for _theme in THEMES.values():
    if _theme.wall is not None:
        r, g, b, a = _theme.wall
        _theme.wall_top = (min(1, r * 1.15 + 0.05), min(1, g * 1.15 + 0.05), min(1, b * 1.15 + 0.05), a)


def scenery(nodes, mesh, box_collider, map_id, length):
    """Ground, road, walls, props and the horizon of a map whose last wave stands `length` ahead."""
    theme = THEMES[map_id]
    b = Builder(nodes, mesh, 1000 + map_id)
    parts = [nodes.node("ground", (0, -0.5, length / 2), scale=(60, 1, length + 80), layer="ground",
                        components=mesh("Cube", theme.ground, 1) + [box_collider((1, 1, 1))])]
    parts.append(b.part("road", "Cube", theme.road, (0, 0.01, length / 2), (7, 0.02, length + 30)))
    if theme.road_marks:
        z = -2
        while z < length + 26:
            parts.append(b.part("mark", "Cube", theme.road_marks, (0, 0.025, z), (0.25, 0.02, 1.6)))
            z += 4
    parts += walls(b, theme, length)
    parts += theme.props(b, length)
    parts += theme.horizon(b, length)
    return parts


def wave_point(nodes, wave_id, wave):
    """Wave point `wave_id`: the crowd's spawn and path, and the gun's camera point."""
    cx, cz, ahead, spawn_dx, end_dx = wave
    spawn = (cx + spawn_dx, 0, cz + ahead)
    end = (cx + end_dx, 0, cz + END_AHEAD)
    middle = ((spawn[0] + end[0]) / 2, 0, (spawn[2] + end[2]) / 2)
    create_pos = nodes.node("create_pos", components=[
        {"type": "kiosa.WaypointPath", "props": {"wps": [list(middle), list(end)]}}])
    # The point is turned half round: its local x and z point the other way.
    camera_pos = nodes.node("camera_pos", (spawn[0] - cx, EYE, spawn[2] - cz), euler=(PITCH, 180, 0))
    point = nodes.node("pos_info%d" % wave_id, spawn, euler=(0, 180, 0), children=[create_pos, camera_pos])
    point["components"] = [{"type": "pos_info", "props": {"id": wave_id},
                            "refs": {"create_pos": {"node": create_pos["id"]}, "camera_pos": {"node": camera_pos["id"]}}}]
    return point


def path_length(wave):
    cx, cz, ahead, spawn_dx, end_dx = wave
    return math.hypot(spawn_dx - end_dx, ahead - END_AHEAD)


def level_map(nodes, mesh, box_collider, map_id):
    waves = MAPS[map_id]
    for wave in waves:
        assert 12 <= path_length(wave) <= 20, "map %d: a path of %.1f units" % (map_id, path_length(wave))
    root = nodes.node("prefab_map%d" % map_id)
    last_z = max(w[1] for w in waves)
    length = last_z + max(w[2] for w in waves)
    children = scenery(nodes, mesh, box_collider, map_id, length)
    for index, wave in enumerate(waves):
        children.append(wave_point(nodes, index + 1, wave))
    box_z = last_z + BOX_AFTER_LAST
    box_camera = nodes.node("camera_pos", (0, EYE, -BOX_AHEAD), euler=(PITCH, 0, 0))
    reward = nodes.node("pos_reword", (0, 0, box_z + BOX_AHEAD), children=[box_camera])
    reward["components"] = [{"type": "pos_reword", "refs": {"camera_pos": {"node": box_camera["id"]}}}]
    children.append(reward)
    root["children"] = children
    root["components"] = [{"type": "prefab_map", "refs": {"pos_reword": {"node": reward["id"], "component": "pos_reword"}}}]
    return {"root": root}
