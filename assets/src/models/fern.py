# A fern: a rosette of arching fronds, about 0.8 m.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
parts = []
for k in range(7):
    a = 2 * math.pi * k / 7
    d = Vector((math.cos(a), math.sin(a), 0))
    side = Vector((-d.y, d.x, 0)) * 0.12
    verts, faces = [], []
    for j in range(4):
        t = j / 3
        c = d * (0.9 * t) + Vector((0, 0, 0.05 + 0.75 * t - 0.65 * t * t))
        w = math.sin(math.pi * min(1.0, t * 0.95 + 0.05))
        verts += [c + side * w, c, c - side * w]
        if j:
            i = 3 * j
            faces += [(i - 3, i - 2, i + 1, i), (i - 2, i - 1, i + 2, i + 1)]
    frond = b.polygon_mesh("frond", verts, faces)
    parts.append(b.paint(frond, shaded((0.3, 0.55, 0.2), (0.1, 0.3, 0.1), 0, 0.4, 0.03, k)))
finish("fern", parts)
