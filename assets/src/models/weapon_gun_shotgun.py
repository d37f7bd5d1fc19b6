# The pump shotgun: the left hand on the pump, which racks after each shot.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_shotgun")
w.bone("pump", (0, -0.02, 0.2), (0, -0.02, 0.35))
w.box((0, 0, 0), (0.06, 0.08, 0.22), DARK)
w.box((0.031, 0.012, 0.0), (0.004, 0.03, 0.08), BLACK, bevel=0)  # the port
w.rod((0, 0.022, 0.35), 0.018, 0.5, DARK, segments=14)
w.rod((0, 0.022, 0.6), 0.02, 0.015, BLACK, segments=14)
w.rod((0, -0.018, 0.3), 0.015, 0.4, BLACK)
w.box((0, -0.02, 0.27), (0.058, 0.052, 0.16), WOOD, "pump")
for k in range(4):
    w.box((0, -0.02, 0.21 + 0.04 * k), (0.062, 0.056, 0.008), (0.4, 0.24, 0.11), "pump", bevel=0)
w.box((0, 0.048, 0.58), (0.008, 0.01, 0.01), STEEL)
w.box((0, -0.05, -0.07), (0.04, 0.09, 0.05), WOOD, rot=(18, 0, 0))
w.box((0, -0.03, -0.23), (0.05, 0.09, 0.22), WOOD, rot=(-6, 0, 0))
w.box((0, -0.04, -0.345), (0.052, 0.11, 0.02), BLACK)
w.box((0, -0.03, 0.03), (0.012, 0.03, 0.05), BLACK)
w.right_arm((0.0, -0.065, -0.07))
w.left_arm((0.0, -0.045, 0.27))
pump = lambda t, k: {"pump": R(0, 0, 0, (0, 0.09 * ease((t - 0.3) / 0.2) * (1 - ease((t - 0.6) / 0.25)), 0)),
                     "arm_l": R(0, 0, 0, (0, 0.09 * ease((t - 0.3) / 0.2) * (1 - ease((t - 0.6) / 0.25)), 0))}
def shells(t):
    k = abs(math.sin(math.pi * 4 * max(0.0, min(1.0, (t - 0.2) / 0.6))))
    return {"arm_l": R(20 * k, 0, 0, (0.02, 0.06 * k, -0.08 * k))}
clips = standard(kick=0.06, lift=12, fire_extra=pump, reload_parts=shells, reload_time=1.6)
clips[0] = ("fire", 0.7, fire_clip(0.06, 12, pump))
w.build((0, 0.022, 0.62), clips)
