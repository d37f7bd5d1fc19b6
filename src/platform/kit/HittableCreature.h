// The hit contract between the kit's weapons and the game's creatures: the kit tells a creature it
// was hit, the creature keeps its own count. The kit never sees the creature classes.
#pragma once

namespace eng {
class GameObject;
}

namespace eng::kit {

class HittableCreature {
 public:
  // A bullet or a melee blow landed on a collider of the creature's object.
  virtual void TakeWeaponHit() = 0;
  // The creature's object lay inside an explosion.
  virtual void TakeExplosion() = 0;

  // Tells every creature component of the object; returns whether there was one.
  static bool NotifyWeaponHit(GameObject* object);
  static bool NotifyExplosion(GameObject* object);
  static bool Carries(const GameObject* object);

 protected:
  ~HittableCreature() = default;
};

}  // namespace eng::kit
