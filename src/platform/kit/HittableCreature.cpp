// Delivery of weapon hits and explosions to the creatures of an object.
#include "platform/kit/HittableCreature.h"

#include "platform/game_object.h"

namespace eng::kit {

namespace {
// Finds the creature components of an object by dynamic_cast and tells them of a hit, or just
// reports that one exists. The two notify functions differ only in the lambda they hand to
// deliver. A null or dead object counts as having no creature, and dead components are passed
// over.
template <class Deliver>
bool deliver(GameObject* object, Deliver hit) {
  if (!object || !object->alive()) return false;
  bool any = false;
  for (auto& component : object->components()) {
    if (!component->alive()) continue;
    // HittableCreature is not a Component, so the cast finds classes that inherit from both.
    if (auto* creature = dynamic_cast<HittableCreature*>(component.get())) {
      hit(*creature);
      any = true;
    }
  }
  return any;
}
}  // namespace

bool HittableCreature::NotifyWeaponHit(GameObject* object) {
  return deliver(object, [](HittableCreature& c) { c.TakeWeaponHit(); });
}

bool HittableCreature::NotifyExplosion(GameObject* object) {
  return deliver(object, [](HittableCreature& c) { c.TakeExplosion(); });
}

bool HittableCreature::Carries(const GameObject* object) {
  if (!object || !object->alive()) return false;
  for (auto& component : object->components())
    if (component->alive() && dynamic_cast<const HittableCreature*>(component.get())) return true;
  return false;
}

}  // namespace eng::kit
