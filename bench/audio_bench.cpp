// Making the effect bank: every effect synthesised once, the game's wild sounds with the kit's (what
// the mixer does when the sound device opens), the longest single effect, and placing a sound for
// the listener.
#include <benchmark/benchmark.h>

#include "creatures/WildSounds.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"

namespace {

void BM_SynthesizeEffectBank(benchmark::State& state) {
  wild::addWildSounds();
  std::size_t samples = 0;
  for (auto _ : state) {
    for (std::string_view name : eng::EffectBank::names()) {
      auto pcm = eng::EffectBank::synthesize(name);
      samples += pcm.size();
      benchmark::DoNotOptimize(pcm.data());
    }
  }
  state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SynthesizeEffectBank)->Unit(benchmark::kMillisecond);

void BM_SynthesizeRoar(benchmark::State& state) {
  wild::addWildSounds();
  for (auto _ : state) {
    auto pcm = eng::EffectBank::synthesize(wild::dinoRoar);
    benchmark::DoNotOptimize(pcm.data());
  }
}
BENCHMARK(BM_SynthesizeRoar)->Unit(benchmark::kMillisecond);

// One placed one-shot: finding the listener, distance and pan, and the record.
void BM_PlaceAndRecordASound(benchmark::State& state) {
  eng::Engine engine;
  engine.Build([](eng::Engine& e) {
    e.CreateObject("Main Camera")->AddComponent<eng::AudioListener>();
    for (int i = 0; i < 200; ++i) e.CreateObject("Tree");
  });
  engine.Frame();
  const eng::AudioClipRef hit = eng::EffectBank::clip(eng::effects::hit);
  for (auto _ : state) eng::AudioSource::PlayClipAtPoint(hit, eng::Vec3(10.0f, 0.0f, 20.0f));
}
BENCHMARK(BM_PlaceAndRecordASound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
