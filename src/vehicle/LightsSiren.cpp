// Siren light patterns by game time.
#include "vehicle/LightsSiren.h"

#include <cmath>

#include "platform/render/Light.h"
#include "platform/time.h"
#include "vehicle/VehicleSupport.h"

namespace {
constexpr float kLampOn = 3.0f;

// A lamp flares up fast and fades slowly.
void turnOn(const std::vector<eng::Ref<eng::Light>>& group) {
  for (const auto& ref : group)
    if (eng::Light* light = ref.get()) vehicle::easeIntensity(*light, kLampOn, eng::Time::deltaTime() * 50.0f);
}
void turnOff(const std::vector<eng::Ref<eng::Light>>& group) {
  for (const auto& ref : group)
    if (eng::Light* light = ref.get()) vehicle::easeIntensity(*light, 0.0f, eng::Time::deltaTime() * 10.0f);
}
}  // namespace

void LightsSiren::Update() {
  const double t = eng::Time::time();
  const long twentieths = static_cast<long>(std::floor(t * 20.0));
  if (sirenOn) strobe(static_cast<long>(std::floor(t)), twentieths, static_cast<long>(std::floor(t * 10.0)));
  if (flashLightsOn) flash(twentieths);
}

// Group 1 strobes in even seconds, group 2 in odd ones, each on one twentieth in three.
void LightsSiren::strobe(long wholeSeconds, long twentieths, long tenths) {
  const bool tick = twentieths % 3 == 0;
  if (wholeSeconds % 2 == 0 && tick) {
    turnOn(lightGroup1);
  } else {
    turnOff(lightGroup1);
    if (tick) turnOn(lightGroup2);
    else turnOff(lightGroup2);
  }
  if (tenths % 40 == 0) turnOn(headLights);
  else turnOff(headLights);
}

void LightsSiren::flash(long twentieths) {
  if (twentieths % 2 == 1) turnOff(lightGroup1);
  else if (twentieths % 20 == 0) turnOn(lightGroup1);
}
