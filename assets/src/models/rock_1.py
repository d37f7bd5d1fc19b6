# An irregular rock, grey with darker cracks and a lighter top, half sunk in the ground.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
SHAPES = {1: ((1.0, 0.8, 0.6), 1.1, 0.28), 2: ((1.4, 0.9, 0.5), 0.9, 0.35), 3: ((0.8, 0.8, 1.0), 0.7, 0.3)}
scale, radius, noise = SHAPES[1]
rock = blob(radius, (0, 0, radius * scale[2] * 0.45), scale=scale, noise=noise * 0.55, seed=1 * 7, subdiv=3)
rnd = random.Random(1)
for v in rock.data.vertices:  # flatter facets: pull some vertices in, as if split along planes
    if rnd.random() < 0.3:
        v.co *= 0.9
flat(rock)
b.paint(rock, shaded((0.6, 0.59, 0.55), ROCK_DARK, 0, radius * scale[2], 0.05, 1))
finish("rock_1", [rock])
