# The grenade in the right hand; the throw swings the arm back and over, and the grenade leaves.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from weapon import *

b.reset()
w = Weapon("weapon_grenade")
w.bone("grenade", (0, 0.0, 0.0), (0, 0.0, 0.1))
w.ball((0, 0, 0), 0.035, OLIVE, "grenade", scale=(1, 1.2, 1), subdiv=3)
for k in range(3):
    w.rod((0, -0.02 + 0.02 * k, 0), 0.036 * (1.0 - 0.25 * abs(k - 1)), 0.004, (0.26, 0.3, 0.16), "grenade", rot=(90, 0, 0), segments=16)
w.rod((0, 0.048, 0), 0.012, 0.03, STEEL, "grenade", rot=(90, 0, 0), segments=12)
w.box((0.018, 0.03, -0.02), (0.01, 0.05, 0.015), STEEL, "grenade")
w.rod((0, 0.066, 0), 0.009, 0.008, DARK, "grenade", rot=(90, 0, 0), segments=12)
w.box((0.03, 0.0, -0.02), (0.006, 0.04, 0.012), STEEL, "grenade", bevel=0.002)
w.rod((-0.028, 0.06, 0.0), 0.012, 0.004, STEEL, "grenade", rot=(0, 90, 0), segments=10)
w.right_arm((0.0, -0.05, -0.01), grip_axis="z")
def throw(t):
    back = ease(t / 0.35) * (1 - ease((t - 0.35) / 0.2))
    fwd = ease((t - 0.35) / 0.2) * (1 - ease((t - 0.7) / 0.3))
    gone = ease((t - 0.5) / 0.05)
    return {"weapon": R(-60 * back + 40 * fwd, 0, 0, (0, 0.2 * back - 0.1 * fwd, 0.15 * back)),
            "grenade": R(0, 0, 0, (0, -2.0 * gone, 0.5 * gone))}
def again(t):
    u = 1 - ease(t / 0.6)
    return {"weapon": R(50 * u, 0, 0, (0, 0.05 * u, -0.25 * u))}
clips = [("throw", 0.8, throw), ("fire", 0.8, throw), ("reload", 0.6, again), ("switch_in", 0.45, switch_in_clip())]
w.build((0, 0.06, 0.0), clips)
