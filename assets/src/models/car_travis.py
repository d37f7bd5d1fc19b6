# The vehicle template's "travis": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_travis", (0.85, 0.2, 0.15), (1.9, 1.0, 4.2), "sport")
