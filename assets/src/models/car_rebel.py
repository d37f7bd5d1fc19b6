# The vehicle template's "rebel": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_rebel", (0.2, 0.5, 0.25), (2.0, 1.3, 4.4), "car")
