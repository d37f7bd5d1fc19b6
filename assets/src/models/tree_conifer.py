# A conifer: a straight trunk under five stacked, ragged cones of needles, about 10 m.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
parts = [b.paint(trunk(3.0, 0.26, 0.16), shaded(BARK, BARK_DARK, 0, 3))]
for k in range(5):
    z = 1.6 + k * 1.6
    r = 2.4 - k * 0.42
    cone = b.cylinder("tier", r, 2.6, at=(0, 0, z + 1.3), segments=9, radius2=0.05)
    rnd = random.Random(k)
    for v in cone.data.vertices:
        if v.co.z < 0:
            v.co.x *= rnd.uniform(0.85, 1.1)
            v.co.y *= rnd.uniform(0.85, 1.1)
            v.co.z -= rnd.uniform(0.0, 0.35)
    flat(cone)
    parts.append(b.paint(cone, shaded((0.2, 0.42, 0.24), NEEDLE, z, z + 2.6, 0.02, k)))
finish("tree_conifer", parts)
