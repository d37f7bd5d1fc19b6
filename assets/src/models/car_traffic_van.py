# The vehicle template's "traffic_van": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_traffic_van", (0.9, 0.9, 0.85), (2.1, 2.0, 5.2), "van")
