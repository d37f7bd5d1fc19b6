// Speed of the physics layer: one ray through a field of colliders (target under 5 microseconds
// for 1,000) and one physics step with a pile of moving bodies (target under 1 ms for 100).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace eng;

namespace {

GameObject* crate(Engine& e, Vec3 at, Vec3 size) {
  GameObject* go = e.CreateObject("Crate");
  go->transform().setPosition(at);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

}  // namespace

// Rocks and trees scattered over a 200 m square; the ray crosses the field at head height.
static void BM_Raycast(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.Build([&](Engine& e) {
    for (int i = 0; i < count; ++i)
      crate(e, Vec3(e.random().range(-100.0f, 100.0f), e.random().range(0.0f, 3.0f), e.random().range(-100.0f, 100.0f)),
            Vec3(e.random().range(0.5f, 2.0f)));
  });
  engine.RunFrames(1);
  RaycastHit hit;
  int hits = 0;
  int i = 0;
  for (auto _ : state) {
    float z = -100.0f + static_cast<float>(i++ % 200);
    hits += Physics::Raycast(Vec3(-120.0f, 1.5f, z), Vec3(1, 0, 0), hit, 300.0f) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Arg(1000);

// Crates and balls dropped on a floor; every 100 steps they are lifted again, so the step always
// has falling and colliding bodies rather than a pile asleep.
static void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<Rigidbody*> bodies;
  std::vector<Vec3> starts;
  engine.Build([&](Engine& e) {
    crate(e, Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
    for (int i = 0; i < count; ++i) {
      Vec3 at(static_cast<float>(i % 10) * 1.2f - 6.0f, 1.0f + static_cast<float>(i / 10) * 1.1f,
              static_cast<float>(i % 7) * 0.3f);
      GameObject* go = e.CreateObject("Body");
      go->transform().setPosition(at);
      if (i % 2) go->AddComponent<BoxCollider>();
      else go->AddComponent<SphereCollider>();
      bodies.push_back(go->AddComponent<Rigidbody>());
      starts.push_back(at);
    }
  });
  PhysicsWorld& world = engine.module<PhysicsWorld>();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().setPosition(starts[i]);
        bodies[i]->setVelocity(Vec3(0));
      }
      state.ResumeTiming();
    }
    world.fixedStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Unit(benchmark::kMicrosecond);

// A level's fixed scenery costs each step too: every collider's pose is compared with the last one
// written, so code that moves a rock moves its collider.
static void BM_PhysicsStepAmongScenery(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.Build([&](Engine& e) {
    for (int i = 0; i < count; ++i)
      crate(e, Vec3(e.random().range(-100.0f, 100.0f), 0.0f, e.random().range(-100.0f, 100.0f)), Vec3(1));
  });
  PhysicsWorld& world = engine.module<PhysicsWorld>();
  for (auto _ : state) world.fixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStepAmongScenery)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
