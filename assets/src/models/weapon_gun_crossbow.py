# The crossbow: a wooden stock, dark limbs and a pale string; the bolt leaves with the shot and a
# new one is laid on with the reload.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_crossbow")
w.bone("arrow", (0, 0.04, 0.0), (0, 0.04, 0.3))
w.box((0, 0, 0.02), (0.05, 0.06, 0.45), WOOD)
w.box((0, 0.031, 0.08), (0.03, 0.004, 0.3), DARK, bevel=0)
w.box((-0.13, 0.015, 0.22), (0.27, 0.025, 0.035), DARK, rot=(0, -14, 0))
w.box((0.13, 0.015, 0.22), (0.27, 0.025, 0.035), DARK, rot=(0, 14, 0))
w.box((0, 0.015, 0.245), (0.06, 0.05, 0.05), BLACK)
w.box((-0.12, 0.02, 0.14), (0.24, 0.006, 0.006), (0.9, 0.88, 0.8), rot=(0, 20, 0), bevel=0)
w.box((0.12, 0.02, 0.14), (0.24, 0.006, 0.006), (0.9, 0.88, 0.8), rot=(0, -20, 0), bevel=0)
w.rod((0, 0.04, 0.15), 0.006, 0.3, STEEL, "arrow", segments=6)
w.rod((0, 0.04, 0.315), 0.012, 0.035, RED, "arrow", segments=6, radius2=0.0)
w.box((0, 0.05, 0.02), (0.004, 0.02, 0.04), RED, "arrow", bevel=0)
w.box((0, -0.06, -0.1), (0.04, 0.09, 0.05), WOOD, rot=(15, 0, 0))
w.box((0, 0.06, 0.0), (0.015, 0.03, 0.02), BLACK)
w.right_arm((0.0, -0.06, -0.1))
w.left_arm((0.0, -0.035, 0.12))
away = lambda t, k: {"arrow": R(0, 0, 0, (0, -3.0 * ease(t / 0.1) * (1 - ease((t - 0.95) / 0.05)), 0))}
def lay(t):
    u = ease((t - 0.3) / 0.4)
    return {"arrow": R(0, 0, 30 * (1 - u), (0.1 * (1 - u), 0.1 * (1 - u), 0.08 * (1 - u))),
            "arm_l": R(0, 0, 0, (0.05 * (1 - u) * ease(t / 0.3), 0.1 * (1 - u) * ease(t / 0.3), 0))}
w.build((0, 0.04, 0.35), standard(kick=0.02, lift=4, fire_extra=away, reload_parts=lay, reload_time=1.5))
