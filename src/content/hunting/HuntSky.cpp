// Day, night, snow and sand: four skies over the hunting grounds.
#include "content/hunting/HuntSky.h"

#include "content/hunting/HuntGround.h"
#include "content/hunting/SceneKit.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace content {
namespace {

using eng::Vec3;
using eng::Vec4;

struct Look {
  const char* lightName;
  Vec4 ambient;
  Vec4 lightColor;
  float intensity;
  Vec3 lightAngles;  // pitch down, heading, roll of the light's beam
  Vec4 horizon;
  Vec4 zenith;
  bool moon;
  float stars;
  Vec4 fogColor;
  float fogDensity;
};

// Day: a warm sun 40 degrees up, the sky pale at the horizon and deeper blue above. Night: the
// same ground under a moon, the ambient blue-grey at about a sixth of the day's, fog in dark blue.
// Mountain: a pale sky and blue shade on the snow. Arena: a hot, hazy sky over sand.
Look lookOf(HuntLook look) {
  switch (look) {
    case HuntLook::Night:
      return {"Moon", {0.075f, 0.085f, 0.12f, 1.0f}, {0.55f, 0.65f, 0.95f, 1.0f}, 0.42f, {20.0f, 160.0f, 0.0f},
              {0.075f, 0.095f, 0.17f, 1.0f}, {0.008f, 0.012f, 0.045f, 1.0f}, true, 1.0f, {0.05f, 0.07f, 0.13f, 1.0f}, 0.016f};
    case HuntLook::Mountain:
      return {"Sun", {0.52f, 0.57f, 0.7f, 1.0f}, {1.0f, 0.97f, 0.92f, 1.0f}, 0.95f, {38.0f, 20.0f, 0.0f},
              {0.84f, 0.89f, 0.95f, 1.0f}, {0.46f, 0.62f, 0.86f, 1.0f}, false, 0.0f, {0.84f, 0.89f, 0.95f, 1.0f}, 0.005f};
    case HuntLook::Arena:
      return {"Sun", {0.48f, 0.44f, 0.4f, 1.0f}, {1.0f, 0.92f, 0.78f, 1.0f}, 1.05f, {50.0f, 150.0f, 0.0f},
              {0.9f, 0.83f, 0.7f, 1.0f}, {0.42f, 0.58f, 0.8f, 1.0f}, false, 0.0f, {0.9f, 0.83f, 0.7f, 1.0f}, 0.006f};
    case HuntLook::Day:
      break;
  }
  return {"Sun", {0.42f, 0.44f, 0.48f, 1.0f}, {1.0f, 0.93f, 0.8f, 1.0f}, 1.0f, {40.0f, 140.0f, 0.0f},
          {0.74f, 0.85f, 0.95f, 1.0f}, {0.24f, 0.47f, 0.85f, 1.0f}, false, 0.0f, {0.74f, 0.85f, 0.95f, 1.0f}, 0.004f};
}

}  // namespace

eng::Light* lightHuntingGround(eng::Engine& e, HuntLook which) {
  const Look look = lookOf(which);
  auto& settings = eng::RenderSettings::of(e);
  settings.ambientLight = look.ambient;
  settings.sky.enabled = true;
  settings.sky.horizon = look.horizon;
  settings.sky.zenith = look.zenith;
  settings.sky.moon = look.moon;
  settings.sky.stars = look.stars;
  // Distant scenery fades into the sky's own colour at the horizon.
  settings.fog = true;
  settings.fogColor = look.fogColor;
  settings.fogDensity = look.fogDensity;
  auto* light = object(e, look.lightName)->AddComponent<eng::Light>();
  light->type = eng::LightType::Directional;
  light->intensity = look.intensity;
  light->color = look.lightColor;
  light->castShadows = !look.moon;
  light->transform().setLocalEulerAngles(look.lightAngles);
  return light;
}

eng::Light* addFlashlight(eng::Engine& e, const HuntPlayer& player) {
  if (!player.view) return nullptr;
  // Under the weapon in hand, tipped a little down so the cone meets the ground a few steps ahead.
  eng::GameObject* torch = object(e, "Flashlight", player.view, Vec3(0.22f, -0.22f, 0.45f));
  torch->transform().setLocalEulerAngles(Vec3(4.0f, -2.0f, 0.0f));
  auto* light = torch->AddComponent<eng::Light>();
  light->type = eng::LightType::Spot;
  light->color = {1.0f, 0.86f, 0.62f, 1.0f};
  light->intensity = 2.2f;
  light->range = kFlashlightReach;
  light->spotAngle = 46.0f;
  return light;
}

}  // namespace content
