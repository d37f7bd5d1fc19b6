# A bush: a few lumpy leaf masses close to the ground, about 1.3 m.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
parts = []
for k, (x, y, z, r) in enumerate(((0, 0, 0.6, 0.75), (0.6, 0.2, 0.45, 0.5), (-0.5, 0.3, 0.45, 0.55), (0.1, -0.55, 0.4, 0.5))):
    parts.append(b.paint(blob(r, (x, y, z), scale=(1, 1, 0.8), seed=k + 10, noise=0.35, subdiv=2),
                         shaded(LEAF, LEAF_DARK, 0, 1.3, 0.03, k)))
finish("bush", parts)
