# The vehicle template's "bull": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_bull", (0.95, 0.6, 0.1), (2.4, 1.6, 5.6), "truck")
