# The big dinosaur: a heavy biped with a large head and wide jaws, tiny arms, a thick level tail
# and bent legs on three-toed feet. About 9 m from nose to tail, the hip 1.7 m up.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
import biped

from dinosaur_shape import build_dinosaur

b.reset()
mesh, arm = build_dinosaur()
biped.clips(arm, {"size": 2.0, "look": 30, "twitch": 1, "idle": 4.0, "walk": 1.4, "run": 0.8, "shoot": 1.1,
                  "swing": 22, "knee": 28, "bob": 0.08, "lean": 6, "lunge": 0.9, "gape": 38, "lie": 0.85})
b.export("dinosaur")
