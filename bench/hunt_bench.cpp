// One frame of a hunting scene (creature logic, navigation and physics) with 40 or 400
// creatures, half dinosaurs and half deer, wandering a flat field between the twenty waypoints.
// The field grows with the herd so that creatures stand as densely at 400 as at 40: crowd
// avoidance costs with the number of neighbours, and the benchmark measures what one more
// creature costs, not a stampede at the waypoints.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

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
#include "shared/Keys.h"

namespace {

eng::GameObject* creatureBody(eng::Engine& e, const std::string& name, eng::Vec3 at) {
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

std::unique_ptr<eng::Engine> huntingScene(int creatures) {
  auto engine = std::make_unique<eng::Engine>();
  engine->prefs().SetString(keys::mode, keys::modeModernDay);
  // 60 m round for 40 creatures; the field's area grows with the herd.
  const float ring = 60.0f * std::sqrt(static_cast<float>(creatures) / 40.0f);
  const float field = 2.0f * ring + 80.0f;
  engine->Build([&](eng::Engine& e) {
    e.CreateObject("Ground")->AddComponent<eng::NavMeshSurface>()->size = eng::Vec3(field, 1.0f, field);
    for (int i = 0; i < 20; ++i) {
      float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 20.0f;
      e.CreateObject("Waypoint" + std::to_string(i + 1))
          ->transform()
          .setPosition(eng::Vec3(ring * std::cos(angle), 0.0f, ring * std::sin(angle)));
    }
    eng::GameObject* manager = e.CreateObject("GameManager");
    auto* master = manager->AddComponent<GameMaster>();
    manager->AddComponent<ScoreManager>();
    master->enemyLevels.push_back(e.CreateObject("Prey"));
    eng::GameObject* player = e.CreateObject("Player");
    player->setTag("Player");
    player->transform().setPosition(eng::Vec3(0.0f, 0.0f, -field / 2.0f + 1.0f));
    master->PlayerHealth = player->AddComponent<eng::kit::FPSPlayer>();

    // Creatures on a grid over the middle of the field, as many metres apart at 400 as at 40.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(creatures))));
    const float spacing = 1.2f * ring / static_cast<float>(side);
    for (int i = 0; i < creatures; ++i) {
      eng::Vec3 at(spacing * (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)), 0.0f,
                   spacing * (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)));
      eng::GameObject* body = creatureBody(e, "Creature" + std::to_string(i), at);
      if (i % 2 == 0) {
        auto* clips = body->AddComponent<eng::Animation>();
        for (const char* clip : {"idle_01", "walk_01", "run_01", "shoot_01", "die_01"}) clips->addClip(clip, 1.0f);
        body->AddComponent<DinoAi>();
      } else {
        auto* clips = body->AddComponent<eng::Animation>();
        for (const char* clip : {"idle", "walk", "run", "die"}) clips->addClip(clip, 1.0f);
        body->AddComponent<DeerAi>()->anim = clips;
      }
    }
  });
  return engine;
}

void BM_HuntFrame(benchmark::State& state) {
  const int creatures = static_cast<int>(state.range(0));
  auto engine = huntingScene(creatures);
  // Past the first waypoint choices and path requests, into steady wandering.
  engine->RunFrames(120);
  eng::Debug::clear();
  int frames = 0;
  for (auto _ : state) {
    engine->Frame();
    // The idle branch logs a line per dinosaur near its waypoint; keep the log from growing.
    if (++frames % 256 == 0) eng::Debug::clear();
  }
  state.SetItemsProcessed(state.iterations() * creatures);
}
// The same ten seconds of game time for both herds, so both are measured in the same phase of
// the hunt (leaving the start grid, walking, idling at waypoints).
BENCHMARK(BM_HuntFrame)->Arg(40)->Arg(400)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
