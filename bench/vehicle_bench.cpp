// One frame of the day highway: 20 traffic cars, the road and 50 coins around a vehicle driving at
// full throttle. Every heap allocation made during the measured frames is counted, ours through the
// global new and the physics library's through its own allocator hook; a frame must show none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/vehicle/VehicleRoam.h"
#include "platform/engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/CoinsPooling.h"
#include "vehicle/RoadPooling.h"
#include "vehicle/TrafficPooling.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<long> gPhysicsLibraryAllocations{0};

void* countedPhysicsAlloc(std::size_t size) {
  gPhysicsLibraryAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void physicsFree(void* p) { std::free(p); }

// Set before any engine exists, so every block the physics library hands out comes from here.
[[maybe_unused]] const bool gPhysicsHooked = [] {
  eng::PhysicsWorld::useLibraryAllocator(countedPhysicsAlloc, physicsFree);
  return true;
}();
}  // namespace

// Kept out of line, so the compiler never pairs an inlined malloc with a delete it sees elsewhere.
[[gnu::noinline]] void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_HighwayFrame(benchmark::State& state) {
  eng::Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
  engine.Frame();
  if (eng::Component* driver = engine.FindComponentByTypeName("VehicleDriver")) driver->call("Drive", 100);
  // The traffic has started, the first segments and coins have moved on and the cars have re-drawn
  // their speed limits once (at 5 s), so every working list has found its size.
  engine.RunFrames(360);
  const std::size_t cars = TrafficPooling::Instance() ? TrafficPooling::Instance()->pooledObjects.size() : 0;
  const std::size_t coins = CoinsPooling::Instance() ? CoinsPooling::Instance()->pooledObjects.size() : 0;

  long frames = 0;
  const long before = gAllocations.load();
  const long physicsBefore = gPhysicsLibraryAllocations.load();
  for (auto _ : state) {
    engine.Frame();
    ++frames;
  }
  const long allocations = gAllocations.load() - before;
  const long physicsAllocations = gPhysicsLibraryAllocations.load() - physicsBefore;
  auto perFrame = [&](long n) { return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0; };
  state.counters["traffic_cars"] = static_cast<double>(cars);
  state.counters["coins"] = static_cast<double>(coins);
  state.counters["allocations_per_frame"] = perFrame(allocations);
  state.counters["physics_library_allocations_per_frame"] = perFrame(physicsAllocations);
}
BENCHMARK(BM_HighwayFrame)->Unit(benchmark::kMicrosecond);

// The recycling of the three pools alone, without physics or rendering: the part of the frame the
// vehicle template owns. It must allocate nothing.
void BM_HighwayPoolsFrame(benchmark::State& state) {
  eng::Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
  engine.RunFrames(2);
  TrafficPooling* traffic = TrafficPooling::Instance();
  CoinsPooling* coins = CoinsPooling::Instance();
  RoadPooling* road = RoadPooling::Instance();
  eng::GameObject* car = engine.FindWithTag("Player");
  if (!traffic || !coins || !road || !car) {
    state.SkipWithError("the highway scene lacks its pools or its vehicle");
    return;
  }
  long frames = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    // The vehicle moves on 0.5 m a frame, so segments, cars and coins keep coming due.
    car->transform().Translate(eng::Vec3(0.0f, 0.0f, 0.5f), eng::Space::World);
    traffic->Update();
    road->Update();
    coins->Update();
    ++frames;
  }
  const long allocations = gAllocations.load() - before;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_HighwayPoolsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
