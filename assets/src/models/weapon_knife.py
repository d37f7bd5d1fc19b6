# The hunting knife in the right hand; the swing slashes across the view.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_knife")
w.rod((0, 0, -0.03), 0.017, 0.11, BLACK, segments=12)
for k in range(5):
    w.rod((0, 0, -0.075 + 0.022 * k), 0.0185, 0.005, DARK, segments=12)
w.ball((0, 0, -0.09), 0.02, DARK, scale=(1, 1, 0.6))
w.ball((0, 0.0, 0.03), 0.012, STEEL, scale=(3, 0.7, 0.7))
w.box((0, 0, 0.03), (0.07, 0.016, 0.016), STEEL)
w.box((0, 0.006, 0.16), (0.008, 0.045, 0.24), STEEL, bevel=0.003)
w.box((0, 0.014, 0.295), (0.008, 0.026, 0.05), STEEL, rot=(12, 0, 0), bevel=0.003)
w.box((0, 0.03, 0.14), (0.011, 0.006, 0.2), DARK)
w.box((0, -0.018, 0.16), (0.004, 0.008, 0.22), (0.85, 0.87, 0.9), bevel=0)
for k in range(6):  # the saw teeth along the back
    w.box((0, 0.035, 0.07 + 0.02 * k), (0.009, 0.008, 0.008), STEEL, rot=(45, 0, 0), bevel=0.001)
w.right_arm((0.0, -0.005, -0.04), grip_axis="z")
def swing(t):
    k = ease(t / 0.3) * (1 - ease((t - 0.45) / 0.55))
    return {"weapon": R(-20 * k, 30 * k, 50 * k, (-0.12 * k, -0.08 * k, 0.04 * k))}
clips = [("fire", 0.35, swing), ("swing", 0.35, swing), ("reload", 0.6, reload_clip()), ("switch_in", 0.4, switch_in_clip())]
w.build((0, 0.014, 0.32), clips)
