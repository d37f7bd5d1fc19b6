# A tuft of grass: a dozen bent blades, about 0.5 m.
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from props import *

b.reset()
verts, faces = [], []
rnd = random.Random(5)
for k in range(12):
    a = rnd.uniform(0, 2 * math.pi)
    r = rnd.uniform(0.0, 0.12)
    base = Vector((r * math.cos(a), r * math.sin(a), 0))
    lean = Vector((math.cos(a), math.sin(a), 0)) * rnd.uniform(0.08, 0.2)
    side = Vector((-math.sin(a), math.cos(a), 0)) * 0.025
    h = rnd.uniform(0.3, 0.55)
    i = len(verts)
    verts += [base - side, base + side, base + lean * 0.5 + Vector((0, 0, h * 0.55)) + side * 0.6,
              base + lean * 0.5 + Vector((0, 0, h * 0.55)) - side * 0.6, base + lean + Vector((0, 0, h))]
    faces += [(i, i + 1, i + 2, i + 3), (i + 3, i + 2, i + 4)]
ob = b.polygon_mesh("grass", verts, faces)
b.paint(ob, lambda p, n: b.mix((0.18, 0.32, 0.1), (0.55, 0.68, 0.28), p.z / 0.5))
finish("grass_tuft", [ob])
