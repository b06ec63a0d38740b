# Makes the level's props: furniture (a table, a bench, a shelf, a bed, a
# cupboard), a flight of stairs, a door frame, the cat, the engine and the
# lab's disk. Each is a few boxes, cylinders and spheres joined into one mesh,
# low in faces so the level still loads at once; a little jitter on the boards
# keeps them from looking machined.
#
# Run headless with Debian's blender (and python3-numpy, which its glTF
# exporter imports):
#     blender -b --python content/models/make_props.py
# It writes <name>.gltf and <name>.bin beside this file for every prop below.
# The made files are committed: the build and CI never run blender.
#
# Sizes are metres, built in Blender's z-up frame with -y as the front; the
# glTF exporter turns that into the game's y-up frame with +z as the front.
# Each prop's origin is on the floor under its middle, except the stairs
# (see `stairs`) and the door frame (the middle of its doorway's sill).
import math
import os
import random

import bmesh
import bpy
from mathutils import Matrix, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
random.seed(11)


def box(bm, centre, size, jitter=0.0):
    """A box with its centre and full size in Blender axes; jitter turns it a little about z."""
    m = Matrix.Translation(Vector(centre)) @ Matrix.Rotation(random.uniform(-jitter, jitter), 4, "Z") \
        @ Matrix.Diagonal(Vector((size[0], size[1], size[2], 1.0)))
    bmesh.ops.create_cube(bm, size=1.0, matrix=m)


def cylinder(bm, centre, radius, depth, axis="Z", segments=12):
    rot = {"X": Matrix.Rotation(math.pi / 2, 4, "Y"), "Y": Matrix.Rotation(math.pi / 2, 4, "X"), "Z": Matrix.Identity(4)}[axis]
    m = Matrix.Translation(Vector(centre)) @ rot
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius, radius2=radius, depth=depth, matrix=m)


def cone(bm, centre, radius, depth, matrix=None, segments=8):
    m = Matrix.Translation(Vector(centre)) @ (matrix or Matrix.Identity(4))
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius, radius2=0.0, depth=depth, matrix=m)


def ellipsoid(bm, centre, radii, segments=12, rings=8):
    m = Matrix.Translation(Vector(centre)) @ Matrix.Diagonal(Vector((radii[0], radii[1], radii[2], 1.0)))
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=1.0, matrix=m)


def table(bm):
    w, d, h = 1.4, 0.8, 0.78
    box(bm, (0, 0, h - 0.025), (w, d, 0.05), 0.01)
    box(bm, (0, d / 2 - 0.06, h - 0.1), (w - 0.16, 0.03, 0.1))
    box(bm, (0, -d / 2 + 0.06, h - 0.1), (w - 0.16, 0.03, 0.1))
    for sx in (-1, 1):
        for sy in (-1, 1):
            box(bm, (sx * (w / 2 - 0.08), sy * (d / 2 - 0.08), (h - 0.05) / 2), (0.06, 0.06, h - 0.05))


def bench(bm):
    w, d, h = 1.6, 0.38, 0.45
    box(bm, (0, 0, h - 0.025), (w, d, 0.05), 0.01)
    for sx in (-1, 1):
        box(bm, (sx * (w / 2 - 0.15), 0, (h - 0.05) / 2), (0.05, d - 0.04, h - 0.05))
    box(bm, (0, 0, 0.12), (w - 0.3, 0.04, 0.06))


def shelf(bm):
    w, d, h = 1.0, 0.35, 1.8
    for sx in (-1, 1):
        box(bm, (sx * (w / 2 - 0.015), 0, h / 2), (0.03, d, h))
    box(bm, (0, d / 2 - 0.01, h / 2), (w, 0.02, h))  # the back
    for i in range(5):
        box(bm, (0, 0, 0.05 + i * (h - 0.1) / 4), (w - 0.06, d - 0.02, 0.025), 0.004)


def bed(bm):
    w, l, h = 1.0, 2.0, 0.45
    box(bm, (0, 0, 0.25), (w, l, 0.12))
    box(bm, (0, 0, 0.39), (w - 0.06, l - 0.1, 0.16))  # the mattress
    box(bm, (0, l / 2 - 0.03, 0.5), (w, 0.06, 1.0))   # head board
    box(bm, (0, -l / 2 + 0.03, 0.3), (w, 0.06, 0.6))  # foot board
    for sx in (-1, 1):
        for sy in (-1, 1):
            box(bm, (sx * (w / 2 - 0.04), sy * (l / 2 - 0.04), 0.1), (0.08, 0.08, 0.2))
    box(bm, (0, l / 2 - 0.3, 0.5), (0.6, 0.3, 0.08))  # the pillow


def cupboard(bm):
    w, d, h = 1.0, 0.55, 2.0
    box(bm, (0, 0, h / 2 + 0.05), (w, d, h - 0.1))
    box(bm, (0, 0, 0.025), (w - 0.04, d - 0.04, 0.05))
    box(bm, (0, 0, h - 0.02), (w + 0.06, d + 0.04, 0.04))
    for sx in (-1, 1):  # two doors, a hair proud of the front, with knobs
        box(bm, (sx * (w / 4 - 0.005), -d / 2 - 0.01, h / 2 + 0.05), (w / 2 - 0.03, 0.02, h - 0.2))
        cylinder(bm, (sx * 0.06, -d / 2 - 0.03, h / 2 + 0.05), 0.015, 0.03, "Y", 8)


def stairs(bm):
    """A flight one metre wide that rises one metre in 24 steps over 1/tan(30 degrees) metres toward -y
    (the game's +z), its origin at the foot of its middle. Scaled in the scene to each flight."""
    steps = 24  # STAIR_STEPS in content/tools/make_level.py
    run = 1.0 / math.tan(math.radians(30.0))
    for i in range(steps):
        top = (i + 1) / steps
        box(bm, (0, -(i + 0.5) * run / steps, top / 2), (1.0, run / steps, top))


def door_frame(bm):
    """Jambs and a lintel round a doorway 2.2 wide and 2.6 high, deep enough for a wall of 0.3."""
    w, h, depth, t = 2.2, 2.6, 0.38, 0.1
    for sx in (-1, 1):
        box(bm, (sx * (w / 2 + t / 2), 0, h / 2), (t, depth, h + t))
    box(bm, (0, 0, h + t / 2), (w + 2 * t, depth, t))
    for sy in (-1, 1):  # the mouldings on both faces
        box(bm, (0, sy * (depth / 2 + 0.01), h + t + 0.03), (w + 2 * t + 0.1, 0.02, 0.06))


def cat(bm):
    """A black cat about 0.45 m tall, standing, its head toward the front."""
    ellipsoid(bm, (0, 0, 0.26), (0.11, 0.24, 0.11))          # body
    ellipsoid(bm, (0, -0.3, 0.4), (0.09, 0.085, 0.08))       # head
    ellipsoid(bm, (0, -0.37, 0.38), (0.04, 0.04, 0.03), 8, 6)  # muzzle
    for sx in (-1, 1):
        cone(bm, (sx * 0.05, -0.29, 0.5), 0.035, 0.07, Matrix.Rotation(sx * 0.25, 4, "Y"), 4)  # ears
        for sy in (-1, 1):
            cylinder(bm, (sx * 0.06, sy * 0.15, 0.09), 0.025, 0.18, "Z", 6)  # legs
    # The tail: a curve of short segments rising behind.
    for i in range(7):
        a = i / 6.0
        cylinder(bm, (0, 0.24 + 0.1 * math.sin(a * 1.4), 0.28 + 0.3 * a), 0.02, 0.09, "Z", 6)


def engine(bm):
    """An old stationary engine: a block with a row of cylinders, a flywheel on its east side, a sump and pipes.
    About 3 long (x), 2 deep and 1.75 high, its origin on its bed under the block's middle."""
    box(bm, (0, 0, 0.5), (3.0, 1.6, 1.0))          # crankcase
    box(bm, (0, 0, 0.06), (3.2, 1.9, 0.12))        # the foot
    for i in range(4):
        x = -1.05 + i * 0.7
        cylinder(bm, (x, 0, 1.2), 0.26, 0.4, "Z", 12)     # cylinders
        cylinder(bm, (x, 0, 1.45), 0.3, 0.1, "Z", 12)     # their heads
        cylinder(bm, (x, -0.3, 1.55), 0.05, 0.6, "Y", 6)  # the exhaust's stubs
    box(bm, (0, -0.6, 1.55), (2.6, 0.14, 0.14))            # the manifold
    cylinder(bm, (1.65, 0, 0.85), 0.8, 0.18, "X", 20)      # flywheel
    cylinder(bm, (1.65, 0, 0.85), 0.12, 0.5, "X", 10)      # its hub
    cylinder(bm, (-1.75, 0.3, 0.5), 0.12, 0.5, "X", 8)     # the crank's nose


def disk(bm):
    """The disk the lab's mold is cut for, at unit size like the level's boxes (1 across, 1 thick,
    origin at its middle): the scene flattens it. A plate, a raised face inside its rim and a hub."""
    cylinder(bm, (0, 0, 0), 0.5, 0.8, "Z", 32)
    cylinder(bm, (0, 0, 0), 0.4, 0.9, "Z", 32)
    cylinder(bm, (0, 0, 0), 0.1, 1.0, "Z", 16)


PROPS = {"table": table, "bench": bench, "shelf": shelf, "bed": bed, "cupboard": cupboard,
         "stairs": stairs, "door_frame": door_frame, "cat": cat, "engine": engine,
         "disk": disk}

for name, make in PROPS.items():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    make(bm)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    out = os.path.join(HERE, name + ".gltf")
    bpy.ops.export_scene.gltf(filepath=out, export_format="GLTF_SEPARATE", export_apply=True, export_materials="NONE")
    print("made", out)
