# Two-legged dinosaurs (the big one, the raptor, the menu's statue) from named skeleton points:
# the body is a skin over the points, the armature follows them, the clips are the same for
# every biped with its own amplitudes and speeds.
import math

import bpy
from mathutils import Vector

import build as b


def mirror(p):
    return (-p[0], p[1], p[2])


def body_skeleton(P):
    """P: name -> (position, radius) with left-side limbs (+X) named *_l."""
    s = b.Skeleton()
    pos = lambda n: P[n][0]
    key = lambda n, side=None: ((mirror(P[n][0]) if side == "r" else P[n][0]), P[n][1])
    ids = {}
    # Spine from the tail tip to the skull, then the snout and the lower jaw from the skull.
    spine = s.chain(None, [key(n) for n in ("tail4", "tail3", "tail2", "tail1", "pelvis", "belly", "chest",
                                            "neck0", "neck1", "skull")], steps=2)
    ids["tail4"] = spine[0]
    names = ("tail4", "tail3", "tail2", "tail1", "pelvis", "belly", "chest", "neck0", "neck1", "skull")
    for k, n in enumerate(names):
        ids[n] = spine[k * 2] if k else spine[0]
    s.chain(ids["skull"], [key("snout"), key("nose")], steps=2)
    s.chain(ids["skull"], [key("jaw0"), key("jaw1"), key("jaw2")], steps=1)
    for side in ("l", "r"):
        leg = s.chain(ids["pelvis"], [key("hip", side), key("knee", side), key("ankle", side), key("ball", side)],
                      steps=2)
        ball = leg[-1]
        for toe in ("toe_m", "toe_i", "toe_o"):
            s.chain(ball, [key(toe, side)], steps=1)
        if "claw" in P:
            s.chain(ball, [key("claw0", side), key("claw", side)], steps=1)
        s.chain(ids["chest"], [key("shoulder", side), key("elbow", side), key("hand", side)], steps=1)
    return s


def bones(P):
    g = lambda n, side=None: Vector(mirror(P[n][0]) if side == "r" else P[n][0])
    out = [("root", (0, 0, 0), (0, -0.6, 0), None),
           ("torso", g("pelvis"), g("chest"), "root"),
           ("neck", g("chest"), g("neck1"), "torso"),
           ("head", g("skull"), g("nose"), "neck"),
           ("jaw", g("jaw0"), g("jaw2"), "head"),
           ("tail_1", g("pelvis"), g("tail2"), "torso"),
           ("tail_2", g("tail2"), g("tail3"), "tail_1"),
           ("tail_3", g("tail3"), g("tail4"), "tail_2")]
    for side in ("l", "r"):
        out += [("leg_%s_upper" % side, g("hip", side), g("knee", side), "torso"),
                ("leg_%s_lower" % side, g("knee", side), g("ankle", side), "leg_%s_upper" % side),
                ("foot_%s" % side, g("ankle", side), g("toe_m", side), "leg_%s_lower" % side),
                ("arm_%s" % side, g("shoulder", side), g("hand", side), "torso")]
    return out


MOUTH = (0.32, 0.07, 0.06)


def _line(P, names, y):
    """Centre height and radius of a chain of points (ordered back to front) at depth y."""
    pts = [(P[n][0][1], P[n][0][2], P[n][1] if isinstance(P[n][1], (int, float)) else P[n][1][1]) for n in names]
    for (y0, z0, r0), (y1, z1, r1) in zip(pts, pts[1:]):
        if y1 <= y <= y0:
            t = (y0 - y) / max(y0 - y1, 1e-6)
            return z0 + (z1 - z0) * t, r0 + (r1 - r0) * t
    return None


def in_mouth(P, p):
    """Between the upper and the lower jaw: the inside of the mouth, seen when it opens."""
    if not (P["nose"][0][1] <= p.y <= P["jaw0"][0][1]):
        return False
    upper, lower = _line(P, ("skull", "snout", "nose"), p.y), _line(P, ("jaw0", "jaw1", "jaw2"), p.y)
    if not upper or not lower:
        return False
    return lower[0] + lower[1] * 0.15 < p.z < upper[0] - upper[1] * 0.2


def skin_colour(P, main, dark, belly, stripe=0.0, stripes=6.0):
    top = P["chest"][0][2] + 0.2
    def colour(p, n):
        if in_mouth(P, p):
            return MOUTH
        c = main
        # pale underside, darker back, a few bands across the back
        c = b.mix(c, belly, b.smooth(0.05, -0.75, n.z) * b.smooth(0.3, 0.9, p.z / top))
        back = b.smooth(0.1, 0.8, n.z)
        band = 0.5 + 0.5 * math.sin(p.y * stripes)
        c = b.mix(c, dark, back * (0.45 + stripe * band))
        return c
    return colour


def teeth(P, count, size, colour):
    parts = []
    def row(a, c, down, bone):
        A, C = Vector(P[a][0]), Vector(P[c][0])
        ra, rc = P[a][1], P[c][1]
        for side in (1, -1):
            for k in range(count):
                t = (k + 0.5) / count
                p = A.lerp(C, t)
                r = ra + (rc - ra) * t
                at = (side * r * 0.62, p.y, p.z + (-r * 0.55 if down else r * 0.55))
                tooth = b.cylinder("tooth", size * (1.0 - 0.4 * t), size * 2.6 * (1.0 - 0.4 * t), at=at,
                                   rot=(0 if down else 180, 0, 0), segments=4, radius2=0.0)
                b.paint(tooth, colour)
                parts.append((tooth, bone))
    row("snout", "nose", True, "head")
    row("jaw1", "jaw2", False, "jaw")
    return parts


def eyes(P, at, size, colour=(0.12, 0.08, 0.02)):
    parts = []
    for side in (1, -1):
        e = b.sphere("eye", size, at=(side * at[0], at[1], at[2]), subdiv=1)
        b.paint(e, colour)
        parts.append((e, "head"))
    return parts


def assemble(name, pieces):
    """pieces: [(object, bone or None)]; returns the joined mesh and the bone forced per vertex."""
    forced = {}
    start = 0
    for ob, bone in pieces:
        n = len(ob.data.vertices)
        if bone:
            for i in range(start, start + n):
                forced[i] = bone
        start += n
    body = b.join(name, [ob for ob, _ in pieces])
    return body, forced


def build(name, P, colour, extra, reach, target):
    skel = body_skeleton(P)
    body = b.skin_body(name + "_body", skel, subdiv=1)
    body = b.decimate_to(body, target - sum(b.triangles(o) for o, _ in extra))
    b.paint(body, colour)
    mesh, forced = assemble(name, [(body, None)] + extra)
    b.triangulate(mesh)
    # triangulating keeps vertices, so the forced indices still hold
    for p in mesh.data.polygons:
        p.use_smooth = True
    b.material(mesh, name + "_skin")
    arm = b.armature(name + "_rig", bones(P))
    b.weigh(mesh, arm, rigid=None, reach=reach)
    for i, bone in forced.items():
        for g in mesh.data.vertices[i].groups:
            mesh.vertex_groups[g.group].remove([i])
    for i, bone in forced.items():
        mesh.vertex_groups[bone].add([i], 1.0, 'REPLACE')
    return mesh, arm


# --- clips -----------------------------------------------------------------------------------


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def legs(t, swing, knee, phase=0.0):
    """A stepping pair: the left leg forward at t = 0.25, the right half a cycle later."""
    out = {}
    for side, ph in (("l", 0.0), ("r", 0.5)):
        s = math.sin(2 * math.pi * (t + ph + phase))
        lift = max(0.0, math.cos(2 * math.pi * (t + ph + phase)))  # bent while the leg swings forward
        out["leg_%s_upper" % side] = ((-swing * s - knee * 0.3 * lift, 0, 0), (0, 0, 0))
        out["leg_%s_lower" % side] = ((knee * lift, 0, 0), (0, 0, 0))
        out["foot_%s" % side] = ((-knee * 0.6 * lift + swing * 0.3 * s, 0, 0), (0, 0, 0))
    return out


def clips(arm, G):
    """G: amplitudes and times: walk/run seconds, swing degrees, bob metres, lie lift metres."""
    def idle(t):
        breathe = math.sin(2 * math.pi * t * 2)
        look = math.sin(2 * math.pi * t)
        return {"torso": ((breathe * 1.0, 0, 0), (0, 0, breathe * 0.015 * G["size"])),
                "neck": ((breathe * -1.5, look * G["look"] * 0.4, 0), (0, 0, 0)),
                "head": ((math.sin(2 * math.pi * t * G["twitch"]) * 4, look * G["look"] * 0.6, 0), (0, 0, 0)),
                "jaw": ((-3 - 3 * max(0, breathe), 0, 0), (0, 0, 0)),
                "tail_1": ((0, 0, look * 4), (0, 0, 0)),
                "tail_2": ((0, 0, look * 5), (0, 0, 0)),
                "tail_3": ((0, 0, look * 6), (0, 0, 0)),
                "arm_l": ((breathe * 4, 0, 0), (0, 0, 0)),
                "arm_r": ((breathe * 4, 0, 0), (0, 0, 0))}

    def gait(lean, swing, knee, bob, tail, head_dip):
        def pose(t):
            out = legs(t, swing, knee)
            step = math.cos(4 * math.pi * t)
            sway = math.sin(2 * math.pi * t)
            out["torso"] = ((lean + step * 1.5, 0, sway * 3), (0, 0, -bob * 0.5 - bob * 0.5 * step))
            out["neck"] = ((head_dip * 0.5 - step * 2, -sway * 3, 0), (0, 0, 0))
            out["head"] = ((head_dip * 0.5 + step * 2, -sway * 2, 0), (0, 0, 0))
            out["jaw"] = ((-4, 0, 0), (0, 0, 0))
            out["tail_1"] = ((-lean * 0.6 + step * 1.5, 0, -sway * tail), (0, 0, 0))
            out["tail_2"] = ((step * 2, 0, -sway * tail * 1.2), (0, 0, 0))
            out["tail_3"] = ((step * 2.5, 0, -sway * tail * 1.4), (0, 0, 0))
            out["arm_l"] = ((sway * 10, 0, 0), (0, 0, 0))
            out["arm_r"] = ((-sway * 10, 0, 0), (0, 0, 0))
            return out
        return pose

    def shoot(t):
        lunge = ease(t / 0.4) * (1 - ease((t - 0.65) / 0.35))
        bite = ease((t - 0.15) / 0.25) * (1 - ease((t - 0.45) / 0.15)) + 0.3 * ease((t - 0.6) / 0.1) * (1 - ease((t - 0.7) / 0.3))
        return {"torso": ((12 * lunge, 0, 0), (0, -G["lunge"] * lunge, -0.05 * G["size"] * lunge)),
                "neck": ((10 * lunge, 0, 0), (0, 0, 0)),
                "head": ((-18 * bite + 6 * lunge, 0, 0), (0, 0, 0)),
                "jaw": ((G["gape"] * bite + 4, 0, 0), (0, 0, 0)),
                "tail_1": ((-10 * lunge, 0, 0), (0, 0, 0)),
                "tail_2": ((-4 * lunge, 0, 0), (0, 0, 0)),
                "leg_l_upper": ((-14 * lunge, 0, 0), (0, 0, 0)),
                "leg_l_lower": ((10 * lunge, 0, 0), (0, 0, 0)),
                "leg_r_upper": ((12 * lunge, 0, 0), (0, 0, 0)),
                "arm_l": ((-30 * lunge, 0, 0), (0, 0, 0)),
                "arm_r": ((-30 * lunge, 0, 0), (0, 0, 0))}

    def hit(t):
        k = ease(t / 0.15) * (1 - ease((t - 0.25) / 0.75))
        return {"torso": ((-9 * k, 0, 8 * k), (0, 0.15 * G["size"] * k, 0)),
                "neck": ((-12 * k, 10 * k, 6 * k), (0, 0, 0)),
                "head": ((-10 * k, 12 * k, 0), (0, 0, 0)),
                "jaw": ((25 * k, 0, 0), (0, 0, 0)),
                "tail_1": ((8 * k, 0, -10 * k), (0, 0, 0)),
                "tail_2": ((4 * k, 0, -8 * k), (0, 0, 0)),
                "leg_l_upper": ((6 * k, 0, 0), (0, 0, 0)),
                "leg_l_lower": ((8 * k, 0, 0), (0, 0, 0)),
                "arm_l": ((-35 * k, 0, 0), (0, 0, 0)),
                "arm_r": ((-35 * k, 0, 0), (0, 0, 0))}

    def die(t):
        fall = ease(t / 0.7)
        sag = ease((t - 0.4) / 0.6)
        return {"root": ((0, 88 * fall, 0), (0, 0, G["lie"] * fall)),
                "torso": ((-5 * fall, 0, 0), (0, 0, 0)),
                "neck": ((-10 * sag, 0, 15 * sag), (0, 0, 0)),
                "head": ((-10 * sag, 0, 10 * sag), (0, 0, 0)),
                "jaw": ((30 * sag, 0, 0), (0, 0, 0)),
                "tail_1": ((0, 0, -8 * sag), (0, 0, 0)),
                "tail_2": ((0, 0, -6 * sag), (0, 0, 0)),
                "leg_l_upper": ((-20 * sag, 0, 0), (0, 0, 0)),
                "leg_l_lower": ((35 * sag, 0, 0), (0, 0, 0)),
                "leg_r_upper": ((15 * sag, 0, 0), (0, 0, 0)),
                "leg_r_lower": ((20 * sag, 0, 0), (0, 0, 0)),
                "arm_l": ((30 * sag, 0, 0), (0, 0, 0)),
                "arm_r": ((40 * sag, 0, 0), (0, 0, 0))}

    b.clip(arm, "idle", G["idle"], idle, samples=24)
    b.clip(arm, "walk", G["walk"], gait(G["lean"] * 0.5, G["swing"], G["knee"], G["bob"], 6, 4), samples=16)
    b.clip(arm, "run", G["run"], gait(G["lean"], G["swing"] * 1.5, G["knee"] * 1.4, G["bob"] * 2, 4, 10), samples=16)
    b.clip(arm, "shoot", G["shoot"], shoot, samples=16)
    b.clip(arm, "hit", 0.5, hit, samples=10)
    b.clip(arm, "die", 1.6, die, samples=16)
