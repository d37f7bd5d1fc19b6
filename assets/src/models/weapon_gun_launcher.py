# The rocket launcher: an olive tube on the shoulder, the rocket's red head at the front; a new
# rocket slides in with the reload.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_launcher")
w.bone("rocket", (0, 0, 0.4), (0, 0, 0.6))
w.rod((0, 0, 0.05), 0.055, 0.8, OLIVE, segments=16)
w.rod((0, 0, 0.44), 0.065, 0.04, DARK, segments=16)
w.rod((0, 0, -0.36), 0.065, 0.04, DARK, segments=16)
w.rod((0, 0, 0.2), 0.057, 0.02, (0.26, 0.3, 0.16), segments=16)
w.rod((0, 0, -0.1), 0.057, 0.02, (0.26, 0.3, 0.16), segments=16)
w.rod((0, 0, 0.47), 0.04, 0.1, RED, "rocket", segments=12, radius2=0.012)
w.box((0, -0.09, 0.02), (0.03, 0.09, 0.04), BLACK)
w.box((0, -0.08, 0.22), (0.03, 0.07, 0.035), BLACK)
w.box((-0.07, 0.04, 0.12), (0.03, 0.05, 0.05), BLACK)
w.rod((-0.07, 0.04, 0.15), 0.016, 0.01, (0.25, 0.45, 0.7), segments=10)
w.right_arm((0.0, -0.11, 0.0))
w.left_arm((0.0, -0.09, 0.22), grip_axis="y")
away = lambda t, k: {"rocket": R(0, 0, 0, (0, -4.0 * ease(t / 0.1) * (1 - ease((t - 0.95) / 0.05)), 0))}
def load(t):
    u = ease((t - 0.35) / 0.35)
    return {"rocket": R(0, 0, 0, (0, -0.3 * (1 - u), -0.1 * (1 - u))),
            "arm_l": R(0, 0, 0, (0, -0.15 * (1 - u) * ease(t / 0.35), 0))}
w.build((0, 0, 0.56), standard(kick=0.07, lift=6, fire_extra=away, reload_parts=load, reload_time=1.8))
