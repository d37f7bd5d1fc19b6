# The vehicle template's cars: a bevelled body, a glass cabin, lights, bumpers, and four wheel
# nodes wheel_fl, wheel_fr, wheel_rl, wheel_rr, each with its origin on its axle, so the game can
# turn and steer them. Origin on the ground under the middle of the car, the file's +Z forward.
import math

import bmesh
import bpy
from mathutils import Vector

import build as b

GLASS = (0.16, 0.22, 0.3)
TYRE = (0.08, 0.08, 0.09)
HUB = (0.62, 0.63, 0.66)
LAMP = (1.0, 0.95, 0.75)
TAIL = (0.85, 0.08, 0.06)
TRIM = (0.12, 0.12, 0.13)


def g(x, y, z):
    return (x, -z, y)


def painted_box(size, at, colour, bevel=0.06):
    """size (width, height, length) and at in the file's frame."""
    ob = b.box("part", (size[0], size[2], size[1]), at=g(*at), bevel=bevel)
    return b.paint(ob, colour)


def cabin(width, length, height, at, colour, taper=0.75):
    """A glass house: a box whose top is narrower and shorter, with the pillars in the body colour."""
    ob = b.box("cabin", (width, length, height), at=g(*at), bevel=0.0)
    for v in ob.data.vertices:
        if v.co.z > 0:
            v.co.x *= 0.88
            v.co.y = v.co.y * taper + length * 0.06
    bm = bmesh.new()
    bm.from_mesh(ob.data)
    bmesh.ops.split_edges(bm, edges=bm.edges[:])
    bm.to_mesh(ob.data)
    bm.free()
    ob.data.update()
    def c(p, n):
        return colour if n.z > 0.7 else GLASS
    b.paint(ob, c)
    return ob


def wheel(name, radius, width, at):
    tyre = b.cylinder("tyre", radius, width, rot=(0, 90, 0), segments=14)
    b.paint(tyre, lambda p, n: HUB if abs(n.x) > 0.9 and (p.y * p.y + p.z * p.z) < (radius * 0.55) ** 2 else TYRE)
    hub = b.cylinder("hub", radius * 0.5, width * 1.04, rot=(0, 90, 0), segments=8)
    b.paint(hub, HUB)
    ob = b.join(name, [tyre, hub])
    b.triangulate(ob)
    ob.location = g(*at)
    return ob


def car(name, colour, size, kind="car", wheel_radius=0.4, ride=0.45):
    """size: (width, height, length) of the body as the game's collider has it; the wheels where
    the game mounts its wheel colliders (a quarter of the width in from the sides less 0.1 m, 35 %
    of the length fore and aft), as large as they are."""
    w, h, l = size
    parts = []
    low = h * 0.55
    parts.append(painted_box((w, low, l), (0, ride + low / 2, 0), colour))
    roof = ride + low
    if kind == "van":
        parts.append(cabin(w * 0.96, l * 0.8, h - low + 0.4, (0, roof + (h - low + 0.4) / 2, -l * 0.06), colour, 0.95))
    elif kind == "truck":
        parts.append(cabin(w * 0.9, l * 0.38, 0.7, (0, roof + 0.35, l * 0.08), colour))
        parts.append(painted_box((w * 0.94, 0.25, l * 0.42), (0, roof + 0.12, -l * 0.27), TRIM, bevel=0.03))
    elif kind == "bus":
        parts.append(cabin(w * 0.98, l * 0.96, h - low, (0, roof + (h - low) / 2, 0), colour, 0.99))
    else:
        ch = 0.55 if kind != "sport" else 0.42
        parts.append(cabin(w * 0.86, l * 0.48, ch, (0, roof + ch / 2, -l * 0.06), colour))
    # bumpers and lights
    parts.append(painted_box((w * 1.02, 0.18, 0.16), (0, ride + 0.12, l / 2), TRIM, bevel=0.03))
    parts.append(painted_box((w * 1.02, 0.18, 0.16), (0, ride + 0.12, -l / 2), TRIM, bevel=0.03))
    for side in (-1, 1):
        parts.append(painted_box((w * 0.2, 0.12, 0.04), (side * w * 0.34, ride + low * 0.7, l / 2 + 0.01), LAMP, 0.01))
        parts.append(painted_box((w * 0.18, 0.1, 0.04), (side * w * 0.36, ride + low * 0.7, -l / 2 - 0.01), TAIL, 0.01))
    # (a service car's light bar and a helicopter's rotor are the game's own, lit and turning)
    if kind == "chopper":
        parts = [b.paint(b.sphere("bubble", 1.0, at=g(0, 1.6, 0.8), scale=(w * 0.5, l * 0.3, 1.0), subdiv=2),
                         lambda p, n: GLASS if n.y < -0.3 and n.z > -0.2 else colour)]
        boom = b.cylinder("boom", 0.28, l * 0.55, at=g(0, 1.8, -l * 0.35), rot=(90, 0, 0), segments=8, radius2=0.12)
        parts.append(b.paint(boom, colour))
        parts.append(painted_box((0.08, 0.9, 0.5), (0, 2.1, -l * 0.62), colour, 0.02))
        for side in (-1, 1):
            parts.append(painted_box((0.1, 0.1, l * 0.6), (side * w * 0.45, 0.12, 0.2), HUB, 0.02))
            parts.append(painted_box((0.08, 0.55, 0.08), (side * w * 0.4, 0.42, 0.6), HUB, 0.0))
            parts.append(painted_box((0.08, 0.55, 0.08), (side * w * 0.4, 0.42, -0.3), HUB, 0.0))
        parts.append(painted_box((0.2, 0.35, 0.2), (0, 2.7, 0.0), TRIM, 0.02))
    body = b.join(name + "_body", parts)
    b.triangulate(body)
    b.material(body, name + "_paint", rough=0.4)
    wx = 0.5 * (w - 0.2)
    wz = 0.35 * l
    wr = wheel_radius if kind != "chopper" else 0.2
    # glTF's frame: the car's right side is -X
    for n, x, z in (("wheel_fl", wx, wz), ("wheel_fr", -wx, wz), ("wheel_rl", wx, -wz), ("wheel_rr", -wx, -wz)):
        wob = wheel(n, wr, 0.3 if kind != "chopper" else 0.12, (x, wr, z))
        b.material(wob, "tyre", rough=0.9)
    b.export(name)
