#!/usr/bin/env python3
# Writes the hunting scenes' descriptions, assets/scenes/<scene>.json: run from the repository's top
# folder after changing a number here (or edit the JSON files by hand; the game reads only them).
import json, math
def r1(v): return round(v, 1)
def spots(rot, lead=66):
    # Fifteen prey areas on a loose 5 by 3 grid, visited in a scattered order; each start stands
    # `lead` metres from its prey, all starts facing roughly the same way (rot), so no two meet.
    import random
    rng = random.Random(rot)
    order = [7, 1, 13, 4, 10, 2, 14, 6, 0, 12, 8, 3, 11, 5, 9]
    out = []
    for n in order:
        gx, gz = n % 5, n // 5
        c = (-220 + 110 * gx + rng.uniform(-14, 14), -130 + 130 * gz + rng.uniform(-14, 14))
        a = math.radians(rot + rng.uniform(-20, 20))
        s = (c[0] + lead * math.sin(a), c[1] + lead * math.cos(a))
        out.append({"start":[r1(s[0]),r1(s[1])], "prey":{"centre":[r1(c[0]),r1(c[1])], "radius":22}})
    return out

forest = lambda trees: [
  {"kind":"tree_broadleaf","count":trees,"maxSlope":0.25,"pathClearance":4,"groveScale":70,"groveShare":0.42},
  {"kind":"tree_palm","count":trees//3,"maxSlope":0.2,"pathClearance":3,"waterClearance":0.6,"maxHeight":6},
  {"kind":"bush","count":trees,"maxSlope":0.3,"pathClearance":2,"groveScale":50,"groveShare":0.35},
  {"kind":"fern","count":trees*2,"maxSlope":0.3,"pathClearance":1.5,"groveScale":40,"groveShare":0.4},
  {"kind":"grass_tuft","count":trees*8,"maxSlope":0.35,"pathClearance":1},
  {"kind":"rock_1","count":trees//6,"maxSlope":0.5,"pathClearance":2},
  {"kind":"rock_3","count":trees//20,"maxSlope":0.45,"pathClearance":3},
  {"kind":"log","count":trees//12,"maxSlope":0.15,"pathClearance":3}]

jungle = {
 "terrain":{"seed":23,"size":640,"spacing":2,"baseHeight":5,"hillHeight":16,"hillScale":150,"octaves":4,"roughness":0.42,
   "edgeRise":26,"edgeWidth":60,"floorHeight":1.8,
   "paths":[{"points":[[-250,-40],[-120,-90],[0,-130],[130,-80],[250,-20]],"width":4},
            {"points":[[-60,250],[-30,120],[40,60]],"width":3.5}],
   "clearings":[{"centre":[150,150],"radius":18}]},
 "water":{"level":0,"depth":2.2,"color":[0.10,0.28,0.30,0.8],
   "rivers":[{"points":[[60,330],[40,240],[70,190],[50,110],[55,65]],"width":12}],
   "lakes":[{"centre":[55,65],"radius":28}]},
 "ground":{"grass":[0.29,0.47,0.19],"dirt":[0.45,0.35,0.23],"rock":[0.44,0.42,0.38],"sand":[0.74,0.66,0.48],"snow":[0.92,0.94,0.97],
   "rockSlope":0.24,"sandBand":1.0,"detailScale":3},
 "vegetation":{"seed":7,"rules":forest(1500)},
 "light":{"sun":{"color":[1.0,0.95,0.85],"intensity":1.0,"angles":[50,-30]},"ambient":[0.45,0.45,0.4]},
 "sky":{"top":[0.30,0.52,0.85],"horizon":[0.72,0.82,0.92],"sun":True,"moon":False,"stars":False},
 "fog":{"enabled":True,"color":[0.70,0.80,0.88],"density":0.0028},
 "levels":spots(180)}

night = json.loads(json.dumps(jungle))
night["terrain"]["seed"]=61
night["terrain"]["paths"]=[{"points":[[-240,60],[-110,110],[20,150],[150,100],[250,130]],"width":4}]
night["terrain"]["clearings"]=[{"centre":[-150,-160],"radius":18}]
night["water"]["rivers"]=[{"points":[[-330,-230],[-250,-200],[-200,-225],[-165,-215]],"width":12}]
night["water"]["lakes"]=[{"centre":[-165,-215],"radius":30},{"centre":[55,-100],"radius":16}]
night["vegetation"]["seed"]=19
night["light"]={"moon":{"color":[0.55,0.65,0.95],"intensity":0.42,"angles":[20,160]},"ambient":[0.085,0.095,0.135]}
night["sky"]={"top":[0.008,0.012,0.045],"horizon":[0.075,0.095,0.17],"sun":False,"moon":True,"stars":True}
night["fog"]={"enabled":True,"color":[0.075,0.095,0.17],"density":0.016}
night["levels"]=spots(0)

mountain = {
 "terrain":{"seed":5,"size":640,"spacing":2,"baseHeight":8,"hillHeight":22,"hillScale":190,"octaves":4,"roughness":0.42,
   "ridgeHeight":20,"ridgeScale":300,"edgeRise":45,"edgeWidth":70,"floorHeight":2,
   "clearings":[{"centre":[0,0],"radius":20}]},
 "water":{"level":1.5,"depth":2.5,"color":[0.14,0.26,0.40,0.85],"lakes":[{"centre":[165,65],"radius":26}]},
 "ground":{"grass":[0.36,0.44,0.28],"dirt":[0.42,0.38,0.33],"rock":[0.42,0.42,0.44],"sand":[0.55,0.52,0.46],"snow":[0.93,0.95,0.99],
   "snowLine":13,"rockSlope":0.17,"sandBand":0.6,"detailScale":3},
 "vegetation":{"seed":11,"rules":[
   {"kind":"tree_conifer","count":1300,"maxSlope":0.2,"maxHeight":40,"pathClearance":4,"groveScale":80,"groveShare":0.38},
   {"kind":"bush","count":500,"maxSlope":0.25,"maxHeight":30,"pathClearance":2},
   {"kind":"grass_tuft","count":5000,"maxSlope":0.25,"maxHeight":22,"pathClearance":1},
   {"kind":"rock_1","count":500,"maxSlope":0.7,"pathClearance":2},
   {"kind":"rock_2","count":400,"maxSlope":0.7,"pathClearance":2},
   {"kind":"rock_3","count":220,"maxSlope":0.6,"pathClearance":3},
   {"kind":"log","count":80,"maxSlope":0.15,"pathClearance":3,"maxHeight":25}]},
 "light":{"sun":{"color":[1.0,0.97,0.92],"intensity":1.05,"angles":[45,20]},"ambient":[0.6,0.62,0.7]},
 "sky":{"top":[0.25,0.45,0.80],"horizon":[0.80,0.86,0.94],"sun":True,"moon":False,"stars":False},
 "fog":{"enabled":True,"color":[0.82,0.87,0.93],"density":0.0032},
 "levels":spots(175, lead=60)}

arena = {
 "terrain":{"seed":97,"size":640,"spacing":2,"baseHeight":3,"hillHeight":4,"hillScale":120,"octaves":4,"roughness":0.45,
   "cliffHeight":34,"cliffRadius":150,"cliffWidth":14,"edgeRise":10,"edgeWidth":40,"floorHeight":0,
   "paths":[{"points":[[-120,0],[0,-30],[120,0]],"width":5}]},
 "ground":{"grass":[0.70,0.58,0.38],"dirt":[0.62,0.48,0.30],"rock":[0.55,0.42,0.30],"sand":[0.78,0.66,0.45],"snow":[0.92,0.94,0.97],
   "rockSlope":0.2,"sandBand":0,"detailScale":2.5},
 "vegetation":{"seed":3,"rules":[
   {"kind":"rock_1","count":260,"maxSlope":0.8,"pathClearance":3},
   {"kind":"rock_2","count":220,"maxSlope":0.8,"pathClearance":3},
   {"kind":"rock_3","count":160,"maxSlope":0.8,"pathClearance":4},
   {"kind":"tree_palm","count":70,"maxSlope":0.15,"pathClearance":4,"groveScale":60,"groveShare":0.5},
   {"kind":"bush","count":160,"maxSlope":0.2,"pathClearance":2},
   {"kind":"log","count":40,"maxSlope":0.1,"pathClearance":3}]},
 "light":{"sun":{"color":[1.0,0.92,0.78],"intensity":1.1,"angles":[55,20]},"ambient":[0.5,0.45,0.4]},
 "sky":{"top":[0.35,0.55,0.85],"horizon":[0.90,0.82,0.66],"sun":True,"moon":False,"stars":False},
 "fog":{"enabled":True,"color":[0.88,0.80,0.66],"density":0.003},
 "levels":[{"start":[0,-70],"prey":{"centre":[0,10],"radius":35}}]}

for name, d in [("jungle",jungle),("jungle_night",night),("mountain",mountain),("arena",arena)]:
    with open(f"assets/scenes/{name}.json","w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")

import re
for name in ["jungle","jungle_night","mountain","arena"]:
    p=f"assets/scenes/{name}.json"
    t=open(p).read()
    # numbers and lists of numbers on one line
    for _ in range(3):
        t=re.sub(r'\[\s*((?:-?[\d.]+|\[[^\[\]]*\])(?:,\s*(?:-?[\d.]+|\[[^\[\]]*\]))*)\s*\]', lambda m: '['+re.sub(r'\s+',' ',m.group(1)).replace(', ',', ')+']', t)
    t=re.sub(r'\{\s*("centre": \[[^\]]*\], "radius": [\d.]+)\s*\}', r'{\1}', t)
    open(p,'w').write(t)
