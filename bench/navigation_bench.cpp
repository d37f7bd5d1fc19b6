// Costs of the hunting map's navigation: baking a 500 m ground strewn with rocks when the level
// loads, and one frame of a big herd walking across it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

constexpr float kMapSize = 500.0f;

// A small fixed-seed generator, so every run scatters the rocks the same way.
struct Scatter {
  std::uint32_t state = 20261223u;
  float next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

void buildMap(eng::Engine& e, int rocks) {
  auto* ground = e.CreateObject("Ground")->AddComponent<eng::NavMeshSurface>();
  ground->size = eng::Vec3(kMapSize, 1.0f, kMapSize);
  Scatter scatter;
  for (int i = 0; i < rocks; ++i) {
    eng::GameObject* rock = e.CreateObject("Rock");
    rock->transform().setPosition(eng::Vec3(scatter.next(-240, 240), 1.0f, scatter.next(-240, 240)));
    rock->transform().setEulerAngles(eng::Vec3(0.0f, scatter.next(0, 90), 0.0f));
    auto* o = rock->AddComponent<eng::NavMeshObstacle>();
    o->size = eng::Vec3(scatter.next(2, 8), 2.0f, scatter.next(2, 8));
  }
}

void BM_NavmeshBuild(benchmark::State& state) {
  eng::Engine engine;
  engine.Build([](eng::Engine& e) { buildMap(e, 200); });
  auto& world = engine.module<eng::NavigationWorld>();
  for (auto _ : state) {
    world.Rebuild();
    benchmark::DoNotOptimize(world.polygonCount());
  }
  state.counters["polygons"] = world.polygonCount();
  state.counters["tiles"] = world.tileCount();
}
BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond);

void BM_CrowdStep(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<eng::NavMeshAgent*> herd;
  engine.Build([&](eng::Engine& e) {
    buildMap(e, 200);
    for (int i = 0; i < count; ++i) {
      eng::GameObject* deer = e.CreateObject("Deer");
      deer->transform().setPosition(eng::Vec3(-60.0f + (i % 20) * 6.0f, 0.0f, -60.0f + (i / 20) * 6.0f));
      herd.push_back(deer->AddComponent<eng::NavMeshAgent>());
    }
  });
  Scatter scatter;
  auto sendOff = [&] {
    for (eng::NavMeshAgent* deer : herd)
      deer->SetDestination(eng::Vec3(scatter.next(-200, 200), 0, scatter.next(-200, 200)));
  };
  engine.Frame();
  sendOff();
  engine.RunFrames(30);  // the first paths are planned outside the measurement
  int frames = 0;
  for (auto _ : state) {
    engine.Frame();
    // Fresh destinations now and then, so the herd never stands still at its goals.
    if (++frames % 600 == 0) {
      state.PauseTiming();
      sendOff();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
