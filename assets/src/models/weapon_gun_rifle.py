# The assault rifle: black receiver, olive furniture, a curved magazine and a carry handle.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_rifle")
w.bone("mag", (0, -0.04, 0.07), (0, -0.15, 0.09))
w.box((0, 0, 0), (0.055, 0.08, 0.3), BLACK)
w.box((0, 0.005, 0.24), (0.05, 0.06, 0.2), OLIVE)
for k in range(5):
    w.box((0, 0.005, 0.17 + 0.035 * k), (0.052, 0.02, 0.012), BLACK, bevel=0)
w.rod((0, 0.01, 0.42), 0.01, 0.18, BLACK)
w.rod((0, 0.01, 0.515), 0.014, 0.04, DARK)
w.box((0, 0.05, 0.33), (0.008, 0.04, 0.01), BLACK)
w.box((0, -0.095, 0.07), (0.035, 0.13, 0.06), DARK, "mag", rot=(-14, 0, 0))
w.box((0, -0.16, 0.09), (0.037, 0.02, 0.064), BLACK, "mag", rot=(-14, 0, 0))
w.box((0, -0.012, -0.25), (0.045, 0.08, 0.2), OLIVE)
w.box((0, -0.02, -0.355), (0.047, 0.1, 0.015), BLACK)
w.box((0, 0.06, 0.0), (0.015, 0.025, 0.13), BLACK)
w.box((0, 0.045, 0.06), (0.015, 0.02, 0.015), BLACK)
w.box((0, 0.045, -0.06), (0.015, 0.02, 0.015), BLACK)
w.box((0, -0.06, -0.07), (0.035, 0.08, 0.045), OLIVE, rot=(18, 0, 0))
w.box((0, -0.03, -0.02), (0.01, 0.03, 0.05), BLACK)
w.right_arm((0.0, -0.07, -0.08))
w.left_arm((0.0, -0.03, 0.24))
w.build((0, 0.01, 0.54), standard(kick=0.03, lift=5, reload_parts=drop_and_return("mag", 0.22)))
