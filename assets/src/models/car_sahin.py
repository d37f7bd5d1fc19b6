# The vehicle template's "sahin": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_sahin", (0.9, 0.9, 0.9), (1.8, 1.0, 4.0), "car")
