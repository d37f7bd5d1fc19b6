# The big dinosaur's skeleton points, colours and build, shared by dinosaur.py and statue.py.
import build as b
import biped

# name: (position (x left, y back, z up), radius); limbs on the left side, mirrored.
POINTS = {
    "tail4": ((0, 5.4, 1.35), 0.06),
    "tail3": ((0, 3.9, 1.62), 0.2),
    "tail2": ((0, 2.5, 1.88), 0.38),
    "tail1": ((0, 1.3, 2.05), 0.6),
    "pelvis": ((0, 0.3, 2.12), 0.78),
    "belly": ((0, -0.55, 2.02), (0.8, 0.88)),
    "chest": ((0, -1.3, 2.15), (0.7, 0.78)),
    "neck0": ((0, -1.95, 2.55), 0.55),
    "neck1": ((0, -2.3, 2.9), 0.48),
    "skull": ((0, -2.6, 3.1), 0.58),
    "snout": ((0, -3.3, 3.08), 0.47),
    "nose": ((0, -4.15, 2.98), 0.3),
    "jaw0": ((0, -2.8, 2.7), 0.4),
    "jaw1": ((0, -3.35, 2.6), 0.33),
    "jaw2": ((0, -3.95, 2.58), 0.22),
    "hip": ((0.62, 0.15, 1.85), 0.5),
    "knee": ((0.68, -0.55, 1.08), 0.33),
    "ankle": ((0.66, 0.25, 0.42), 0.17),
    "ball": ((0.64, -0.05, 0.11), 0.14),
    "toe_m": ((0.64, -0.62, 0.07), 0.08),
    "toe_i": ((0.45, -0.48, 0.07), 0.07),
    "toe_o": ((0.84, -0.45, 0.07), 0.07),
    "shoulder": ((0.5, -1.55, 1.85), 0.14),
    "elbow": ((0.56, -1.72, 1.55), 0.09),
    "hand": ((0.5, -1.98, 1.58), 0.06),
}

MAIN = (0.78, 0.36, 0.13)
DARK = (0.42, 0.18, 0.07)
BELLY = (0.93, 0.82, 0.62)
BONE = (0.95, 0.92, 0.82)



def build_dinosaur():
    extra = biped.teeth(POINTS, 6, 0.065, BONE) + biped.eyes(POINTS, (0.47, -3.05, 3.3), 0.08)
    return biped.build("dinosaur", POINTS, biped.skin_colour(POINTS, MAIN, DARK, BELLY, stripe=0.45, stripes=2.2),
                       extra, reach={"torso": 2.2, "tail_1": 1.6, "tail_2": 1.3, "neck": 1.5, "head": 1.3,
                                     "jaw": 1.0, "leg_l_upper": 1.4, "leg_r_upper": 1.4}, target=4600)
