# The pistol in the right hand, the left hand cupping it; the slide runs back with each shot.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_gun_pistol")
w.bone("slide", (0, 0.03, -0.07), (0, 0.03, 0.1))
w.bone("mag", (0, -0.05, -0.04), (0, -0.12, -0.05))
w.box((0, 0.03, 0.02), (0.045, 0.05, 0.19), DARK, "slide")
w.box((0, 0.058, 0.105), (0.008, 0.012, 0.01), BLACK, "slide")
w.box((0, 0.058, -0.065), (0.03, 0.01, 0.01), BLACK, "slide")
for k in range(5):
    w.box((0.0, 0.03, -0.06 + 0.012 * k), (0.047, 0.04, 0.004), BLACK, "slide", bevel=0)
w.box((0, -0.004, 0.01), (0.042, 0.025, 0.16), BLACK)
w.rod((0, 0.03, 0.11), 0.008, 0.02, BLACK, "slide")
w.box((0, -0.02, 0.03), (0.01, 0.03, 0.04), BLACK)  # trigger guard
w.box((0, -0.065, -0.05), (0.04, 0.11, 0.05), BLACK, rot=(15, 0, 0))
w.box((0, -0.11, -0.062), (0.034, 0.03, 0.04), DARK, "mag", rot=(15, 0, 0))
w.right_arm((0.0, -0.06, -0.06))
w.left_arm((-0.03, -0.08, -0.03), grip_axis="y")
slide = lambda t, k: {"slide": R(0, 0, 0, (0, 0.03 * k * 1.6, 0))}
w.build((0, 0.03, 0.12), standard(kick=0.035, lift=10, fire_extra=slide, reload_parts=drop_and_return("mag", 0.2)))
