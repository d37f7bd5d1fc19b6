// A hunting field for the creature tests: flat walkable ground 400 m across, the twenty waypoints
// on a ring 40 m round the middle, the player far off, and "GameManager" with the level manager
// and the wallet. Creatures are added in the same build, so they wake with the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs.h"
#include "shared/Keys.h"

struct FieldOptions {
  int waypoints = 20;
  bool gameManager = true;
  bool player = true;
};

class HuntField {
 public:
  static constexpr float kFar = 150.0f;  // where the player waits, far beyond every band

  explicit HuntField(FieldOptions options = {}) : options_(options) {
    eng::Debug::clear();
    engine.prefs().SetString(keys::mode, keys::modeModernDay);
    engine.prefs().SetString(keys::SoundOn, keys::True);
  }

  // Builds the field plus whatever `creatures` adds, then runs the first frame.
  void build(const std::function<void(eng::Engine&)>& creatures) {
    engine.Build([&](eng::Engine& e) {
      eng::GameObject* ground = e.CreateObject("Ground");
      auto* surface = ground->AddComponent<eng::NavMeshSurface>();
      surface->size = eng::Vec3(400.0f, 1.0f, 400.0f);
      for (int i = 0; i < options_.waypoints; ++i) {
        float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 20.0f;
        eng::GameObject* point = e.CreateObject("Waypoint" + std::to_string(i + 1));
        point->transform().setPosition(eng::Vec3(40.0f * std::cos(angle), 0.0f, 40.0f * std::sin(angle)));
      }
      if (options_.gameManager) {
        eng::GameObject* manager = e.CreateObject("GameManager");
        master = manager->AddComponent<GameMaster>();
        wallet = manager->AddComponent<ScoreManager>();
        // One prey group keeps the level clock at 500 s, so no result panel mutes the field.
        master->enemyLevels.push_back(e.CreateObject("Prey"));
      }
      if (options_.player) {
        playerObject = e.CreateObject("Player");
        playerObject->setTag("Player");
        playerObject->transform().setPosition(eng::Vec3(0.0f, 0.0f, -kFar));
        player = playerObject->AddComponent<eng::kit::FPSPlayer>();
        if (master) master->PlayerHealth = player;
      }
      creatures(e);
    });
    engine.Frame();
  }

  // A dinosaur with clips named the way the art names them, so the short names are exercised.
  DinoAi* addDino(eng::Engine& e, eng::Vec3 at, const std::string& name = "Dino") {
    eng::GameObject* body = creature(e, name, at);
    auto* clips = body->AddComponent<eng::Animation>();
    for (const char* clip : {"idle_01", "walk_01", "run_01", "shoot_01", "die_01"}) clips->addClip(clip, 1.0f);
    auto* dino = body->AddComponent<DinoAi>();
    dino->Attacksound = eng::makeClip("bite", 0.5f);
    return dino;
  }

  DeerAi* addDeer(eng::Engine& e, eng::Vec3 at, const std::string& name = "Deer") {
    eng::GameObject* body = creature(e, name, at);
    // The deer's clips sit on its model, a child of the creature.
    eng::GameObject* model = e.CreateObject(name + "Model", body);
    auto* clips = model->AddComponent<eng::Animation>();
    for (const char* clip : {"idle", "walk", "run", "die"}) clips->addClip(clip, 1.0f);
    auto* deer = body->AddComponent<DeerAi>();
    deer->anim = clips;
    return deer;
  }

  // Puts the player exactly `metres` east of the creature, on its level.
  void playerAt(const eng::Component& creature, float metres) {
    eng::Vec3 at = creature.transform().position();
    playerObject->transform().setPosition(eng::Vec3(at.x + metres, at.y, at.z));
  }
  float distanceTo(const eng::Component& creature) const {
    return glm::distance(playerObject->transform().position(), creature.transform().position());
  }

  eng::Engine engine;
  GameMaster* master = nullptr;
  ScoreManager* wallet = nullptr;
  eng::GameObject* playerObject = nullptr;
  eng::kit::FPSPlayer* player = nullptr;

 private:
  static eng::GameObject* creature(eng::Engine& e, const std::string& name, eng::Vec3 at) {
    eng::GameObject* body = e.CreateObject(name);
    body->setTag("Flesh");
    body->transform().setPosition(at);
    body->AddComponent<eng::NavMeshAgent>();
    body->AddComponent<eng::CapsuleCollider>();
    auto* rb = body->AddComponent<eng::Rigidbody>();
    rb->setUseGravity(false);
    rb->setConstraints(eng::RigidbodyConstraints::FreezeAll);
    body->AddComponent<eng::AudioSource>()->playOnAwake = false;
    return body;
  }

  FieldOptions options_;
};
