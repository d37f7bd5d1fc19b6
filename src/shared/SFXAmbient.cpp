// The test holds on every frame of a due second, so a howl restarts each frame and plays out from
// the last frame of that second; second 0 counts for both.
#include "shared/SFXAmbient.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
constexpr long long kWolfPeriod = 100;
constexpr long long kOwlPeriod = 140;
}  // namespace

void SFXAmbient::Update() {
  // Whole seconds of game time since launch, the fraction dropped.
  long long seconds = static_cast<long long>(std::floor(engine().time().time));
  startEvery(wolf, "wolf", seconds, kWolfPeriod);
  startEvery(owl, "owl", seconds, kOwlPeriod);
}

void SFXAmbient::startEvery(eng::Ref<eng::AudioSource>& sound, const char* field, long long seconds, long long period) {
  if (seconds % period != 0) return;
  if (!sound) {
    if (!reportedMissing_) eng::Debug::LogError(std::string("SFXAmbient: the ") + field + " sound source is missing");
    reportedMissing_ = true;
    return;
  }
  sound->Play();
}
