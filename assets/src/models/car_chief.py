# The vehicle template's "chief": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_chief", (0.8, 0.1, 0.1), (2.2, 1.6, 5.0), "service")
