# The vehicle template's "medic": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_medic", (0.95, 0.95, 0.95), (2.2, 2.0, 5.4), "van")
