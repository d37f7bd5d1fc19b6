# The vehicle template's "tiger": its colour and body size as the game's collider has them.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import build as b
from car import car

b.reset()
car("car_tiger", (0.95, 0.75, 0.1), (1.9, 0.9, 4.3), "sport")
