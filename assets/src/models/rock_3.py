# An irregular rock: a lumpy, weathered boulder, grey with darker hollows and a lighter top, its
# foot flattened where it sits in the ground.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
# (scale, radius, lumpiness, seed) per rock: a low wide one, a long flat slab, a tall one
SHAPES = {1: ((1.0, 0.85, 0.62), 1.1, 0.6, 7), 2: ((1.5, 0.9, 0.45), 0.9, 0.7, 14), 3: ((0.8, 0.75, 1.05), 0.7, 0.65, 21)}
scale, radius, lumps, seed = SHAPES[3]
rock = blob(radius, (0, 0, radius * scale[2] * 0.55), scale=scale, noise=lumps, seed=seed, subdiv=3)
for v in rock.data.vertices:  # the foot sits flat, a little below the ground
    if v.co.z + rock.location.z < 0.05:
        v.co.z = 0.05 - rock.location.z - (0.05 - v.co.z - rock.location.z) * 0.15
b.paint(rock, lambda p, n: b.mix(ROCK_DARK, (0.62, 0.61, 0.57), 0.2 + 0.8 * b.smooth(-0.6, 0.9, n.z)))
finish("rock_3", [rock])
