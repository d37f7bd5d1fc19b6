// What happens in a fight, told to whoever listens: a weapon went off, a shot or blow landed, a
// kill was paid, the player was hurt by something. The weapons, the creatures and the enemies
// announce; the player's view, the HUD and the sound listen. A listener belongs to a component and
// is dropped once that component is gone; every run starts with no listeners.
#pragma once

#include <functional>

#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace eng::kit {

class Weapon;

struct WeaponShot {
  Weapon* weapon = nullptr;
};

struct WeaponHit {
  Weapon* weapon = nullptr;
  GameObject* struck = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  bool target = false;  // the struck object can be hurt: a game creature or a damage receiver
};

struct BountyPaid {
  int coins = 0;
  Vec3 where{0.0f};  // where the paying body lay
};

struct PlayerHurt {
  Vec3 from{0.0f};  // where the attacker stood
  float damage = 0.0f;
};

class CombatEvents {
 public:
  static void onShot(Component* owner, std::function<void(const WeaponShot&)> listener);
  static void onHit(Component* owner, std::function<void(const WeaponHit&)> listener);
  static void onBounty(Component* owner, std::function<void(const BountyPaid&)> listener);
  static void onPlayerHurt(Component* owner, std::function<void(const PlayerHurt&)> listener);

  static void announce(const WeaponShot& event);
  static void announce(const WeaponHit& event);
  static void announce(const BountyPaid& event);
  static void announce(const PlayerHurt& event);
};

}  // namespace eng::kit
