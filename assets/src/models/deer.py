# The deer (a stag): long thin legs, branched antlers, ears that turn, a white tail patch; a
# bounding run. The shoulder about 1.2 m up.
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
import biped

MAIN = (0.74, 0.46, 0.24)
DARK = (0.45, 0.27, 0.14)
BELLY = (0.93, 0.88, 0.78)
WHITE = (0.97, 0.96, 0.92)
HOOF = (0.16, 0.12, 0.1)
ANTLER = (0.86, 0.8, 0.66)

b.reset()
s = b.Skeleton()
spine = s.chain(None, [((0, 0.82, 1.08), 0.035), ((0, 0.7, 1.16), 0.1), ((0, 0.55, 1.16), 0.2), ((0, 0.1, 1.15), 0.24),
                       ((0, -0.35, 1.18), (0.22, 0.26)), ((0, -0.55, 1.22), 0.2), ((0, -0.7, 1.42), 0.12),
                       ((0, -0.8, 1.62), 0.09), ((0, -0.86, 1.74), 0.095)], steps=2)
tail_tip, rump, chest, skull = spine[0], spine[4], spine[10], spine[-1]
snout = s.chain(skull, [((0, -1.02, 1.7), 0.075), ((0, -1.15, 1.64), 0.045)], steps=1)
for side in (1, -1):
    x = 0.13 * side
    s.chain(chest, [((x, -0.45, 1.0), 0.09), ((x, -0.45, 0.62), 0.045), ((x, -0.46, 0.14), 0.03),
                    ((x, -0.5, 0.02), 0.035)], steps=1)
    s.chain(rump, [((x, 0.45, 1.02), 0.13), ((x, 0.58, 0.55), 0.045), ((x, 0.5, 0.14), 0.03),
                   ((x, 0.47, 0.02), 0.035)], steps=1)
    s.chain(skull, [((0.07 * side, -0.83, 1.81), 0.03), ((0.15 * side, -0.8, 1.87), (0.05, 0.018)),
                    ((0.22 * side, -0.78, 1.9), 0.012)], steps=1)
body = b.skin_body("deer_body", s, subdiv=1)


def colour(p, n):
    c = b.mix(MAIN, DARK, b.smooth(0.2, 0.9, n.z) * 0.6)
    c = b.mix(c, BELLY, b.smooth(0.0, -0.7, n.z) * b.smooth(0.6, 0.95, p.z))
    c = b.mix(c, WHITE, b.smooth(0.62, 0.72, p.y) * b.smooth(0.7, 0.95, p.z))  # rump patch and tail
    c = b.mix(c, WHITE, b.smooth(-0.7, -0.85, p.y) * b.smooth(0.0, -0.6, n.y + n.z) * b.smooth(1.3, 1.5, p.z))
    c = b.mix(c, HOOF, b.smooth(0.1, 0.05, p.z))
    c = b.mix(c, HOOF, b.smooth(-1.1, -1.17, p.y))  # nose
    return c


b.paint(body, colour)

# Antlers: a beam back and up with three tines each side, thin solid pieces on the head bone.
pieces = [(body, None)]
for side in (1, -1):
    a = b.Skeleton()
    base = a.add((0.05 * side, -0.86, 1.8), 0.022)
    beam = a.chain(base, [((0.16 * side, -0.82, 1.95), 0.02), ((0.24 * side, -0.76, 2.12), 0.017),
                          ((0.26 * side, -0.7, 2.3), 0.012)], steps=1)
    a.chain(beam[0], [((0.14 * side, -0.96, 2.02), 0.01)])
    a.chain(beam[1], [((0.3 * side, -0.9, 2.22), 0.009)])
    a.chain(beam[2], [((0.34 * side, -0.78, 2.36), 0.008)])
    antler = b.skin_body("antler", a, subdiv=0)
    b.paint(antler, ANTLER)
    pieces.append((antler, "head"))
    eye = b.sphere("eye", 0.022, at=(0.07 * side, -0.95, 1.76))
    b.paint(eye, HOOF)
    pieces.append((eye, "head"))

mesh, forced = biped.assemble("deer", pieces)
b.triangulate(mesh)
for p in mesh.data.polygons:
    p.use_smooth = True
b.material(mesh, "deer_skin")

bones = [("root", (0, 0, 0), (0, -0.5, 0), None),
         ("torso", (0, 0.5, 1.16), (0, -0.5, 1.2), "root"),
         ("neck", (0, -0.55, 1.25), (0, -0.82, 1.66), "torso"),
         ("head", (0, -0.86, 1.74), (0, -1.15, 1.64), "neck"),
         ("tail_1", (0, 0.68, 1.16), (0, 0.84, 1.06), "torso")]
for side, x in (("l", 0.13), ("r", -0.13)):
    bones += [("leg_f%s_upper" % side, (x, -0.45, 1.05), (x, -0.45, 0.62), "torso"),
              ("leg_f%s_lower" % side, (x, -0.45, 0.62), (x, -0.5, 0.02), "leg_f%s_upper" % side),
              ("leg_b%s_upper" % side, (x, 0.45, 1.05), (x, 0.58, 0.55), "torso"),
              ("leg_b%s_lower" % side, (x, 0.58, 0.55), (x, 0.47, 0.02), "leg_b%s_upper" % side),
              ("ear_%s" % side, (x * 0.55, -0.83, 1.81), (x * 1.7, -0.78, 1.9), "head")]
arm = b.armature("deer_rig", bones)
b.weigh(mesh, arm, reach={"torso": 2.0, "neck": 1.2, "head": 1.1, "ear_l": 0.5, "ear_r": 0.5, "tail_1": 0.6})
for i, bone in forced.items():
    for g in list(mesh.data.vertices[i].groups):
        mesh.vertex_groups[g.group].remove([i])
    mesh.vertex_groups[bone].add([i], 1.0, 'REPLACE')

ease = biped.ease
R = lambda x=0, y=0, z=0: ((x, y, z), (0, 0, 0))


def legs(t, swing, knee, pairs):
    """pairs: phase of each leg (fl, fr, bl, br)."""
    out = {}
    for name, ph in zip(("fl", "fr", "bl", "br"), pairs):
        s_ = math.sin(2 * math.pi * (t + ph))
        lift = max(0.0, math.cos(2 * math.pi * (t + ph)))
        front = name[0] == "f"
        out["leg_%s_upper" % name] = R(-swing * s_)
        out["leg_%s_lower" % name] = R((-knee if front else knee) * lift)
    return out


def idle(t):
    graze = ease((t - 0.2) / 0.15) * (1 - ease((t - 0.6) / 0.15))
    ear = math.sin(2 * math.pi * t * 3)
    return {"neck": R(55 * graze, 0, 10 * math.sin(2 * math.pi * t) * (1 - graze)), "head": R(20 * graze),
            "ear_l": R(0, 0, 25 * max(0, ear)), "ear_r": R(0, 0, -25 * max(0, -ear)),
            "tail_1": R(-15 * max(0, math.sin(2 * math.pi * t * 4))),
            "torso": ((math.sin(4 * math.pi * t) * 0.8, 0, 0), (0, 0, 0))}


def walk(t):
    out = legs(t, 18, 30, (0.0, 0.5, 0.5 + 0.25, 0.25))
    out["torso"] = ((0, 0, math.sin(2 * math.pi * t) * 2), (0, 0, -0.02 * math.cos(4 * math.pi * t)))
    out["neck"] = R(5 + 4 * math.cos(4 * math.pi * t))
    return out


def run(t):
    # bounding: the front legs together, then the back legs together
    out = legs(t, 38, 55, (0.0, 0.06, 0.5, 0.56))
    out["torso"] = ((10 * math.sin(2 * math.pi * t), 0, 0), (0, 0, 0.12 * max(0, math.sin(2 * math.pi * (t + 0.25)))))
    out["neck"] = R(-8 - 8 * math.sin(2 * math.pi * t))
    out["tail_1"] = R(-40)
    out["ear_l"] = R(25)
    out["ear_r"] = R(25)
    return out


def shoot(t):
    # a butt with the antlers
    k = ease(t / 0.35) * (1 - ease((t - 0.55) / 0.45))
    return {"neck": R(40 * k), "head": R(25 * k), "torso": ((6 * k, 0, 0), (0, -0.25 * k, 0)),
            "leg_bl_upper": R(15 * k), "leg_br_upper": R(15 * k)}


def hit(t):
    k = ease(t / 0.15) * (1 - ease((t - 0.25) / 0.75))
    return {"torso": ((-8 * k, 0, 6 * k), (0, 0.08 * k, 0)), "neck": R(-20 * k, 10 * k), "head": R(-10 * k),
            "ear_l": R(30 * k), "ear_r": R(30 * k), "leg_fl_upper": R(-15 * k), "leg_fr_upper": R(-10 * k)}


def die(t):
    fall = ease(t / 0.7)
    sag = ease((t - 0.4) / 0.6)
    return {"root": ((0, 88 * fall, 0), (0, 0, 0.25 * fall)), "neck": R(-20 * sag, 0, 20 * sag), "head": R(10 * sag),
            "leg_fl_upper": R(-25 * sag), "leg_fr_upper": R(-10 * sag), "leg_bl_upper": R(20 * sag),
            "leg_br_upper": R(30 * sag), "leg_fl_lower": R(-30 * sag), "leg_bl_lower": R(25 * sag),
            "ear_l": R(40 * sag), "ear_r": R(40 * sag)}


b.clip(arm, "idle", 4.0, idle, samples=24)
b.clip(arm, "walk", 1.1, walk, samples=16)
b.clip(arm, "run", 0.6, run, samples=16)
b.clip(arm, "shoot", 0.9, shoot, samples=12)
b.clip(arm, "hit", 0.5, hit, samples=10)
b.clip(arm, "die", 1.4, die, samples=16)
b.export("deer")
