# The minigun: six barrels that spin while it fires, a box of rounds at the side.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_minigun")
w.bone("barrels", (0, 0, 0.1), (0, 0, 0.4))
w.box((0, 0, -0.06), (0.12, 0.12, 0.22), DARK)
w.rod((0, 0, 0.07), 0.05, 0.05, BLACK, "barrels", segments=14)
for i in range(6):
    a = math.pi / 3 * i
    w.rod((0.035 * math.cos(a), 0.035 * math.sin(a), 0.3), 0.01, 0.42, BLACK, "barrels", segments=8)
w.rod((0, 0, 0.34), 0.052, 0.025, STEEL, "barrels", segments=14)
w.rod((0, 0, 0.48), 0.05, 0.02, STEEL, "barrels", segments=14)
w.box((0, 0.09, -0.05), (0.03, 0.03, 0.13), BLACK)
w.box((0, 0.075, 0.0), (0.025, 0.03, 0.025), BLACK)
w.box((0.09, -0.06, -0.1), (0.06, 0.09, 0.12), OLIVE)
w.box((0.09, -0.01, -0.1), (0.064, 0.012, 0.124), (0.26, 0.3, 0.16))
w.box((0.06, -0.01, 0.0), (0.02, 0.02, 0.12), (0.7, 0.55, 0.2), rot=(0, -30, 0))
w.box((0, -0.08, -0.1), (0.035, 0.08, 0.045), BLACK)
w.right_arm((0.0, -0.1, -0.1))
w.left_arm((-0.02, 0.105, -0.03), grip_axis="z")
spin = lambda t, k: {"barrels": R(0, 360 * t, 0)}
clips = standard(kick=0.012, lift=2, fire_extra=spin)
clips[0] = ("fire", 0.25, fire_clip(0.012, 2, spin))
w.build((0, 0, 0.52), clips)
