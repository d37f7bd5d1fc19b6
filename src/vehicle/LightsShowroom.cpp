// Colour drift of the showroom's strips and lamps.
#include "vehicle/LightsShowroom.h"

#include "platform/game_object.h"
#include "platform/interpolation.h"
#include "platform/random.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time.h"
#include "vehicle/VehicleSupport.h"

namespace {
// Lets the showroom's colour glide toward a random target. Start collects the lamps and schedules
// ChangeColors, which only replaces the target in red, green and blue. Update moves the material's
// colour a fraction of the way each frame and passes it on to the strips and lamps, so the
// material itself carries the state between frames. The blend fixes alpha at 1.
eng::Vec4 blendToward(const eng::Vec4& from, const eng::Vec3& target, float factor) {
  return eng::Vec4(eng::lerp(from.x, target.x, factor), eng::lerp(from.y, target.y, factor),
                   eng::lerp(from.z, target.z, factor), 1.0f);
}
}  // namespace

// Start passes the same name to InvokeRepeating as a string, so a rename has to change both
// places.
const eng::OperationTable* LightsShowroom::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<LightsShowroom>({
      {"ChangeColors", &LightsShowroom::ChangeColors},
  });
  return &table;
}

void LightsShowroom::Start() {
  parentLights.clear();
  if (eng::GameObject* strips = lightsMain.get())
    for (eng::Light* light : strips->GetComponentsInChildren<eng::Light>()) parentLights.emplace_back(light);
  else vehicle::logUnset("LightsShowroom", "lightsMain");
  if (!illuminMaterial) vehicle::logUnset("LightsShowroom", "illuminMaterial");
  // The first new target comes after 3 seconds; until then the colour moves toward whatever the
  // fields hold, black by default.
  InvokeRepeating("ChangeColors", 3.0f, 3.0f);
}

void LightsShowroom::Update() {
  if (!illuminMaterial) return;
  const eng::Vec3 target(red, green, blue);
  // A share of the remaining gap, not a fixed step. At 50 frames per second it is 0.02 / 3, about
  // 0.0067, so in 3 seconds roughly 63 percent of the gap closes and the target is approached but
  // not reached.
  const float factor = eng::Time::deltaTime() / 3.0f;
  illuminMaterial->color = blendToward(illuminMaterial->color, target, factor);
  if (eng::GameObject* strips = lightsMain.get())
    if (auto* glow = strips->GetComponent<eng::MeshRenderer>()) glow->emissiveLight = illuminMaterial->color;
  // The lamps blend once more from the strips' new colour, so they run one step ahead of them.
  for (const auto& ref : parentLights)
    if (eng::Light* light = ref.get()) light->color = blendToward(illuminMaterial->color, target, factor);
}

void LightsShowroom::ChangeColors() {
  red = eng::Random::Range(0.0f, 1.0f);
  green = eng::Random::Range(0.0f, 1.0f);
  blue = eng::Random::Range(0.0f, 1.0f);
}
