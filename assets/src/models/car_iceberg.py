# The vehicle template's "iceberg": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_iceberg", (0.6, 0.85, 0.95), (2.1, 1.5, 4.8), "car")
