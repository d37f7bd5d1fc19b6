// A firing range for the kit's tests: a floor, the player (body, walk, hit points, weapons: a
// knife, a rifle and grenades) with its view camera, a crate behind the player, a creature
// target 20 m ahead, and stand-ins for the two game services the kit reaches by name.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/HittableCreature.h"
#include "platform/kit/ObjectDragger.h"
#include "platform/kit/PlayerWalker.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace kit_test {

// Answers to the bridge's class name, as the game's publisher bridge does.
class BridgeStandIn : public eng::Component {
  ENG_COMPONENT(Constant)
  ENG_OPERATIONS
 public:
  int misTouches = 0;
  void wuchu() { ++misTouches; }
};
inline const eng::OperationTable* BridgeStandIn::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<BridgeStandIn>({{"wuchu", &BridgeStandIn::wuchu}});
  return &table;
}

// Answers to the wallet's class name.
class WalletStandIn : public eng::Component {
  ENG_COMPONENT(ScoreManager)
  ENG_OPERATIONS
 public:
  int score = 0;
  void AddScore(int amount) { score += amount; }
};
inline const eng::OperationTable* WalletStandIn::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<WalletStandIn>({{"AddScore", &WalletStandIn::AddScore}});
  return &table;
}

// Counts what the kit tells it.
class Target : public eng::Component, public eng::kit::HittableCreature {
  ENG_COMPONENT(Target)
 public:
  int hits = 0;
  int explosions = 0;
  void TakeWeaponHit() override { ++hits; }
  void TakeExplosion() override { ++explosions; }
};

inline eng::EngineOptions oneStepPerFrame() {
  eng::EngineOptions o;
  o.frameTime = 0.02f;
  return o;
}

struct KitRange {
  eng::Engine engine{oneStepPerFrame()};
  BridgeStandIn* bridge = nullptr;
  WalletStandIn* wallet = nullptr;
  eng::GameObject* player = nullptr;
  eng::kit::FPSPlayer* hitPoints = nullptr;
  eng::kit::PlayerWalker* walker = nullptr;
  eng::kit::WeaponManager* weapons = nullptr;
  eng::kit::Weapon *knife = nullptr, *rifle = nullptr, *grenades = nullptr;
  Target* target = nullptr;
  eng::GameObject* crate = nullptr;

  explicit KitRange(bool withServices = true) {
    eng::Debug::clear();
    engine.Build([&](eng::Engine& e) {
      if (withServices) {
        bridge = e.CreateObject("Constant")->AddComponent<BridgeStandIn>();
        wallet = e.CreateObject("GameManager")->AddComponent<WalletStandIn>();
      }
      eng::GameObject* floor = e.CreateObject("Floor");
      floor->transform().setPosition(eng::Vec3(0.0f, -0.5f, 0.0f));
      floor->AddComponent<eng::BoxCollider>()->size = eng::Vec3(200.0f, 1.0f, 200.0f);

      player = e.CreateObject("Player");
      player->setTag("Player");
      player->transform().setPosition(eng::Vec3(0.0f, 1.1f, 0.0f));
      player->AddComponent<eng::CharacterController>();
      hitPoints = player->AddComponent<eng::kit::FPSPlayer>();
      weapons = player->AddComponent<eng::kit::WeaponManager>();
      walker = player->AddComponent<eng::kit::PlayerWalker>();
      // The view sits just in front of the body, so its rays leave the capsule at once.
      eng::GameObject* view = e.CreateObject("View", player);
      view->setTag("MainCamera");
      view->transform().setLocalPosition(eng::Vec3(0.0f, 0.6f, 0.6f));
      view->AddComponent<eng::Camera>();
      view->AddComponent<eng::kit::ObjectDragger>();
      walker->view = view;

      knife = weapon(e, view, "Knife");
      knife->meleeSwing = true;
      knife->range = 2.5f;
      rifle = weapon(e, view, "Rifle");
      grenades = weapon(e, view, "Grenades");
      grenades->throwsGrenades = true;
      grenades->bulletsPerClip = 1;
      grenades->bulletsLeft = 1;
      grenades->ammo = 0;
      weapons->grenadeIndex = 2;
      weapons->startWeaponIndex = 1;

      eng::GameObject* mark = e.CreateObject("Creature");
      mark->transform().setPosition(eng::Vec3(0.0f, 1.7f, 20.6f));
      mark->AddComponent<eng::BoxCollider>()->size = eng::Vec3(2.0f);
      target = mark->AddComponent<Target>();

      crate = e.CreateObject("Crate");
      crate->transform().setPosition(eng::Vec3(0.0f, 1.7f, -2.6f));
      crate->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.8f);
      crate->AddComponent<eng::Rigidbody>()->setUseGravity(false);
    });
    // The player settles on the floor before anything is measured.
    engine.RunSeconds(1.0);
  }

  eng::kit::Weapon* weapon(eng::Engine& e, eng::GameObject* view, const char* name) {
    auto* w = e.CreateObject(name, view)->AddComponent<eng::kit::Weapon>();
    weapons->weaponOrder.push_back(w);
    return w;
  }
  eng::InputState& input() { return engine.input(); }
  int misTouches() const { return bridge ? bridge->misTouches : 0; }
};

}  // namespace kit_test
