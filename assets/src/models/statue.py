# The main menu's statue: the big dinosaur in bronze, roaring with one foot forward, on a stone
# plinth. About 2.6 m tall; faces the file's +Z.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import bpy
from mathutils import Vector

import build as b
from dinosaur_shape import build_dinosaur

SCALE = 0.42
POSE = {"torso": (-8, 0, 0), "neck": (-6, 0, 8), "head": (-2, 12, 0), "jaw": (34, 0, 0),
        "tail_1": (10, 0, -10), "tail_2": (4, 0, -14), "tail_3": (0, 0, -12),
        "leg_l_upper": (-22, 0, 0), "leg_l_lower": (18, 0, 0), "foot_l": (4, 0, 0),
        "leg_r_upper": (22, 0, 0), "leg_r_lower": (6, 0, 0), "foot_r": (-20, 0, 0),
        "arm_l": (-40, 0, 0), "arm_r": (-25, 0, 0)}

b.reset()
mesh, arm = build_dinosaur()
for name, rot in POSE.items():
    pb = arm.pose.bones[name]
    m = pb.bone.matrix_local.to_3x3()
    pb.rotation_quaternion = (m.inverted() @ b._rot(rot) @ m).to_quaternion()
bpy.context.view_layer.update()
posed = b.evaluated_copy(mesh, "statue_dino")
bpy.data.objects.remove(arm)
posed.data.transform(__import__("mathutils").Matrix.Scale(SCALE, 4))
lowest = min(v.co.z for v in posed.data.vertices)
PLINTH = 0.6
for v in posed.data.vertices:
    v.co.z += PLINTH - lowest


def bronze(p, n):
    k = b.smooth(-0.4, 1.0, n.z)
    return b.mix((0.2, 0.14, 0.07), (0.62, 0.46, 0.24), 0.35 + 0.65 * k)


b.paint(posed, bronze)
base = b.paint(b.box("plinth", (1.5, 3.6, PLINTH - 0.12), at=(0, 0.4, (PLINTH - 0.12) / 2), bevel=0.04),
               lambda p, n: (0.62, 0.6, 0.56) if n.z < 0.9 else (0.7, 0.68, 0.64))
cap = b.paint(b.box("cap", (1.7, 3.8, 0.12), at=(0, 0.4, PLINTH - 0.06), bevel=0.03), (0.55, 0.53, 0.5))
foot = b.paint(b.box("foot", (1.8, 3.9, 0.1), at=(0, 0.4, 0.05), bevel=0.03), (0.5, 0.48, 0.45))
statue = b.join("statue", [posed, base, cap, foot])
b.triangulate(statue)
b.material(statue, "bronze", metal=0.6, rough=0.45)
b.export("statue")
