// Costs of the engine core that every scene pays: one frame of many idle behaviours, finding prey
// by tag, and the coin wallet's save on every frame.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine.h"

namespace {

// A behaviour that has a per-frame step and does nothing in it, like most scenery scripts.
class Idle : public eng::Component {
  ENG_COMPONENT(Idle)
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_IdleComponentsFrame(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.Build([&](eng::Engine& e) {
    for (int i = 0; i < count; ++i) e.CreateObject("idle" + std::to_string(i))->AddComponent<Idle>();
  });
  engine.Frame();  // every start runs here, outside the measurement
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_IdleComponentsFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindByTag(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.Build([&](eng::Engine& e) {
    for (int i = 0; i < count; ++i) {
      eng::GameObject* o = e.CreateObject("object" + std::to_string(i));
      // One object in ten is prey, one in fifty of those is switched off.
      if (i % 10 == 0) o->setTag("Flesh");
      if (i % 500 == 0) o->SetActive(false);
    }
  });
  std::size_t found = 0;
  for (auto _ : state) {
    auto prey = engine.FindGameObjectsWithTag("Flesh");
    found = prey.size();
    benchmark::DoNotOptimize(prey.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindByTag)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A store kept in a fresh temporary directory, removed again when the benchmark ends.
class TempStore {
 public:
  TempStore() {
    char pattern[] = "/tmp/dinohunt-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    dir_ = made ? made : "/tmp/dinohunt-bench";
    store_.emplace(dir_);
    for (int i = 0; i < 64; ++i) store_->SetInt("MMLD" + std::to_string(i), 1);
    store_->SetString("SoundOn", "True");
    store_->Save();
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  eng::PreferenceStore& store() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::optional<eng::PreferenceStore> store_;
};

void BM_PrefsSaveUnchanged(benchmark::State& state) {
  TempStore temp;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().Save());
}
BENCHMARK(BM_PrefsSaveUnchanged)->Unit(benchmark::kNanosecond);

void BM_PrefsSaveChanged(benchmark::State& state) {
  TempStore temp;
  int coins = 0;
  for (auto _ : state) {
    temp.store().SetInt("HightScore", ++coins);
    benchmark::DoNotOptimize(temp.store().Save());
  }
}
BENCHMARK(BM_PrefsSaveChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
