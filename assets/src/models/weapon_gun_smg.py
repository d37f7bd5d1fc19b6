# The submachine gun: a short body, a long straight magazine, a wire stock.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_smg")
w.bone("mag", (0, -0.04, 0.05), (0, -0.2, 0.05))
w.box((0, 0, 0), (0.05, 0.07, 0.24), DARK)
w.box((0.026, 0.01, 0.03), (0.004, 0.025, 0.06), BLACK, bevel=0)
w.rod((0, 0.01, 0.17), 0.012, 0.1, BLACK)
w.rod((0, 0.01, 0.23), 0.017, 0.05, BLACK, segments=14)
w.box((0, -0.12, 0.05), (0.03, 0.17, 0.04), BLACK, "mag")
w.box((0, -0.205, 0.05), (0.034, 0.015, 0.044), DARK, "mag")
w.box((0.02, 0.0, -0.2), (0.008, 0.05, 0.16), STEEL)
w.box((-0.02, 0.0, -0.2), (0.008, 0.05, 0.16), STEEL)
w.box((0, 0.0, -0.285), (0.05, 0.06, 0.012), STEEL)
w.box((0, 0.045, -0.05), (0.012, 0.02, 0.02), BLACK)
w.box((0, 0.045, 0.1), (0.008, 0.02, 0.01), BLACK)
w.box((0, -0.06, -0.07), (0.035, 0.08, 0.04), BLACK, rot=(12, 0, 0))
w.right_arm((0.0, -0.065, -0.075))
w.left_arm((-0.01, -0.1, 0.05), grip_axis="y")
w.build((0, 0.01, 0.26), standard(kick=0.02, lift=4, reload_parts=drop_and_return("mag", 0.22)))
