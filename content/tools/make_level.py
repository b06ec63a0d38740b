#!/usr/bin/env python3
"""Writes the level's geometry templates, content/templates/level/*.json.

The level is boxes: floors, walls with their doorways cut out, ramps for
stairs, railings round the stairwells, and the stands the loot rests on. The
numbers below are the story's own (the floors the loot layouts lie on, the
respawn point, the cellar, the tunnel's mouth); everything else is laid out
around them here, so a change of plan is a change of this script, run again:

    python3 content/tools/make_level.py

The files it writes say so in their first line; edit this script, not them.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "templates", "level")

# Heights of the walkable tops.
GROUND = -0.1      # the ground everywhere outside, and the house's east strip
FLOOR0 = 0.0       # the house's ground floor
FLOOR1 = 4.38      # first floor
FLOOR2 = 11.023    # second floor
ROOF = 14.5
UNDER = -5.1       # the tunnel, the lab and the way to the temple
WALL = 0.3         # wall thickness
RAMP_DEG = 30.0    # every stair is a ramp this steep
DOOR_W, DOOR_H = 2.2, 2.6

# The house's outer wall lines.
HX0, HX1, HZ0, HZ1 = -45.5, 13.5, -25.5, 5.5
IX0, IX1, IZ0, IZ1 = HX0 + WALL / 2, HX1 - WALL / 2, HZ0 + WALL / 2, HZ1 - WALL / 2
EAST_STRIP = 11.5  # east of this the ground floor is the bare ground

# The seven loot items of each layout: TNT, grease can, remote, screwdriver,
# hammer, red key, gold key (as objectives/loot_system.cpp lays them out).
LAYOUTS = [
    [(-115.86, 0.516, -45.08), (-37.836, 0.615, -7.62), (-36.301, 1.538, -10.608), (-22.542, 1.601, -3.253),
     (-37.337, 0.453, 12.303), (-34.555, 0.6665, -10.876), (-75.01, 0.1, 39.29)],
    [(11.8, 0.516, 3.7), (-13.61, 4.48, -8.46), (-43.719, 1.548, -23.605), (-17.771, 5.1, -2.322),
     (-19.203, 0.1, 1.906), (-21.17, 0.6665, -8.75), (-99.48, 0.1, 10.61)],
    [(-16.35, 5.15, -8.12), (-12.95, 11.326, -6.58), (-22.566, 1.602, -3.322), (10.841, 5.7058, -6.685),
     (-55.03, 0.035, 40.72), (-19.68, 4.524, -1.1), (-75.01, 0.1, 39.29)],
    [(-55.21, 0.516, 40.4), (12.52, 0.013, -8.55), (-18.064, 5.762, -4.756), (-7.823, 5.337, -8.739),
     (-96.07, 2.031, -32.74), (-14.922, 5.153, 1.254), (-99.48, 0.1, 10.61)],
    [(-33.22, 5.36, -21.83), (-30.288, 0.635, -13.731), (-22.496, 11.185, 2.826), (-7.673, 11.4751, -5.591),
     (-83.007, 0.0407, -49.593), (-14.718, 5.2568, -7.091), (-75.01, 0.1, 39.29)],
    [(-69.1, 2.59, -67.13), (-99.314, 2.02, -29.483), (-10.214, 11.123, 2.336), (-34.19, 4.7221, -18.31),
     (-46.46, 0.0407, -29.26), (-19.576, 4.524, -8.262), (-99.48, 0.1, 10.61)],
]
ITEM_HALF = 0.1    # loot items are 0.2 boxes
EYE = 1.5          # the player's eye above its feet

# The made tiling pictures (content/textures/), laid on the boxes by metres per
# repeat. Each tint is a grey that keeps the surface as bright on average as
# its flat colour was before it had a picture. A path in a template starts at
# the template's own folder, so Group.write() turns these content paths into
# paths from the file being written.
def textured(name, picture, tint, tiling):
    return {"name": name, "color": [tint, tint, tint, 1], "tiling": tiling,
            "textures": {"_MainTex": "textures/" + picture + ".png"}}


MATERIALS = {
    "plaster": textured("Plaster", "plaster", 0.59, 2.5),
    "boards": textured("Floorboards", "old_wood", 0.76, 2.0),
    "stairs": textured("Stairs", "old_wood", 0.97, 2.0),
    "rail": textured("Railing", "old_wood", 0.64, 2.0),
    "crate": textured("Crate", "old_wood", 1.0, 2.0),
    "fence": textured("Fence", "metal", 0.43, 1.5),
    "stone": textured("Stone", "stone", 0.97, 3.0),
    "earth": textured("Earth", "ground", 0.72, 4.0),
    "metal": textured("Metal", "metal", 0.75, 1.5),
    "gold": {"name": "TempleGold", "color": [0.6, 0.5, 0.2, 1]},
}


# The props made by content/models/make_props.py, named from templates/level/.
MODELS = "../../models/"
STAIR_STEPS = 24  # steps per flight in models/stairs.gltf
FLIGHTS = []      # every ramp laid, as stairs() takes it
ENGINES = []      # where the engine's model stands


def r(v):
    return round(v, 4) + 0.0


class Group:
    """One template: a root object and its children, one line each."""

    def __init__(self, name, comment):
        self.name = name
        self.comment = comment
        self.children = []
        self.names = set()

    def unique(self, name):
        base, n = name, 2
        while name in self.names:
            name = "%s%d" % (base, n)
            n += 1
        self.names.add(name)
        return name

    def box(self, name, centre, size, material="plaster", rotation=None, tag=None, active=None, extra=None):
        o = {"instance": "../wall.json", "name": self.unique(name)}
        if tag:
            o["tag"] = tag
        if active is not None:
            o["active"] = active
        o["position"] = [r(c) for c in centre]
        if rotation:
            o["rotation"] = [r(c) for c in rotation]
        o["scale"] = [r(c) for c in size]
        if material != "plaster":
            o["set"] = {"MeshRenderer.material": MATERIALS[material]}
        if extra:
            o.update(extra)
        self.children.append(o)
        return o

    def raw(self, obj):
        obj["name"] = self.unique(obj["name"])
        self.children.append(obj)

    def span(self, name, x0, x1, y0, y1, z0, z1, material="plaster", **kw):
        return self.box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0), material, **kw)

    def from_here(self, value):
        """`value` with each picture's content path made relative to this template's folder."""
        if isinstance(value, list):
            return [self.from_here(v) for v in value]
        if not isinstance(value, dict):
            return value
        out = {k: self.from_here(v) for k, v in value.items()}
        if isinstance(out.get("textures"), dict):
            here = os.path.normpath(OUT)
            content = os.path.normpath(os.path.join(HERE, ".."))
            out["textures"] = {k: os.path.relpath(os.path.join(content, v), here) for k, v in out["textures"].items()}
        return out

    def write(self):
        lines = ["// Made by content/tools/make_level.py: edit the script and run it again, not this file.",
                 "// " + self.comment, "{", '  "template": {', '    "name": %s,' % json.dumps(self.name),
                 '    "children": [']
        body = [json.dumps(self.from_here(c), separators=(", ", ": ")) for c in self.children]
        lines += ["      " + b + ("," if i + 1 < len(body) else "") for i, b in enumerate(body)]
        lines += ["    ]", "  }", "}", ""]
        with open(os.path.join(OUT, self.name.lower() + ".json"), "w") as f:
            f.write("\n".join(lines))


def cut(x0, x1, z0, z1, holes):
    """The rectangles left of [x0, x1] x [z0, z1] once the holes are taken out, merged along x."""
    xs = sorted({x0, x1} | {min(max(v, x0), x1) for h in holes for v in (h[0], h[1])})
    zs = sorted({z0, z1} | {min(max(v, z0), z1) for h in holes for v in (h[2], h[3])})
    out = []
    for zi in range(len(zs) - 1):
        za, zb = zs[zi], zs[zi + 1]
        run = None
        for xi in range(len(xs) - 1):
            xa, xb = xs[xi], xs[xi + 1]
            mx, mz = (xa + xb) / 2, (za + zb) / 2
            inside = any(h[0] <= mx <= h[1] and h[2] <= mz <= h[3] for h in holes)
            if not inside and xb > xa and zb > za:
                run = [run[0], xb] if run else [xa, xb]
            elif run:
                out.append((run[0], run[1], za, zb))
                run = None
        if run:
            out.append((run[0], run[1], za, zb))
    return out


def slab(g, name, top, thick, x0, x1, z0, z1, holes=(), material="boards"):
    for (a, b, c, d) in cut(x0, x1, z0, z1, list(holes)):
        g.span(name, a, b, top - thick, top, c, d, material)


def wall_x(g, name, x, z0, z1, y0, y1, openings=(), material="plaster"):
    """A wall along z at x, with openings (z_a, z_b, height above y0)."""
    z = z0
    for (a, b, h) in sorted(openings):
        if a > z:
            g.span(name, x - WALL / 2, x + WALL / 2, y0, y1, z, a, material)
        if y0 + h < y1:
            g.span(name + "Lintel", x - WALL / 2, x + WALL / 2, y0 + h, y1, a, b, material)
        z = b
    if z < z1:
        g.span(name, x - WALL / 2, x + WALL / 2, y0, y1, z, z1, material)


def wall_z(g, name, z, x0, x1, y0, y1, openings=(), material="plaster"):
    """A wall along x at z, with openings (x_a, x_b, height above y0)."""
    x = x0
    for (a, b, h) in sorted(openings):
        if a > x:
            g.span(name, x, a, y0, y1, z - WALL / 2, z + WALL / 2, material)
        if y0 + h < y1:
            g.span(name + "Lintel", a, b, y0 + h, y1, z - WALL / 2, z + WALL / 2, material)
        x = b
    if x < x1:
        g.span(name, x, x1, y0, y1, z - WALL / 2, z + WALL / 2, material)


def ramp(g, name, x0, x1, z_low, y_low, rise, toward):
    """A ramp along z from (z_low, y_low) up by `rise`, climbing toward +z (toward=1) or -z (-1).
    Returns the z where it meets the upper level."""
    a = math.radians(RAMP_DEG)
    run = rise / math.tan(a)
    length = rise / math.sin(a)
    z_high = z_low + toward * run
    zm, ym = (z_low + z_high) / 2, y_low + rise / 2
    t = 0.3
    # The box's centre lies half its thickness below the middle of its top face.
    yc = ym - math.cos(a) * t / 2
    zc = zm + toward * math.sin(a) * t / 2
    o = g.box(name, ((x0 + x1) / 2, yc, zc), (x1 - x0, t, length), "stairs", rotation=(-toward * RAMP_DEG, 0, 0))
    # The slope stays what is walked on; the steps drawn over it are a prop.
    o["set"]["MeshRenderer.enabled"] = False
    FLIGHTS.append((name, x0, x1, z_low, y_low, rise, toward))
    return z_high


def stairs(g, name, x0, x1, z_low, y_low, rise, toward):
    """Steps drawn over a ramp. The model climbs one metre in STAIR_STEPS steps; sunk half a
    step, the ramp's top runs through the middle of every riser, so feet on the slope meet the treads."""
    sink = rise / STAIR_STEPS / 2
    g.raw({"name": name + "Steps", "position": [r((x0 + x1) / 2), r(y_low - sink), r(z_low)],
           "rotation": [0, 0 if toward > 0 else 180, 0], "scale": [r(x1 - x0), r(rise), r(rise)],
           "parts": [{"type": "MeshRenderer", "mesh": MODELS + "stairs.gltf", "material": MATERIALS["stairs"]}]})


def storey_bands():
    """The heights of the house's outer walls, one band per storey, each
    reaching into the slabs above and below it."""
    cuts = [GROUND, FLOOR1 - 0.15, FLOOR2 - 0.15, ROOF]
    return [(max(cuts[i] - 0.05, GROUND), min(cuts[i + 1] + 0.05, ROOF)) for i in range(len(cuts) - 1)]


def lamp(name, pos, colour, intensity, rng, room=None):
    """A point lamp at `pos`; `room` (x0, x1, y0, y1, z0, z1), in the world, is the box its light stays in."""
    light = {"type": "Light", "lightType": "Point", "color": colour, "intensity": intensity, "range": rng}
    if room:
        x0, x1, y0, y1, z0, z1 = room
        light["roomCenter"] = [r((x0 + x1) / 2 - pos[0]), r((y0 + y1) / 2 - pos[1]), r((z0 + z1) / 2 - pos[2])]
        light["roomSize"] = [r(x1 - x0), r(y1 - y0), r(z1 - z0)]
    return {"name": name, "position": list(pos), "parts": [light]}


def rail_x(g, x, z0, z1, floor):
    g.span("Railing", x - 0.075, x + 0.075, floor, floor + 1.0, z0, z1, "rail")


def rail_z(g, z, x0, x1, floor):
    g.span("Railing", x0, x1, floor, floor + 1.0, z - 0.075, z + 0.075, "rail")


# ---------------------------------------------------------------- the house

def house():
    g = Group("House", "The house on three floors: ground (0), first (4.38) and second (11.023), joined by ramps.")
    top = ROOF
    # Outer walls; the main door in the north wall, before the hall's doorway.
    # Each is one piece per storey, so a storey's lamps light only its own
    # stretch of wall; the pieces overlap inside the floors' slabs, where
    # neither is seen, and leave no seam for the sky to show through.
    main_door = (-34.1, -31.1, DOOR_H + 0.4)
    for (y0, y1) in storey_bands():
        doors = [main_door] if y0 == GROUND else []
        wall_z(g, "NorthWall", HZ1, HX0 - WALL / 2, HX1 + WALL / 2, y0, y1, doors)
        wall_z(g, "SouthWall", HZ0, HX0 - WALL / 2, HX1 + WALL / 2, y0, y1)
        wall_x(g, "WestWall", HX0, HZ0 + WALL / 2, HZ1 - WALL / 2, y0, y1)
        wall_x(g, "EastWall", HX1, HZ0 + WALL / 2, HZ1 - WALL / 2, y0, y1)
    g.span("Roof", HX0 - WALL / 2, HX1 + WALL / 2, top, top + 0.3, HZ0 - WALL / 2, HZ1 + WALL / 2, "stone")

    # Ground floor: boards over the ground but for the east strip.
    slab(g, "GroundFloor", FLOOR0, 0.1, IX0, EAST_STRIP, IZ0, IZ1)
    # The divider between the entrance hall and the east rooms (door 1), and the kitchen wall (door 2).
    h0 = FLOOR1 - 0.3
    wall_x(g, "HallWall", -25.0, IZ0, IZ1, FLOOR0, h0, [(-7.0, -7.0 + DOOR_W, DOOR_H)])
    wall_z(g, "KitchenWall", -12.0, -25.0 + WALL / 2, IX1, FLOOR0, h0, [(-12.0, -12.0 + DOOR_W, DOOR_H)])
    # The pantry in the south-west corner; its front wall is a scare's and lives with the scares.
    wall_x(g, "PantrySide", -37.5, IZ0, -21.5 - WALL / 2, FLOOR0, h0)

    # Stairs 1: from the kitchen's east end up to the first floor.
    r1 = (10.3, IX1)
    r1_low = -22.0
    r1_high = ramp(g, "StairsUp", r1[0], r1[1], r1_low, FLOOR0, FLOOR1 - FLOOR0, 1)
    stair1_hole = (r1[0], IX1, r1_low, r1_high)

    # First floor.
    slab(g, "FirstFloor", FLOOR1, 0.3, IX0, IX1, IZ0, IZ1, [stair1_hole])
    rail_x(g, r1[0] - 0.075, r1_low - 0.15, r1_high, FLOOR1)
    rail_z(g, r1_low - 0.075, r1[0] - 0.15, IX1, FLOOR1)
    h1 = FLOOR2 - 0.3
    wall_x(g, "StudyWall", -25.0, IZ0, IZ1, FLOOR1, h1, [(-8.0, -8.0 + DOOR_W, DOOR_H)])
    # It runs on past the stairs' top to the east wall, so door 4 is the only way north.
    wall_z(g, "StoreWall", -12.0, -25.0 + WALL / 2, IX1, FLOOR1, h1, [(-12.0, -12.0 + DOOR_W, DOOR_H)])

    # Stairs 2: along the west wall from the first floor up to the second.
    r2 = (IX0, IX0 + 3.0)
    r2_low = -16.0
    r2_high = ramp(g, "StairsTop", r2[0], r2[1], r2_low, FLOOR1, FLOOR2 - FLOOR1, 1)
    stair2_hole = (IX0, r2[1], r2_low, r2_high)

    # Second floor: the attic, one open room.
    slab(g, "SecondFloor", FLOOR2, 0.3, IX0, IX1, IZ0, IZ1, [stair2_hole])
    rail_x(g, r2[1] + 0.075, r2_low - 0.15, r2_high, FLOOR2)
    rail_z(g, r2_low - 0.075, IX0, r2[1] + 0.15, FLOOR2)

    # A lamp lights its own storey, from the floor it stands on to the ceiling
    # over it: the floor between two storeys stops its light. The hall's
    # south end and the pantry have a lamp of their own on the ground floor.
    storeys = [(GROUND, FLOOR1 - 0.3), (FLOOR1, FLOOR2 - 0.3), (FLOOR2, ROOF)]
    for (pos, colour, rng, storey) in [((-32, 2.6, -4), [1, 0.75, 0.45], 9, 0), ((-5, 2.8, -5), [1, 0.75, 0.45], 12, 0),
                                       ((-15, 7.5, -5), [0.9, 0.7, 0.5], 14, 1), ((-35, 7.5, -15), [0.9, 0.7, 0.5], 14, 1),
                                       ((-15, 13.5, -5), [0.7, 0.7, 0.9], 18, 2), ((-37, 2.6, -16), [1, 0.75, 0.45], 9, 0)]:
        y0, y1 = storeys[storey]
        g.raw(lamp("Lamp", pos, colour, 1.1, rng,
                   (HX0 - WALL / 2, HX1 + WALL / 2, y0, y1, HZ0 - WALL / 2, HZ1 + WALL / 2)))
    return g, {"stairs": [(r1, r1_low, r1_high), (r2, r2_low, r2_high)]}


# ------------------------------------------------------- the yard and court

# The tunnel's way down and the temple's way up go through the ground.
TUNNEL_X = (-102.0, -98.0)
TUNNEL_TOP = -56.0
TEMPLE = (-98.0, -82.0, 19.0, 37.0)
TEMPLE_RAMP_X = (-94.0, -90.0)
TEMPLE_RAMP_LOW = TEMPLE[2] + WALL / 2 + 0.15


def ramp_run(rise):
    return rise / math.tan(math.radians(RAMP_DEG))


TUNNEL_BOTTOM = TUNNEL_TOP - ramp_run(GROUND - UNDER)
TEMPLE_RAMP_HIGH = TEMPLE_RAMP_LOW + ramp_run(GROUND - UNDER)


def yard():
    g = Group("Yard", "The ground round the house: the court with the garage gate, the yard to its walls, the sheds.")
    holes = [(TUNNEL_X[0], TUNNEL_X[1], TUNNEL_BOTTOM, TUNNEL_TOP),
             (TEMPLE_RAMP_X[0], TEMPLE_RAMP_X[1], TEMPLE_RAMP_LOW - 0.15, TEMPLE_RAMP_HIGH)]
    slab(g, "Ground", GROUND, 1.0, -125.0, 20.0, -75.0, 50.0, holes, "earth")
    # The yard's walls.
    wall_z(g, "YardNorth", 47.0, -122.0, 18.0, GROUND, 2.9, material="fence")
    wall_z(g, "YardSouth", -72.0, -122.0, 18.0, GROUND, 2.9, material="fence")
    wall_x(g, "YardWest", -122.0, -72.0, 47.0, GROUND, 2.9, material="fence")
    wall_x(g, "YardEast", 18.0, -72.0, 47.0, GROUND, 2.9, material="fence")
    # The court before the main door; the garage gate in its west side is the way out.
    wall_z(g, "CourtNorth", 20.0, HX0 - WALL / 2, HX1 + WALL / 2, GROUND, 2.9, material="fence")
    wall_x(g, "CourtEast", HX1, HZ1 + WALL / 2, 20.0 - WALL / 2, GROUND, 2.9, material="fence")
    wall_x(g, "CourtWest", HX0, HZ1 + WALL / 2, 20.0 - WALL / 2, GROUND, 2.9, [(10.0, 14.0, 2.9)], material="fence")
    # A garage roof over the gate's end of the court.
    g.span("GarageRoof", HX0, -38.0, 3.6, 3.8, 8.0, 16.0, "metal")
    for x in (-38.2,):
        for z in (8.2, 15.8):
            g.span("GaragePost", x - 0.1, x + 0.1, GROUND, 3.6, z - 0.1, z + 0.1, "metal")
    # The shed west of the house where the tools are kept on high benches.
    g.span("ShedRoof", -101.0, -94.0, 3.4, 3.6, -36.0, -26.0, "metal")
    for (x, z) in [(-100.9, -35.9), (-94.1, -35.9), (-100.9, -26.1), (-94.1, -26.1)]:
        g.span("ShedPost", x - 0.1, x + 0.1, GROUND, 3.4, z - 0.1, z + 0.1, "metal")
    return g


# -------------------------------------------------------------- the tunnel

def tunnel():
    g = Group("Tunnel", "The tunnel: its mouth, the way down, the lab room and the long way under the yard to the temple.")
    x0, x1 = TUNNEL_X
    # Above ground the way down is walled and roofed, so the mouth is the only way in.
    g.span("MouthLeft", x0 - 1.1, x0 - 0.1, GROUND, 2.9, -56.0, -54.0, "stone")
    g.span("MouthRight", x1 + 0.1, x1 + 1.1, GROUND, 2.9, -56.0, -54.0, "stone")
    g.span("MouthRoof", x0 - 1.1, x1 + 1.1, 2.9, 3.4, -56.0, -54.0, "stone")
    # One wall on each side from the tunnel's floor to the hood's roof: a seam
    # at ground level would be a ledge a walker's capsule could catch on.
    wall_x(g, "HoodLeft", x0 - 0.15, TUNNEL_BOTTOM - 0.3, -56.0, UNDER, 2.9, material="stone")
    wall_x(g, "HoodRight", x1 + 0.15, TUNNEL_BOTTOM - 0.3, -56.0, UNDER, 2.9, material="stone")
    wall_z(g, "HoodBack", TUNNEL_BOTTOM - 0.45, x0 - 0.3, x1 + 0.3, GROUND, 2.9, material="stone")
    g.span("HoodRoof", x0 - 0.3, x1 + 0.3, 2.9, 3.2, TUNNEL_BOTTOM - 0.6, -56.0, "stone")
    ramp(g, "WayDown", x0, x1, TUNNEL_BOTTOM, UNDER, GROUND - UNDER, 1)

    # The lab room at the bottom.
    lab = (-110.0, -90.0, -74.0, TUNNEL_BOTTOM)
    corridor_x = (-110.0, -106.0)
    g.span("LabFloor", lab[0] - 0.3, lab[1] + 0.3, UNDER - 0.3, UNDER, lab[2] - 0.3, lab[3], "stone")
    ceiling = GROUND - 1.0
    wall_z(g, "LabSouth", lab[2] - 0.15, lab[0] - 0.3, lab[1] + 0.3, UNDER, ceiling, material="stone")
    wall_x(g, "LabWest", lab[0] - 0.15, lab[2], lab[3], UNDER, ceiling, material="stone")
    wall_x(g, "LabEast", lab[1] + 0.15, lab[2], lab[3], UNDER, ceiling, material="stone")
    wall_z(g, "LabNorth", lab[3] + 0.15, corridor_x[1], lab[1] + 0.3, UNDER, ceiling,
           [(x0 - 0.3, x1 + 0.3, ceiling - UNDER)], material="stone")
    # Benches along the south wall for what the lab holds.
    g.span("Bench", -104.0, -94.0, UNDER, UNDER + 0.9, -73.7, -72.7, "crate")
    g.span("MoldWall", -100.5, -99.5, UNDER + 1.0, UNDER + 2.0, -73.85, -73.75, "metal", tag="Circlemold")
    lab_disk(g)

    # The way under the yard: north from the lab, then east to the temple's stairs.
    north_end = TEMPLE_RAMP_LOW
    east_z = (north_end - 4.0, north_end)
    g.span("WayFloor", corridor_x[0] - 0.3, corridor_x[1] + 0.3, UNDER - 0.3, UNDER, lab[3], east_z[0], "stone")
    g.span("WayFloorEast", corridor_x[0] - 0.3, TEMPLE_RAMP_X[1] + 0.3, UNDER - 0.3, UNDER, east_z[0], east_z[1], "stone")
    wall_x(g, "WayWest", corridor_x[0] - 0.15, lab[3], east_z[1] + 0.3, UNDER, ceiling, material="stone")
    wall_x(g, "WayEast", corridor_x[1] + 0.15, lab[3], east_z[0] - 0.3, UNDER, ceiling, material="stone")
    wall_z(g, "WaySouth", east_z[0] - 0.15, corridor_x[1], TEMPLE_RAMP_X[1] + 0.3, UNDER, ceiling, material="stone")
    wall_z(g, "WayNorth", east_z[1] + 0.15, corridor_x[0] - 0.3, TEMPLE_RAMP_X[0] - 0.3, UNDER, ceiling, material="stone")
    wall_x(g, "WayEnd", TEMPLE_RAMP_X[1] + 0.15, east_z[0], east_z[1], UNDER, ceiling, material="stone")
    ramp(g, "WayUp", TEMPLE_RAMP_X[0], TEMPLE_RAMP_X[1], TEMPLE_RAMP_LOW, UNDER, GROUND - UNDER, 1)
    # The walls beside the way up rise past the temple's floor as its railings, in one piece.
    wall_x(g, "WayUpLeft", TEMPLE_RAMP_X[0] - 0.15, TEMPLE_RAMP_LOW, TEMPLE_RAMP_HIGH, UNDER, GROUND + 1.0, material="stone")
    wall_x(g, "WayUpRight", TEMPLE_RAMP_X[1] + 0.15, east_z[0], TEMPLE_RAMP_HIGH, UNDER, GROUND + 1.0, material="stone")

    # The torches light the way under the ground, up to the ground's underside, which is its ceiling.
    below = (lab[0] - 0.3, lab[1] + 0.3, UNDER - 0.3, GROUND - 1.0, lab[2] - 0.3, TEMPLE_RAMP_HIGH)
    for (pos, rng) in [((-100, -2.5, -69), 14), ((-108, -2.5, -30), 30), ((-108, -2.5, 5), 30), ((-96, -2.5, 17), 12)]:
        g.raw(lamp("Torch", pos, [1, 0.6, 0.3], 0.9, rng, below))
    return g


def lab_disk(g):
    """The disk the mold is cut for, lying on the bench under it between the mold and the battery: a
    carried item, though no prompt offers its pick-up (docs/story.md tells how a player takes it). Beside
    it the same disk seated in the mold, hidden until "Place disk" lets the carried one go."""
    flat = [0.5, 0.05, 0.5]
    # Gold, so that it stands out from the grey mold it sits in.
    g.raw({"instance": "../item.json", "name": "Disk", "tag": "Disk", "position": [-99.2, r(UNDER + 0.9 + flat[1] / 2), -73.05],
           "scale": flat, "parts": [{"type": "SelfDistruction", "Self": "."}],
           "set": {"RigidBody.useGravity": False, "MeshRenderer.mesh": MODELS + "disk.gltf",
                   "MeshRenderer.material": MATERIALS["gold"]}})
    # Upright and half sunk in the mold's face, and without a collider, so the look ray still finds the mold.
    g.raw({"name": "MoldSeat", "parts": [{"type": "SelfDistruction", "Self": "./MoldSeat/Disk"}],
           "children": [{"name": "Disk", "active": False, "position": [-100.0, r(UNDER + 1.5), -73.74], "rotation": [90, 0, 0],
                         "scale": flat,
                         "parts": [{"type": "MeshRenderer", "mesh": MODELS + "disk.gltf", "material": MATERIALS["gold"]}]}]})


# -------------------------------------------------------------- the temple

def temple():
    g = Group("Temple", "The temple, shut on every side: the only way in is up from the tunnel.")
    x0, x1, z0, z1 = TEMPLE
    h = 8.0
    wall_z(g, "South", z0, x0 - WALL / 2, x1 + WALL / 2, GROUND, h, material="stone")
    wall_z(g, "North", z1, x0 - WALL / 2, x1 + WALL / 2, GROUND, h, material="stone")
    wall_x(g, "West", x0, z0 + WALL / 2, z1 - WALL / 2, GROUND, h, material="stone")
    wall_x(g, "East", x1, z0 + WALL / 2, z1 - WALL / 2, GROUND, h, material="stone")
    g.span("Roof", x0 - WALL / 2, x1 + WALL / 2, h, h + 0.4, z0 - WALL / 2, z1 + WALL / 2, "stone")
    # The altar and, on it, what the objective's picture shows.
    g.span("Altar", -91.5, -88.5, GROUND, GROUND + 1.0, 33.5, 35.5, "stone")
    g.box("Idol", (-90.0, GROUND + 1.4, 34.5), (0.5, 0.8, 0.3), "gold")
    # The braziers light the temple's inside, and down the way up through its floor.
    inside = (x0 - WALL / 2, x1 + WALL / 2, GROUND - 1.0, h + 0.4, z0 - WALL / 2, z1 + WALL / 2)
    for pos in [(-86, 5, 26), (-94, 5, 33)]:
        g.raw(lamp("Brazier", pos, [1, 0.55, 0.25], 1.0, 14, inside))
    return g


# ------------------------------------------------------------ loot stands

def floor_under(x, y, z):
    """The walkable top an item at (x, y, z) is over."""
    inside = IX0 < x < IX1 and IZ0 < z < IZ1
    if not inside:
        return GROUND
    for f in (FLOOR2, FLOOR1):
        if y > f:
            return f
    return GROUND if x > EAST_STRIP else FLOOR0


def stands():
    g = Group("LootStands", "What each loot layout's items rest on: crates, shelves and pegs at the layouts' own places.")
    seen = {}
    items = [p for layout in LAYOUTS for p in layout]
    for p in items:
        x, y, z = p
        floor = floor_under(x, y, z)
        top = y - ITEM_HALF
        if top - floor < 0.12:
            continue  # on the floor itself
        # Two layouts may put items at nearly one place: one stand holds either when it lies under both.
        if any(abs(s[0] - x) < s[3] / 2 - 0.02 and abs(s[2] - z) < s[3] / 2 - 0.02 and abs(s[1] - top) < 0.01 for s in seen):
            continue
        # Above the eye a wide top would hide the item from the look ray: a peg holds it instead.
        width = 0.5 if y - floor <= EYE else 0.12
        # Keep clear of every other item box, so nothing starts inside a stand.
        for q in items:
            if q == p:
                continue
            dx, dz = abs(q[0] - x), abs(q[2] - z)
            if q[1] - ITEM_HALF < top and max(dx, dz) < width / 2 + ITEM_HALF + 0.02:
                width = min(width, 2 * (max(dx, dz) - ITEM_HALF - 0.02))
        top -= 0.002
        seen[(x, top, z, width)] = True
        g.span("Stand", x - width / 2, x + width / 2, floor, top, z - width / 2, z + width / 2, "crate")
    return g


# ----------------------------------------------- the tower, the engine, the dome

# The tower stands in the court's east end, a lift in its north-east corner
# carrying the player to its first and second floors; its mechanisms (the
# lift's car, the cage, the planks, the wheel) are the scene's, in
# content/templates/story/tower.json, placed by the numbers below.
TOWER = (2.0, 10.0, 8.5, 16.5)
TOWER_FLOOR1 = 5.0
TOWER_FLOOR2 = 10.0
TOWER_TOP = 13.5
TOWER_DOOR_Z = (11.4, 13.6)
SHAFT = (7.0, TOWER[1] - WALL / 2, 13.4, TOWER[3] - WALL / 2)  # the lift's well through both floors


def tower():
    g = Group("Tower", "The tower in the court: three storeys joined by a lift, the doorway on the court side.")
    x0, x1, z0, z1 = TOWER
    wall_x(g, "West", x0, z0 + WALL / 2, z1 - WALL / 2, GROUND, TOWER_TOP, [(TOWER_DOOR_Z[0], TOWER_DOOR_Z[1], DOOR_H)], "stone")
    wall_x(g, "East", x1, z0 + WALL / 2, z1 - WALL / 2, GROUND, TOWER_TOP, material="stone")
    wall_z(g, "South", z0, x0 - WALL / 2, x1 + WALL / 2, GROUND, TOWER_TOP, material="stone")
    wall_z(g, "North", z1, x0 - WALL / 2, x1 + WALL / 2, GROUND, TOWER_TOP, material="stone")
    g.span("Roof", x0 - WALL / 2, x1 + WALL / 2, TOWER_TOP, TOWER_TOP + 0.3, z0 - WALL / 2, z1 + WALL / 2, "stone")
    ix0, ix1, iz0, iz1 = x0 + WALL / 2, x1 - WALL / 2, z0 + WALL / 2, z1 - WALL / 2
    for (name, top) in (("FirstFloor", TOWER_FLOOR1), ("SecondFloor", TOWER_FLOOR2)):
        slab(g, name, top, 0.3, ix0, ix1, iz0, iz1, [SHAFT], "boards")
        # A railing round the well but on the side where the car is boarded.
        rail_z(g, SHAFT[2] - 0.075, SHAFT[0] + 1.2, SHAFT[1], top)
    for (pos, rng) in [((6.0, 3.0, 12.5), 9), ((6.0, 8.0, 12.5), 9), ((6.0, 12.5, 12.5), 9)]:
        g.raw({"name": "Lamp", "position": list(pos),
               "parts": [{"type": "Light", "lightType": "Point", "color": [0.9, 0.75, 0.55], "intensity": 1.0, "range": rng}]})
    return g


# The engine stands in the yard's south-west corner, east of the tunnel's hood.
ENGINE = (-88.0, -64.0)


def engine():
    g = Group("Engine", "The engine by the tunnel: a block on its bed, under a lean-to roof.")
    x, z = ENGINE
    g.span("Bed", x - 2.5, x + 2.5, GROUND, GROUND + 0.15, z - 2.0, z + 2.0, "stone")
    # The block and the flywheel stay as what the player bumps into; the model is what is seen.
    for o in (g.span("Block", x - 1.5, x + 1.5, GROUND + 0.15, GROUND + 1.6, z - 1.0, z + 1.0, "metal"),
              g.span("Flywheel", x + 1.5, x + 1.8, GROUND + 0.15, GROUND + 1.9, z - 0.9, z + 0.9, "metal")):
        o["set"]["MeshRenderer.enabled"] = False
    ENGINES.append((x, GROUND + 0.15, z))
    g.span("Roof", x - 3.0, x + 3.0, 3.4, 3.6, z - 3.0, z + 2.0, "metal")
    for (px, pz) in [(x - 2.9, z - 2.9), (x + 2.9, z - 2.9)]:
        g.span("Post", px - 0.1, px + 0.1, GROUND, 3.4, pz - 0.1, pz + 0.1, "metal")
    return g


# The dome in the south yard, its door facing north.
DOME = (-65.0, -55.0, -60.0, -50.0)


def dome():
    g = Group("Dome", "The dome: a round-roofed stone room in the south yard, where the three stones are set.")
    x0, x1, z0, z1 = DOME
    h = 4.0
    wall_z(g, "North", z1, x0 - WALL / 2, x1 + WALL / 2, GROUND, h, [(-61.1, -58.9, DOOR_H)], "stone")
    wall_z(g, "South", z0, x0 - WALL / 2, x1 + WALL / 2, GROUND, h, material="stone")
    wall_x(g, "West", x0, z0 + WALL / 2, z1 - WALL / 2, GROUND, h, material="stone")
    wall_x(g, "East", x1, z0 + WALL / 2, z1 - WALL / 2, GROUND, h, material="stone")
    g.span("Ring", x0 - WALL / 2, x1 + WALL / 2, h, h + 0.3, z0 - WALL / 2, z1 + WALL / 2, "stone")
    g.raw({"name": "Cupola", "position": [r((x0 + x1) / 2), h + 0.3, r((z0 + z1) / 2)], "scale": [10.3, 6.0, 10.3],
           "parts": [{"type": "MeshRenderer", "mesh": "sphere", "material": MATERIALS["stone"]}]})
    g.raw({"name": "Lamp", "position": [r((x0 + x1) / 2), 3.0, r((z0 + z1) / 2)],
           "parts": [{"type": "Light", "lightType": "Point", "color": [0.7, 0.8, 1.0], "intensity": 1.0, "range": 10}]})
    return g


# ------------------------------------------------------------ the props

def model(name, mesh, at, material, turn=0, scale=None, collider=None):
    """An object drawing one of models/*.gltf; `collider` is (centre, size) in the model's own frame."""
    o = {"name": name, "position": [r(c) for c in at]}
    if turn:
        o["rotation"] = [0, turn, 0]
    if scale:
        o["scale"] = [r(c) for c in scale]
    o["parts"] = [{"type": "MeshRenderer", "mesh": MODELS + mesh + ".gltf", "material": MATERIALS[material]}]
    if collider:
        o["parts"].append({"type": "BoxCollider", "center": [r(c) for c in collider[0]], "size": [r(c) for c in collider[1]]})
    return o


# Each piece of furniture: its model, its size (width, height, depth) for its collider, its material.
FURNITURE = {
    "table": ((1.4, 0.78, 0.8), "crate"),
    "bench": ((1.6, 0.45, 0.38), "crate"),
    "shelf": ((1.0, 1.8, 0.35), "rail"),
    "bed": ((1.0, 1.0, 2.0), "crate"),
    "cupboard": ((1.0, 2.0, 0.55), "rail"),
}


def props(doorways):
    g = Group("Props", "The level's models: furniture against the house's walls, clear of the story's places, "
              "frames in its doorways, steps over its ramps, the engine.")
    # (model, where its foot stands, turn: 0 faces +z (north), 180 south, 90 east, -90 west)
    for (mesh, at, turn) in [
            ("bench", (IX0 + 0.2, FLOOR0, -2.0), 90),      # the entrance hall's west wall
            ("shelf", (IX0 + 0.18, FLOOR0, -15.0), 90),
            ("table", (4.5, FLOOR0, -14.0), 0),            # the kitchen, by its north wall
            ("cupboard", (-10.0, FLOOR0, IZ1 - 0.28), 180),  # the east hall's north wall
            ("bed", (IX0 + 0.5, FLOOR1, 2.5), 0),          # the study's west wall
            ("shelf", (-40.0, FLOOR2, IZ1 - 0.18), 180),   # the attic's north wall
            ("bench", (0.0, FLOOR2, IZ1 - 0.2), 180)]:
        size, material = FURNITURE[mesh]
        g.raw(model(mesh.capitalize(), mesh, at, material, turn, collider=((0, size[1] / 2, 0), size)))
    # Frames round the doorways the house's doors swing in: (x, z of the opening's middle, floor, along, width, height).
    for (x, z, floor, along_x, w, h) in doorways:
        g.raw(model("DoorFrame", "door_frame", (x, floor, z), "rail", 0 if along_x else 90, (w / DOOR_W, h / DOOR_H, 1.0)))
    for flight in FLIGHTS:
        stairs(g, *flight)
    for at in ENGINES:
        g.raw(model("Engine", "engine", at, "metal"))
    return g


def main():
    os.makedirs(OUT, exist_ok=True)
    h, _ = house()
    doorways = [(-25.0, -7.0 + DOOR_W / 2, FLOOR0, False, DOOR_W, DOOR_H), (-12.0 + DOOR_W / 2, -12.0, FLOOR0, True, DOOR_W, DOOR_H),
                (-25.0, -8.0 + DOOR_W / 2, FLOOR1, False, DOOR_W, DOOR_H), (-12.0 + DOOR_W / 2, -12.0, FLOOR1, True, DOOR_W, DOOR_H),
                (-32.6, HZ1, FLOOR0, True, 3.0, DOOR_H + 0.4)]
    for g in (h, yard(), tunnel(), temple(), stands(), tower(), engine(), dome()):
        g.write()
    props(doorways).write()  # last: it draws what the others laid


if __name__ == "__main__":
    main()
