# Weapons in hand: the weapon with the player's forearms and gloved hands, one skinned mesh whose
# parts each follow one bone, an empty node `muzzle`, and the clips fire, reload, switch_in and
# throw (grenade) or swing (knife). Frame of the file (glTF's): +Z the muzzle's way, +Y up, -X the
# view's right, the origin at the right hand's grip, life size (the game holds it smaller). The
# parts below are placed with x to the right; g() turns that into Blender's frame (-Y forward,
# +Z up, -X right).
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

import build as b

DARK = (0.17, 0.18, 0.19)
BLACK = (0.08, 0.08, 0.09)
STEEL = (0.6, 0.62, 0.66)
WOOD = (0.5, 0.3, 0.14)
OLIVE = (0.33, 0.38, 0.2)
RED = (0.75, 0.15, 0.1)
GLOVE = (0.2, 0.16, 0.12)
SLEEVE = (0.3, 0.33, 0.24)
CUFF = (0.22, 0.24, 0.17)
SKIN = (0.85, 0.62, 0.48)


def g(x, y, z):
    """A point given as x right, y up, z forward, in Blender's frame."""
    return (-x, -z, y)


class Weapon:
    def __init__(self, name):
        self.name = name
        self.parts = []  # (object, bone)
        self.bones = [("root", (0, 0, 0), (0, -0.1, 0), None), ("weapon", (0, 0, 0), (0, -0.2, 0), "root")]

    def bone(self, name, head, tail, parent="weapon"):
        self.bones.append((name, g(*head), g(*tail), parent))

    def add(self, ob, colour, bone="weapon", edges=None):
        split_and_paint(ob, colour, edges)
        self.parts.append((ob, bone))
        return ob

    # Parts in the file's frame; sizes (x, y, z) = (width, height, length).
    def box(self, at, size, colour, bone="weapon", rot=(0, 0, 0), bevel=0.004, edges="light"):
        ob = b.box("box", (size[0], size[2], size[1]), at=g(*at), rot=(rot[0], rot[2], -rot[1]), bevel=bevel)
        return self.add(ob, colour, bone, edges)

    def rod(self, at, radius, length, colour, bone="weapon", segments=12, radius2=None, rot=(0, 0, 0)):
        """A cylinder along the file's z."""
        ob = b.cylinder("rod", radius, length, at=g(*at), rot=(90 + rot[0], rot[2], -rot[1]), segments=segments,
                        radius2=radius2)
        return self.add(ob, colour, bone, "light")

    def ball(self, at, radius, colour, bone="weapon", scale=(1, 1, 1), subdiv=2):
        ob = b.sphere("ball", radius, at=g(*at), scale=(scale[0], scale[2], scale[1]), subdiv=subdiv)
        return self.add(ob, colour, bone, None)

    def hand(self, at, side, bone, grip_axis="y", size=1.0, open_=False):
        """A gloved fist closed round a grip along the file's y (a pistol grip) or z (a fore-end)."""
        x0, y0, z0 = at
        s = size
        palm = self.box((x0 + 0.022 * side * s, y0, z0 - 0.005), (0.03 * s, 0.085 * s, 0.07 * s), GLOVE, bone,
                        bevel=0.008, edges="soft")
        for k in range(4):
            if grip_axis == "y":
                fy = y0 + (0.03 - 0.02 * k) * s
                self.box((x0 - 0.004 * side, fy, z0 + 0.03 * s), (0.06 * s, 0.018 * s, 0.026 * s), GLOVE, bone,
                         bevel=0.006, edges="soft")
            else:
                fz = z0 + (0.03 - 0.02 * k) * s
                self.box((x0, y0 - 0.028 * s, fz), (0.06 * s, 0.024 * s, 0.018 * s), GLOVE, bone, bevel=0.006,
                         edges="soft")
        self.box((x0 - 0.02 * side * s, y0 + 0.04 * s, z0 + 0.005), (0.022 * s, 0.022 * s, 0.05 * s), GLOVE, bone,
                 bevel=0.006, edges="soft")  # thumb
        return palm

    def forearm(self, wrist, elbow, bone, radius=0.036):
        w, e = Vector(g(*wrist)), Vector(g(*elbow))
        d = e - w
        mid = (w + e) / 2
        ob = b.cylinder("arm", radius, d.length, segments=12, radius2=radius * 1.35)
        ob.rotation_mode = 'QUATERNION'
        ob.rotation_quaternion = d.to_track_quat('Z', 'Y')
        ob.location = mid
        self.add(ob, SLEEVE, bone, "soft")
        cuff = b.cylinder("cuff", radius * 1.08, 0.03, segments=12)
        cuff.rotation_mode = 'QUATERNION'
        cuff.rotation_quaternion = d.to_track_quat('Z', 'Y')
        cuff.location = w + d.normalized() * 0.02
        self.add(cuff, CUFF, bone, "soft")

    def right_arm(self, grip=(0.0, -0.05, -0.02), grip_axis="y"):
        """The right hand on the grip, its forearm reaching back and down out of the view."""
        self.bone("arm_r", (0.04, grip[1] - 0.02, grip[2] - 0.06), (0.12, grip[1] - 0.16, grip[2] - 0.38))
        self.hand(grip, 1, "arm_r", grip_axis)
        self.forearm((0.03, grip[1] - 0.03, grip[2] - 0.06), (0.13, grip[1] - 0.2, grip[2] - 0.4), "arm_r")

    def left_arm(self, grip, grip_axis="z"):
        """The left hand under the fore-end, its forearm reaching back and down to the left."""
        self.bone("arm_l", (grip[0] - 0.03, grip[1] - 0.03, grip[2] - 0.04), (grip[0] - 0.2, grip[1] - 0.2, grip[2] - 0.35))
        self.hand(grip, -1, "arm_l", grip_axis)
        self.forearm((grip[0] - 0.035, grip[1] - 0.035, grip[2] - 0.05), (grip[0] - 0.22, grip[1] - 0.22, grip[2] - 0.38),
                     "arm_l")

    def build(self, muzzle, clips):
        mesh_parts = [ob for ob, _ in self.parts]
        owners = []
        for ob, bone in self.parts:
            owners += [bone] * len(ob.data.vertices)
        mesh = b.join(self.name, mesh_parts)
        b.triangulate(mesh)
        b.material(mesh, self.name + "_surface", rough=0.5)
        arm = b.armature(self.name + "_rig", self.bones)
        b.rigid_weights(mesh, arm, owners)
        empty = bpy.data.objects.new("muzzle", None)
        empty.empty_display_size = 0.03
        b.link(empty)
        empty.parent = arm
        empty.parent_type = 'BONE'
        empty.parent_bone = "weapon"
        bpy.context.view_layer.update()
        empty.matrix_world = Matrix.Translation(g(*muzzle))
        for name, seconds, pose in clips:
            b.clip(arm, name, seconds, pose, samples=max(6, int(seconds * 24)))
        # The weapon alone, the arms folded away to nothing at once: how the weapon room shows it
        # (played to its end and held).
        arms = [n for n in ("arm_r", "arm_l") if n in arm.pose.bones]
        b.clip(arm, "display", 0.1, lambda t: {n: ((0, 0, 0), (0, 0, 0), 1.0 - t) for n in arms}, samples=1)
        b.export(self.name)


def split_and_paint(ob, colour, edges):
    """Faces keep their own corners (a faceted look); faces that are not square to the part's
    axes (the bevels) are lighter ("light") or barely ("soft")."""
    bm = bmesh.new()
    bm.from_mesh(ob.data)
    bmesh.ops.split_edges(bm, edges=bm.edges[:])
    bm.to_mesh(ob.data)
    bm.free()
    ob.data.update()
    lift = {"light": 0.35, "soft": 0.08}.get(edges, 0.0)

    def c(p, n):
        if lift == 0.0:
            return colour
        axis = max(abs(n.x), abs(n.y), abs(n.z))
        k = b.smooth(0.97, 0.8, axis) * lift
        return b.mix(colour, (1, 1, 1), k)
    b.paint(ob, c)


# --- shared clips ----------------------------------------------------------------------------

ease = lambda t: max(0.0, min(1.0, t)) ** 2 * (3 - 2 * max(0.0, min(1.0, t)))
R = lambda x=0, y=0, z=0, o=(0, 0, 0): ((x, y, z), o)


def fire_clip(kick=0.04, lift=6.0, extra=None):
    def pose(t):
        k = ease(t / 0.15) * (1 - ease((t - 0.15) / 0.85))
        out = {"weapon": ((-lift * k, 0, 0), (0, kick * k, 0.01 * k))}
        if extra:
            out.update(extra(t, k))
        return out
    return pose


def reload_clip(parts=None):
    """The weapon tips and dips; parts(t) adds the moving parts (a magazine, a shell, a bolt)."""
    def pose(t):
        k = ease(t / 0.2) * (1 - ease((t - 0.8) / 0.2))
        out = {"weapon": ((12 * k, -25 * k, 10 * k), (0, 0.03 * k, -0.06 * k))}
        if parts:
            out.update(parts(t))
        return out
    return pose


def switch_in_clip():
    def pose(t):
        k = 1 - ease(t)
        return {"weapon": ((55 * k, 0, -10 * k), (0.04 * k, 0.05 * k, -0.3 * k))}
    return pose


def standard(kick=0.04, lift=6.0, fire_extra=None, reload_parts=None, reload_time=1.4):
    return [("fire", 0.25, fire_clip(kick, lift, fire_extra)),
            ("reload", reload_time, reload_clip(reload_parts)),
            ("switch_in", 0.45, switch_in_clip())]


def drop_and_return(bone, down=0.18, start=0.25, back=0.7):
    """A magazine out, down and back in, the left hand following."""
    def parts(t):
        out_k = ease((t - start) / 0.12) * (1 - ease((t - back) / 0.12))
        return {bone: R(10 * out_k, 0, 0, (0, 0, -down * out_k)),
                "arm_l": R(25 * out_k, 0, 0, (0, 0.02 * out_k, -0.12 * out_k))}
    return parts
