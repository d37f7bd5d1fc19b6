# Shared building blocks of the model scripts: skin-modifier bodies over a skeleton of vertices,
# simple solid parts, vertex colours, armatures weighted by bone distance, keyframed clips on NLA
# tracks, and the glTF export. Blender space: Z up, a creature faces -Y (the file's +Z), its left
# side is +X.
import json
import math
import os
import random
import struct

import bmesh
import bpy
from mathutils import Matrix, Quaternion, Vector, Euler

MODELS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "models"))
FPS = 24


def reset(seed=1):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = FPS
    random.seed(seed)


def link(ob):
    bpy.context.scene.collection.objects.link(ob)
    return ob


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------------------------
# Bodies from a skin modifier


class Skeleton:
    """Vertices and edges for the skin modifier; each vertex has a radius (x, y)."""

    def __init__(self):
        self.co = []
        self.radius = []
        self.edges = []

    def add(self, p, r, parent=None):
        self.co.append(Vector(p))
        self.radius.append((r, r) if isinstance(r, (int, float)) else tuple(r))
        i = len(self.co) - 1
        if parent is not None:
            self.edges.append((parent, i))
        return i

    def chain(self, parent, keys, steps=1):
        """Adds the points of keys [(p, r), ...] after vertex parent, each gap cut into steps
        pieces (smooth through the keys); returns the indices of the new vertices."""
        pts = [(self.co[parent], self.radius[parent])] if parent is not None else []
        pts += [(Vector(p), (r, r) if isinstance(r, (int, float)) else tuple(r)) for p, r in keys]
        out = []
        last = parent
        start = 1 if parent is not None else 0
        if parent is None:
            last = self.add(pts[0][0], pts[0][1])
            out.append(last)
            start = 1
        for k in range(start, len(pts)):
            p0 = pts[max(k - 2, 0)][0]
            p1, r1 = pts[k - 1]
            p2, r2 = pts[k]
            p3 = pts[min(k + 1, len(pts) - 1)][0]
            for s in range(1, steps + 1):
                t = s / steps
                p = catmull(p0, p1, p2, p3, t)
                r = (r1[0] + (r2[0] - r1[0]) * t, r1[1] + (r2[1] - r1[1]) * t)
                last = self.add(p, r, last)
                out.append(last)
        return out


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3)


def evaluated_copy(ob, name):
    dg = bpy.context.evaluated_depsgraph_get()
    me = bpy.data.meshes.new_from_object(ob.evaluated_get(dg))
    out = link(bpy.data.objects.new(name, me))
    bpy.data.objects.remove(ob)
    return out


def skin_body(name, skel, subdiv=1, root=0):
    me = bpy.data.meshes.new(name + "_skel")
    me.from_pydata([tuple(c) for c in skel.co], skel.edges, [])
    ob = link(bpy.data.objects.new(name + "_skel", me))
    skin = ob.modifiers.new("skin", 'SKIN')
    skin.branch_smoothing = 0.4
    skin.use_smooth_shade = True
    for i, r in enumerate(skel.radius):
        d = me.skin_vertices[0].data[i]
        d.radius = r
        d.use_root = (i == root)
    if subdiv:
        sub = ob.modifiers.new("sub", 'SUBSURF')
        sub.levels = subdiv
        sub.render_levels = subdiv
    body = evaluated_copy(ob, name)
    for p in body.data.polygons:
        p.use_smooth = True
    return body


def triangles(ob):
    return sum(len(p.vertices) - 2 for p in ob.data.polygons)


def decimate_to(ob, target):
    n = triangles(ob)
    if n <= target:
        return ob
    m = ob.modifiers.new("dec", 'DECIMATE')
    m.ratio = target / n
    name = ob.name
    ob.name = name + "_full"
    return evaluated_copy(ob, name)


def shade_flat(ob):
    for p in ob.data.polygons:
        p.use_smooth = False


def triangulate(ob):
    bm = bmesh.new()
    bm.from_mesh(ob.data)
    bmesh.ops.triangulate(bm, faces=bm.faces[:])
    bm.to_mesh(ob.data)
    bm.free()


# ---------------------------------------------------------------------------------------------
# Solid parts (weapons, props): each made with bmesh, coloured, placed, then joined


def _mesh_object(name, bm):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    return link(bpy.data.objects.new(name, me))


def box(name, size, at=(0, 0, 0), rot=(0, 0, 0), bevel=0.0):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector(size), verts=bm.verts)
    if bevel > 0:
        bmesh.ops.bevel(bm, geom=bm.edges[:] + bm.verts[:], offset=bevel, segments=1, affect='EDGES')
    ob = _mesh_object(name, bm)
    place(ob, at, rot)
    return ob


def cylinder(name, radius, depth, at=(0, 0, 0), rot=(0, 0, 0), segments=10, radius2=None, caps=True):
    """Along local Z, centred."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=caps, cap_tris=False, segments=segments, radius1=radius,
                          radius2=radius if radius2 is None else radius2, depth=depth)
    ob = _mesh_object(name, bm)
    place(ob, at, rot)
    return ob


def sphere(name, radius, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), subdiv=1, noise=0.0, seed=None):
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=subdiv, radius=radius)
    if noise:
        rnd = random.Random(seed)
        for v in bm.verts:
            v.co *= 1.0 + rnd.uniform(-noise, noise)
    bmesh.ops.scale(bm, vec=Vector(scale), verts=bm.verts)
    ob = _mesh_object(name, bm)
    place(ob, at, rot)
    return ob


def uv_sphere(name, radius, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), u=8, v=6):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=u, v_segments=v, radius=radius)
    bmesh.ops.scale(bm, vec=Vector(scale), verts=bm.verts)
    ob = _mesh_object(name, bm)
    place(ob, at, rot)
    return ob


def polygon_mesh(name, verts, faces, at=(0, 0, 0), rot=(0, 0, 0)):
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], [], faces)
    ob = link(bpy.data.objects.new(name, me))
    place(ob, at, rot)
    return ob


def place(ob, at, rot):
    ob.location = Vector(at)
    ob.rotation_euler = Euler([math.radians(a) for a in rot], 'XYZ')


def bake(ob):
    """Applies the object's transform to its vertices."""
    ob.data.transform(ob.matrix_basis)
    ob.matrix_basis = Matrix.Identity(4)
    return ob


def join(name, parts):
    verts, faces, colours, smooth_flags = [], [], [], []
    for p in parts:
        bake(p)
        col = p.data.color_attributes.get("Col")
        base = len(verts)
        for v in p.data.vertices:
            verts.append(tuple(v.co))
            colours.append(tuple(col.data[v.index].color) if col else (1, 1, 1, 1))
        for f in p.data.polygons:
            faces.append([base + i for i in f.vertices])
            smooth_flags.append(f.use_smooth)
        bpy.data.objects.remove(p)
    me = bpy.data.meshes.new(name)
    me.from_pydata(verts, [], faces)
    for f, s in zip(me.polygons, smooth_flags):
        f.use_smooth = s
    ob = link(bpy.data.objects.new(name, me))
    col = me.color_attributes.new("Col", 'FLOAT_COLOR', 'POINT')
    for i, c in enumerate(colours):
        col.data[i].color = c
    me.color_attributes.render_color_index = 0
    me.color_attributes.active_color_index = 0
    return ob


# ---------------------------------------------------------------------------------------------
# Vertex colours (display values, as the game's materials give theirs)


def paint(ob, colour):
    """colour: an (r, g, b) or a function (position, normal) -> (r, g, b)."""
    me = ob.data
    col = me.color_attributes.get("Col") or me.color_attributes.new("Col", 'FLOAT_COLOR', 'POINT')
    for v in me.vertices:
        c = colour(v.co, v.normal) if callable(colour) else colour
        col.data[v.index].color = (c[0], c[1], c[2], 1.0)
    me.color_attributes.render_color_index = me.color_attributes.find("Col")
    me.color_attributes.active_color_index = me.color_attributes.find("Col")
    return ob


def painted(ob, colour):
    return paint(ob, colour)


def material(ob, name="Surface", metal=0.0, rough=0.8, emission=None):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes.get("Principled BSDF")
    attr = mat.node_tree.nodes.new("ShaderNodeVertexColor")
    attr.layer_name = "Col"
    mat.node_tree.links.new(attr.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Metallic"].default_value = metal
    bsdf.inputs["Roughness"].default_value = rough
    if emission:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
    ob.data.materials.clear()
    ob.data.materials.append(mat)
    return mat


# ---------------------------------------------------------------------------------------------
# Armatures, weights, clips


def armature(name, bones):
    """bones: [(name, head, tail, parent or None)] in Blender space."""
    arm = bpy.data.armatures.new(name)
    ob = link(bpy.data.objects.new(name, arm))
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode='EDIT')
    for n, h, t, p in bones:
        eb = arm.edit_bones.new(n)
        eb.head = Vector(h)
        eb.tail = Vector(t)
        eb.roll = 0.0
        if p:
            eb.parent = arm.edit_bones[p]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode='OBJECT')
    for pb in ob.pose.bones:
        pb.rotation_mode = 'QUATERNION'
    return ob


def _segment_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-9)))
    return (p - (a + ab * t)).length


def weigh(body, arm_ob, skip=("root",), rigid=None, power=5.0, keep=3, reach=None):
    """Weights every vertex by its distance to the bones (the nearest few, normalised, at most
    four). rigid(position) may name one bone that takes a vertex wholly; reach[bone] scales how far
    a bone's pull goes (a thick torso reaches further than a thin arm)."""
    bones = [b for b in arm_ob.data.bones if b.name not in skip and b.use_deform]
    groups = {b.name: body.vertex_groups.new(name=b.name) for b in bones}
    reach = reach or {}
    for v in body.data.vertices:
        p = v.co
        forced = rigid(p) if rigid else None
        if forced:
            groups[forced].add([v.index], 1.0, 'REPLACE')
            continue
        scored = []
        for b in bones:
            d = _segment_distance(p, b.head_local, b.tail_local) / reach.get(b.name, 1.0)
            scored.append((d, b.name))
        scored.sort()
        best = scored[:keep]
        d0 = best[0][0]
        ws = [(1.0 / (max(d, 1e-4) / max(d0, 1e-4)) ** power, n) for d, n in best]
        total = sum(w for w, _ in ws)
        for w, n in ws:
            if w / total > 0.02:
                groups[n].add([v.index], w / total, 'REPLACE')
    limit_and_normalise(body)
    body.parent = arm_ob
    mod = body.modifiers.new("armature", 'ARMATURE')
    mod.object = arm_ob


def rigid_weights(body, arm_ob, bone_of_vertex):
    """Each vertex wholly on one bone (weapons: parts that move as one)."""
    groups = {}
    for v in body.data.vertices:
        n = bone_of_vertex[v.index]
        if n not in groups:
            groups[n] = body.vertex_groups.new(name=n)
        groups[n].add([v.index], 1.0, 'REPLACE')
    body.parent = arm_ob
    mod = body.modifiers.new("armature", 'ARMATURE')
    mod.object = arm_ob


def limit_and_normalise(body):
    me = body.data
    for v in me.vertices:
        gs = sorted(v.groups, key=lambda g: -g.weight)
        for g in gs[4:]:
            body.vertex_groups[g.group].remove([v.index])
        gs = gs[:4]
        total = sum(g.weight for g in gs)
        if total > 0:
            for g in gs:
                body.vertex_groups[g.group].add([v.index], g.weight / total, 'REPLACE')


def _rot(deg):
    return Euler([math.radians(a) for a in deg], 'XYZ').to_matrix()


def clip(arm_ob, name, seconds, pose, samples=None, loop=True):
    """pose(t) with t running 0..1 gives {bone: (rotation degrees about Blender's axes (x, y, z),
    offset in metres[, scale])}; bones left out rest. Rotations turn a bone and its children about its own
    head, the axes those of the rest pose carried by the parent's turn."""
    frames = max(2, int(round(seconds * FPS)))
    n = samples or max(4, min(frames, 24))
    act = bpy.data.actions.new(name)
    arm_ob.animation_data_create()
    arm_ob.animation_data.action = act
    for k in range(n + 1):
        t = k / n
        frame = 1 + t * frames
        want = pose(t)
        for pb in arm_ob.pose.bones:
            entry = want.get(pb.name, ((0, 0, 0), (0, 0, 0)))
            rot, off = entry[0], entry[1]
            m = pb.bone.matrix_local.to_3x3()
            mi = m.inverted()
            pb.rotation_quaternion = (mi @ _rot(rot) @ m).to_quaternion()
            pb.location = mi @ Vector(off)
            pb.keyframe_insert("rotation_quaternion", frame=frame)
            pb.keyframe_insert("location", frame=frame)
            if len(entry) > 2:
                pb.scale = Vector((entry[2],) * 3)
                pb.keyframe_insert("scale", frame=frame)
    for fc in act.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = 'LINEAR'
    track = arm_ob.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 1, act)
    arm_ob.animation_data.action = None
    for pb in arm_ob.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
        pb.scale = Vector((1, 1, 1))
    return act


def wave(t, cycles=1.0, phase=0.0):
    return math.sin(2 * math.pi * (t * cycles + phase))


# ---------------------------------------------------------------------------------------------
# Export


def export(name):
    path = os.path.join(MODELS, name + ".glb")
    os.makedirs(MODELS, exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format='GLB', export_texcoords=False, export_normals=True,
                              export_tangents=False, export_materials='EXPORT', export_colors=True,
                              export_cameras=False, export_lights=False, export_extras=False, export_yup=True,
                              export_apply=False, export_animations=True, export_frame_range=False,
                              export_force_sampling=False, export_nla_strips=True, export_def_bones=False,
                              export_optimize_animation_size=True, export_skins=True,
                              export_all_influences=False, export_morph=False, export_current_frame=False)
    compact(path)
    tris = sum(triangles(o) for o in bpy.context.scene.objects if o.type == 'MESH')
    bones = sum(len(o.data.bones) for o in bpy.context.scene.objects if o.type == 'ARMATURE')
    clips = sorted(a.name for a in bpy.data.actions)
    size = os.path.getsize(path) / 1024.0
    print("model: %s %d triangles, %d bones, clips %s, %.0f KB" % (name, tris, bones, ",".join(clips) or "-", size))


def compact(path):
    """Rewrites the file's vertex colours and skin weights as normalised bytes instead of floats
    (glTF allows both; the game reads either): a third less vertex data."""
    data = open(path, "rb").read()
    json_length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_length])
    bin_start = 20 + json_length + 8
    blob = data[bin_start:bin_start + struct.unpack_from("<I", data, 20 + json_length)[0]]
    targets = set()
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            for name, index in prim["attributes"].items():
                if name == "COLOR_0" or name.startswith("WEIGHTS_"):
                    acc = doc["accessors"][index]
                    if acc["componentType"] == 5126 and acc["type"] == "VEC4" and "byteOffset" not in acc:
                        targets.add(index)
    by_view = {}
    for index in targets:
        by_view.setdefault(doc["accessors"][index]["bufferView"], []).append(index)
    # a view shared with another accessor stays as it is
    for view, users in list(by_view.items()):
        if sum(1 for a in doc["accessors"] if a.get("bufferView") == view) != len(users) or len(users) != 1:
            del by_view[view]
    out = bytearray()
    for v, view in enumerate(doc["bufferViews"]):
        start = view.get("byteOffset", 0)
        chunk = blob[start:start + view["byteLength"]]
        if v in by_view:
            acc = doc["accessors"][by_view[v][0]]
            weights = _is_weights(doc, by_view[v][0])
            values = struct.unpack("<%df" % (acc["count"] * 4), chunk[:acc["count"] * 16])
            packed = bytearray()
            for i in range(acc["count"]):
                q = [max(0, min(255, int(round(x * 255)))) for x in values[4 * i:4 * i + 4]]
                if weights:  # the four still add up to one
                    q[q.index(max(q))] += 255 - sum(q)
                packed += bytes(q)
            chunk = bytes(packed)
            acc["componentType"] = 5121
            acc["normalized"] = True
            acc.pop("min", None)
            acc.pop("max", None)
            view.pop("byteStride", None)
        while len(out) % 4:
            out.append(0)
        view["byteOffset"] = len(out)
        view["byteLength"] = len(chunk)
        out += chunk
    while len(out) % 4:
        out.append(0)
    doc["buffers"][0]["byteLength"] = len(out)
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    total = 12 + 8 + len(text) + 8 + len(out)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON") + text)
        f.write(struct.pack("<I4s", len(out), b"BIN\0") + bytes(out))


def _is_weights(doc, accessor):
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            for name, index in prim["attributes"].items():
                if index == accessor:
                    return name.startswith("WEIGHTS_")
    return False
