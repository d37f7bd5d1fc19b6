# Pictures of a model for looking at it: side, front, three-quarter and black silhouettes, and one
# picture of each clip at a few moments. Not part of the game; the pictures are not committed.
# Usage: xvfb-run -a blender -b --factory-startup --python assets/src/models/lib/preview.py -- \
#          assets/models/raptor.glb /tmp/raptor [SIZE]
# then e.g. montage /tmp/raptor/*.png -geometry +2+2 /tmp/raptor.png
import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

# Debian's Blender importer still asks numpy for its removed alias.
if not hasattr(numpy, "bool") or numpy.bool is not bool:
    numpy.bool = bool

args = sys.argv[sys.argv.index("--") + 1:]
path, out = args[0], args[1]
size = int(args[2]) if len(args) > 2 else 360
os.makedirs(out, exist_ok=True)

bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=path)
scene = bpy.context.scene
scene.render.engine = 'BLENDER_WORKBENCH'
scene.render.resolution_x = size
scene.render.resolution_y = size
scene.display_settings.display_device = 'sRGB'
scene.view_settings.view_transform = 'Standard'
shading = scene.display.shading
shading.light = 'STUDIO'
shading.color_type = 'VERTEX'
shading.show_cavity = False
scene.world = bpy.data.worlds.new("w")
scene.render.film_transparent = False
scene.world.color = (0.55, 0.65, 0.5)

meshes = [o for o in scene.objects if o.type == 'MESH']
arms = [o for o in scene.objects if o.type == 'ARMATURE']
for arm in arms:  # the views show the rest pose, not the clip the importer left on
    if arm.animation_data:
        arm.animation_data.action = None
        for track in arm.animation_data.nla_tracks:
            track.mute = True
    for pb in arm.pose.bones:
        pb.location = (0, 0, 0)
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.scale = (1, 1, 1)


def bounds():
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    dg = bpy.context.evaluated_depsgraph_get()
    for o in meshes:
        ev = o.evaluated_get(dg)
        me = ev.to_mesh()
        for v in me.vertices:
            w = ev.matrix_world @ v.co
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
        ev.to_mesh_clear()
    return lo, hi


cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
scene.collection.objects.link(cam)
scene.camera = cam
cam.data.type = 'ORTHO'


def shoot(name, direction, silhouette=False):
    lo, hi = bounds()
    centre = (lo + hi) / 2
    extent = (hi - lo).length
    d = Vector(direction).normalized()
    cam.location = centre + d * extent * 2
    cam.rotation_euler = (-d).to_track_quat('-Z', 'Y').to_euler()
    cam.data.ortho_scale = extent * 1.05
    cam.data.clip_end = extent * 5
    if silhouette:
        shading.light = 'FLAT'
        shading.color_type = 'SINGLE'
        shading.single_color = (0, 0, 0)
        scene.world.color = (1, 1, 1)
    scene.render.filepath = os.path.join(out, name + ".png")
    bpy.ops.render.render(write_still=True)
    shading.light = 'STUDIO'
    shading.color_type = 'VERTEX'
    scene.world.color = (0.55, 0.65, 0.5)


# glTF +Z (the creature's front) arrives as Blender -Y.
views = {"side": (1, 0, 0.08), "front": (0, -1, 0.1), "three_quarter": (0.8, -0.9, 0.45), "back": (-0.7, 1, 0.5)}
for n, d in views.items():
    shoot("a_" + n, d)
shading.light = 'FLAT'
shoot("a_z_flat_colours", views["three_quarter"])
shading.light = 'STUDIO'
shoot("b_silhouette_side", views["side"], True)
shoot("b_silhouette_front", views["front"], True)

for arm in arms:
    if not arm.animation_data:
        continue
    for track in arm.animation_data.nla_tracks:
        track.mute = True
    actions = list(bpy.data.actions)
    for act in actions:
        arm.animation_data.action = act
        start, end = act.frame_range
        for k, f in enumerate((start + (end - start) * x for x in (0.25, 0.5, 1.0))):
            scene.frame_set(int(round(f)))
            shoot("c_%s_%d" % (act.name.split("_")[0] if False else act.name, k), views["three_quarter"])
