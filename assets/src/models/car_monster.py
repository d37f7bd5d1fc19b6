# The vehicle template's "monster": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_monster", (0.3, 0.8, 0.2), (2.6, 1.8, 4.6), "truck")
