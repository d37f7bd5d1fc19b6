# The vehicle template's "traffic_sedan": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_traffic_sedan", (0.3, 0.45, 0.7), (1.9, 1.2, 4.3), "car")
