# The bolt-action sniper rifle: olive body, wooden stock, a long barrel and a big scope; the bolt
# works after each shot.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_sniper")
w.bone("bolt", (0.04, 0.01, -0.06), (0.1, 0.01, -0.06))
w.box((0, 0, 0), (0.05, 0.07, 0.3), OLIVE)
w.rod((0, 0.01, 0.42), 0.011, 0.5, BLACK)
w.rod((0, 0.01, 0.66), 0.016, 0.06, BLACK, segments=14)
w.rod((0, 0.08, 0.02), 0.022, 0.28, BLACK, segments=14)
w.rod((0, 0.08, 0.17), 0.028, 0.04, BLACK, segments=14, radius2=0.022)
w.rod((0, 0.08, 0.192), 0.024, 0.004, (0.25, 0.45, 0.7), segments=14)
w.rod((0, 0.08, -0.13), 0.024, 0.03, BLACK, segments=14)
w.rod((0, 0.105, 0.02), 0.008, 0.02, DARK, rot=(90, 0, 0))
w.box((0, 0.045, 0.02), (0.015, 0.03, 0.09), BLACK)
w.box((0.04, 0.01, -0.06), (0.045, 0.012, 0.012), STEEL, "bolt")
w.ball((0.065, 0.01, -0.06), 0.011, STEEL, "bolt")
w.box((0, -0.03, -0.28), (0.05, 0.11, 0.28), WOOD)
w.box((0, -0.035, -0.425), (0.052, 0.12, 0.02), BLACK)
w.box((0, -0.06, -0.09), (0.04, 0.09, 0.05), WOOD, rot=(20, 0, 0))
w.box((0, -0.02, 0.2), (0.045, 0.05, 0.22), OLIVE)
w.right_arm((0.0, -0.065, -0.09))
w.left_arm((0.0, -0.05, 0.2))
def bolt(t, k):
    u = ease((t - 0.3) / 0.15) * (1 - ease((t - 0.65) / 0.2))
    return {"bolt": R(0, 0, 0, (0, 0.06 * u, 0.02 * u)), "arm_r": R(-20 * u, 0, 20 * u, (0, 0, 0))}
clips = standard(kick=0.06, lift=10, reload_parts=lambda t: bolt(t, 0), reload_time=1.2)
clips[0] = ("fire", 0.9, fire_clip(0.06, 10, bolt))
w.build((0, 0.01, 0.7), clips)
