# The raptor: a light, slender biped with a long neck, a long stiff tail held straight out and a
# sickle claw on each foot. About 4.5 m from nose to tail, the hip 1 m up.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
import biped

POINTS = {
    "tail4": ((0, 2.9, 0.98), 0.03),
    "tail3": ((0, 2.0, 1.02), 0.07),
    "tail2": ((0, 1.15, 1.05), 0.12),
    "tail1": ((0, 0.6, 1.06), 0.17),
    "pelvis": ((0, 0.15, 1.08), 0.24),
    "belly": ((0, -0.3, 1.06), (0.25, 0.28)),
    "chest": ((0, -0.65, 1.12), (0.22, 0.26)),
    "neck0": ((0, -0.9, 1.3), 0.13),
    "neck1": ((0, -1.02, 1.55), 0.095),
    "skull": ((0, -1.1, 1.7), 0.12),
    "snout": ((0, -1.35, 1.68), 0.09),
    "nose": ((0, -1.6, 1.63), 0.05),
    "jaw0": ((0, -1.15, 1.6), 0.07),
    "jaw1": ((0, -1.35, 1.57), 0.055),
    "jaw2": ((0, -1.55, 1.56), 0.035),
    "hip": ((0.2, 0.12, 0.98), 0.15),
    "knee": ((0.22, -0.2, 0.62), 0.08),
    "ankle": ((0.22, 0.18, 0.24), 0.045),
    "ball": ((0.22, 0.04, 0.05), 0.045),
    "toe_m": ((0.22, -0.24, 0.03), 0.03),
    "toe_i": ((0.15, -0.2, 0.03), 0.025),
    "toe_o": ((0.3, -0.18, 0.03), 0.025),
    "claw0": ((0.26, -0.08, 0.13), 0.03),
    "claw": ((0.27, -0.2, 0.06), 0.012),
    "shoulder": ((0.16, -0.72, 1.0), 0.06),
    "elbow": ((0.2, -0.7, 0.8), 0.045),
    "hand": ((0.18, -0.92, 0.78), 0.03),
}

MAIN = (0.86, 0.55, 0.16)
DARK = (0.42, 0.2, 0.06)
BELLY = (0.96, 0.88, 0.7)
BONE = (0.95, 0.92, 0.82)

b.reset()
extra = biped.teeth(POINTS, 5, 0.014, BONE) + biped.eyes(POINTS, (0.095, -1.22, 1.74), 0.026)
mesh, arm = biped.build("raptor", POINTS, biped.skin_colour(POINTS, MAIN, DARK, BELLY, stripe=0.9, stripes=9.0),
                        extra, reach={"torso": 1.8, "tail_1": 1.3, "neck": 1.2, "head": 1.2, "jaw": 0.9},
                        target=3800)
biped.clips(arm, {"size": 0.8, "look": 45, "twitch": 5, "idle": 2.5, "walk": 0.9, "run": 0.5, "shoot": 0.8,
                  "swing": 26, "knee": 34, "bob": 0.05, "lean": 8, "lunge": 0.6, "gape": 45, "lie": 0.3})
b.export("raptor")
