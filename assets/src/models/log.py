# A fallen log: a barked trunk lying along the file's z, its cut ends pale, a stub of a branch.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
body = b.cylinder("log", 0.32, 3.6, at=(0, 0, 0.3), rot=(90, 0, 0), segments=10, radius2=0.27)
rnd = random.Random(4)
for v in body.data.vertices:
    v.co.x *= rnd.uniform(0.92, 1.05)
    v.co.y *= rnd.uniform(0.92, 1.05)
flat(body)
def col(p, n):
    if abs(n.y) > 0.9:
        return (0.72, 0.6, 0.42)
    return b.mix(BARK_DARK, BARK, 0.5 + 0.5 * n.z)
parts = [b.paint(body, col)]
s = b.Skeleton()
s.chain(None, [((0.2, 0.4, 0.45), 0.08), ((0.55, 0.6, 0.75), 0.05)])
parts.append(b.paint(b.skin_body("stub", s, subdiv=0), BARK))
finish("log", parts)
