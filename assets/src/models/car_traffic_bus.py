# The vehicle template's "traffic_bus": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_traffic_bus", (0.9, 0.55, 0.1), (2.6, 3.0, 11.0), "bus")
