// The coin wallet refreshes its label, its key and the store every frame: a frame in which the
// balance does not change must stay cheap and must not touch the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "economy/ScoreManager.h"
#include "shared/Keys.h"
#include "platform/engine.h"
#include "platform/ui/Text.h"

namespace {

void BM_WalletFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("economy_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    eng::EngineOptions options;
    options.dataDir = dir.string();
    eng::Engine engine(options);
    int diskWrites = 0;
    engine.prefs().setFaultHook([&](eng::PreferenceStore::SaveStage stage) {
      if (stage == eng::PreferenceStore::SaveStage::OpenTemp) ++diskWrites;
      return true;
    });
    engine.Build([](eng::Engine& e) {
      auto* wallet = e.CreateObject("GameManager")->AddComponent<ScoreManager>();
      wallet->scoreText = e.CreateObject("Coins")->AddComponent<eng::Text>();
    });
    engine.prefs().SetInt(keys::HightScore, 12345);
    engine.Frame();  // the first frame stores the balance once
    diskWrites = 0;

    for (auto _ : state) engine.Frame();

    state.counters["disk_writes"] = diskWrites;
    if (diskWrites != 0) state.SkipWithError("a frame with an unchanged balance wrote to disk");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WalletFrame);

}  // namespace

BENCHMARK_MAIN();
