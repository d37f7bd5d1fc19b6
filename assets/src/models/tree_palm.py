# A palm: a slim curved trunk with rings and a crown of drooping fronds, about 8 m.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
parts = [b.paint(trunk(7.5, 0.22, 0.14, bend=(1.2, 0.2), steps=5), lambda p, n: BARK if int(p.z * 3) % 2 else BARK_DARK)]
top = Vector((1.2, 0.2, 7.5))
for k in range(8):
    a = 2 * math.pi * k / 8 + 0.3
    d = Vector((math.cos(a), math.sin(a), 0))
    side = Vector((-d.y, d.x, 0)) * 0.55
    pts = []
    for j in range(5):
        t = j / 4
        c = top + d * (3.2 * t) + Vector((0, 0, 0.5 * t - 2.0 * t * t))
        w = math.sin(math.pi * min(1.0, t * 1.1 + 0.05)) * (1 - 0.3 * t)
        pts.append((c + side * w, c - side * w, c + Vector((0, 0, 0.12 * w))))
    verts, faces = [], []
    for j, (l, r, m) in enumerate(pts):
        verts += [l, m, r]
        if j:
            i = 3 * j
            faces += [(i - 3, i - 2, i + 1, i), (i - 2, i - 1, i + 2, i + 1)]
    frond = b.polygon_mesh("frond", verts, faces)
    parts.append(b.paint(frond, shaded(LEAF_LIGHT, LEAF_DARK, 5.5, 8.0, 0.03, k)))
parts.append(b.paint(blob(0.35, tuple(top), seed=2), (0.3, 0.24, 0.12)))
finish("tree_palm", parts)
