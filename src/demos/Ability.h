// What one weapon state of the ability demo does at each hit moment of its attack: a list of
// checks, each a melee cone, a flying missile or an instant ray shot. Edited with the scene.
#pragma once

#include <vector>

#include "platform/resources.h"
#include "platform/transform.h"

struct AbilityCollision {
  int type = 0;  // 0 melee check, 1 missile, 2 ray shot
  eng::Vec3 position{0.0f};
  eng::Vec3 rotation{0.0f};
  float range = 0.0f;   // metres
  float angle = 0.0f;   // degrees, the whole cone
  float speed = 0.0f;   // metres per second
  float damage = 0.0f;
  eng::Prefab missile;  // builds the shot where it starts
};

struct Ability {
  int weaponstate = 0;
  std::vector<AbilityCollision> collChecks;
};
