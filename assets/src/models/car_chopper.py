# The vehicle template's "chopper": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_chopper", (0.25, 0.25, 0.3), (2.0, 1.8, 6.0), "chopper")
