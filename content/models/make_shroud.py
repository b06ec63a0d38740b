# Makes the ghost: a shrouded figure 2.3 m tall (the player stands 1.8 m),
# a robe that flares to a ragged hem, narrow shoulders, and a hood leaning
# forward over where a face would be. Folds are a few slow waves round the
# robe plus a little jitter, so the cloth catches the flashlight unevenly.
#
# Run headless with Debian's blender (and python3-numpy, which its glTF
# exporter imports):
#     blender -b --python content/models/make_shroud.py
# It writes shroud.gltf and shroud.bin beside this file. The made files are
# committed: the build and CI never run blender.
#
# Blender is z-up with -y as the front; the glTF exporter turns that into
# y-up with +z as the front, which is the ghost's forward in the game. The
# origin is the ghost object's own, 1 m above its feet.
import math
import os
import random

import bmesh
import bpy

HEIGHT = 2.3
FEET = -1.0           # the figure's feet, relative to the ghost's origin
SEGMENTS = 40          # enough for the thirteen folds round the robe
RINGS = 30             # the software renderer bins every triangle on one thread: the ghost is in view for most of a chase
random.seed(7)


def radius_at(t):
    """Robe radius at height fraction t (0 hem, 1 crown)."""
    h = t * HEIGHT
    if h < 1.15:   # hem to waist: flares towards the floor
        return 0.27 + 0.2 * (1.0 - h / 1.15) ** 1.6
    if h < 1.7:    # waist to shoulders
        return 0.27 + 0.06 * (h - 1.15) / 0.55
    if h < 1.88:   # shoulders in to the neck
        return 0.33 - 0.15 * (h - 1.7) / 0.18
    # The hood: a dome from the neck to the crown.
    k = (h - 1.88) / (HEIGHT - 1.88)
    return max(0.0, 0.2 * math.sqrt(max(0.0, 1.0 - k * k)) + 0.02 * (1.0 - k))


def lean_at(t):
    """How far the hood leans forward (-y) at height fraction t."""
    h = t * HEIGHT
    return -0.07 * max(0.0, (h - 1.8) / (HEIGHT - 1.8)) ** 1.5


bpy.ops.wm.read_factory_settings(use_empty=True)
mesh = bpy.data.meshes.new("Shroud")
bm = bmesh.new()
rings = []
for r in range(RINGS + 1):
    t = r / RINGS
    ring = []
    for s in range(SEGMENTS):
        a = 2.0 * math.pi * s / SEGMENTS
        radius = radius_at(t)
        # Folds: long waves round the robe, stronger low down where the cloth hangs free.
        fold = 0.05 * math.sin(7 * a + t * 4.0) + 0.03 * math.sin(13 * a - t * 9.0)
        radius *= 1.0 + fold * (1.0 - t) + random.uniform(-0.015, 0.015)
        z = FEET + t * HEIGHT
        if r == 0:  # a ragged hem
            z += random.uniform(0.0, 0.06)
        ring.append(bm.verts.new((radius * math.cos(a), radius * math.sin(a) + lean_at(t), z)))
    rings.append(ring)
for r in range(RINGS):
    for s in range(SEGMENTS):
        n = (s + 1) % SEGMENTS
        bm.faces.new((rings[r][s], rings[r][n], rings[r + 1][n], rings[r + 1][s]))
crown = bm.verts.new((0.0, lean_at(1.0), FEET + HEIGHT))
for s in range(SEGMENTS):
    bm.faces.new((rings[RINGS][s], rings[RINGS][(s + 1) % SEGMENTS], crown))
bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
bm.to_mesh(mesh)
bm.free()
for p in mesh.polygons:
    p.use_smooth = True

obj = bpy.data.objects.new("Shroud", mesh)
bpy.context.scene.collection.objects.link(obj)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shroud.gltf")
bpy.ops.export_scene.gltf(filepath=out, export_format="GLTF_SEPARATE", export_apply=True, export_materials="NONE")
print("made", out)
