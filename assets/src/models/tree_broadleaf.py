# A broadleaf tree: a bent trunk with two boughs under a crown of lumpy leaf masses, about 9 m.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
parts = [b.paint(trunk(5.5, 0.32, 0.14, bend=(0.3, 0.1)), shaded(BARK, BARK_DARK, 0, 3))]
for k, (x, y) in enumerate(((1.2, 0.3), (-1.0, -0.6))):
    s = b.Skeleton()
    s.chain(None, [((0.1, 0, 3.6), 0.12), ((x * 0.7, y * 0.7, 4.6), 0.08), ((x, y, 5.4), 0.05)])
    parts.append(b.paint(b.skin_body("bough", s, subdiv=0), BARK))
rnd = random.Random(3)
for k, (x, y, z, r) in enumerate(((0.3, 0.1, 7.0, 2.2), (1.6, 0.4, 6.2, 1.6), (-1.4, -0.7, 6.3, 1.7),
                                  (0.2, 1.4, 6.0, 1.4), (-0.3, -1.5, 6.6, 1.4), (0.6, 0.2, 8.2, 1.4))):
    leaf = blob(r, (x, y, z), scale=(1, 1, 0.8), seed=k, noise=0.3, subdiv=2 if r > 1.45 else 1)
    parts.append(b.paint(leaf, shaded(LEAF_LIGHT, LEAF_DARK, z - r, z + r, 0.03, k)))
finish("tree_broadleaf", parts)
