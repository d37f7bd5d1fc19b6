# The vehicle template's "pd": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_pd", (0.1, 0.15, 0.4), (1.9, 1.1, 4.6), "service")
