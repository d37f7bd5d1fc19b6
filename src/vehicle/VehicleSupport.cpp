// Helpers of the vehicle template's components.
#include "vehicle/VehicleSupport.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/engine.h"
#include "platform/interpolation.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/Light.h"
#include "shared/Keys.h"

namespace vehicle {

eng::GameObject* findPlayerVehicle() {
  eng::Engine* engine = eng::Engine::currentOrNull();
  return engine ? engine->FindWithTag("Player") : nullptr;
}

// Calls SetActive only when the object's own state differs, so callers can repeat this every
// frame.
void setShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* o = object.get())
    if (o->activeSelf() != shown) o->SetActive(shown);
}

void logUnset(std::string_view component, std::string_view field) {
  eng::Debug::LogError(std::string(component) + ": " + std::string(field) + " is not set");
}

bool toggleSound() {
  // Any stored value other than 0 counts as on, so the switch then writes 0.
  const bool on = eng::PlayerPrefs::GetInt(keys::PlayerVolume) == 0;
  eng::PlayerPrefs::SetInt(keys::PlayerVolume, on ? 1 : 0);
  // The stored value alone would not change what is heard now, so the listener is set along with
  // it.
  eng::AudioListener::setVolume(on ? 1.0f : 0.0f);
  return on;
}

// Repeated steps close in on the target: from 0 toward 4 with factor 0.25 the intensity goes to 1,
// then 1.75.
void easeIntensity(eng::Light& light, float target, float factor) {
  light.intensity = eng::lerp(light.intensity, target, factor);
}

// Returns the template by value, so a missing engine and an unknown path both give the caller an
// empty one instead of a null pointer.
eng::Prefab loadTemplate(std::string_view path) {
  eng::Engine* engine = eng::Engine::currentOrNull();
  if (!engine) return {};
  const eng::Prefab* found = engine->resources().objectTemplate(path);
  return found ? *found : eng::Prefab{};
}

}  // namespace vehicle
