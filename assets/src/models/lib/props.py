# Scenery pieces: static meshes with vertex colours, origin at the foot on the ground, Z up in
# Blender (the file's Y). Kept low: forests show them by the hundred.
import math
import random

import bmesh
import bpy
from mathutils import Vector

import build as b

BARK = (0.36, 0.26, 0.17)
BARK_DARK = (0.26, 0.19, 0.12)
LEAF = (0.24, 0.45, 0.16)
LEAF_DARK = (0.13, 0.3, 0.1)
LEAF_LIGHT = (0.42, 0.6, 0.22)
NEEDLE = (0.12, 0.3, 0.18)
ROCK = (0.5, 0.49, 0.46)
ROCK_DARK = (0.33, 0.32, 0.3)


def shaded(top, bottom, lo, hi, jitter=0.0, seed=0):
    rnd = random.Random(seed)
    def c(p, n):
        k = b.smooth(lo, hi, p.z) * 0.7 + 0.3 * b.smooth(-0.5, 1.0, n.z)
        j = rnd.uniform(-jitter, jitter)
        col = b.mix(bottom, top, k)
        return tuple(max(0.0, min(1.0, x + j)) for x in col)
    return c


def trunk(height, r0, r1, segments=7, bend=(0, 0), steps=3):
    """A tapering trunk from the ground up, bent by bend (x, y) at the top."""
    s = b.Skeleton()
    keys = []
    for k in range(steps + 1):
        t = k / steps
        keys.append(((bend[0] * t * t, bend[1] * t * t, height * t), r0 + (r1 - r0) * t))
    s.chain(None, keys, steps=1)
    ob = b.skin_body("trunk", s, subdiv=0)
    return ob


def blob(radius, at, scale=(1, 1, 1), noise=0.18, seed=0, subdiv=1):
    """A rounded lump: a sphere swollen and dented by a few broad waves, smooth-shaded."""
    ob = b.sphere("blob", radius, subdiv=subdiv)
    rnd = random.Random(seed)
    waves = [(Vector((rnd.gauss(0, 1), rnd.gauss(0, 1), rnd.gauss(0, 1))).normalized() * rnd.uniform(1.5, 3.0),
              rnd.uniform(0, 2 * math.pi), rnd.uniform(0.5, 1.0)) for _ in range(4)]
    total = sum(a for _, _, a in waves)
    for v in ob.data.vertices:
        d = v.co.normalized()
        lump = sum(a * math.sin(d.dot(w) + ph) for w, ph, a in waves) / total
        v.co *= 1.0 + noise * lump
        v.co = Vector((v.co.x * scale[0], v.co.y * scale[1], v.co.z * scale[2]))
    ob.location = Vector(at)
    for f in ob.data.polygons:
        f.use_smooth = True
    return ob


def flat(ob):
    b.shade_flat(ob)
    return ob


def finish(name, parts):
    ob = b.join(name, parts)
    b.triangulate(ob)
    b.material(ob, name + "_surface", rough=0.9)
    b.export(name)
