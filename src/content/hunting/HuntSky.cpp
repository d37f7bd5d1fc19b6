// Day, night, snow and sand: four skies over the hunting grounds.
#include "content/hunting/HuntSky.h"

#include "content/hunting/HuntGround.h"
#include "content/hunting/SceneKit.h"
#include "platform/log.h"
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

// Reads the fields a description gives over the look's own values.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  void colour(const nlohmann::json& object, const char* section, const char* key, Vec4& out) const {
    if (!object.is_object() || !object.contains(key)) return;
    const nlohmann::json& v = object[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      fault(section, key, "three numbers (red, green, blue)");
      return;
    }
    out = Vec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1.0f);
  }
  void number(const nlohmann::json& object, const char* section, const char* key, float& out) const {
    if (!object.is_object() || !object.contains(key)) return;
    if (!object[key].is_number() || object[key].get<float>() < 0.0f) {
      fault(section, key, "a number, 0 or more");
      return;
    }
    out = object[key].get<float>();
  }
  void flag(const nlohmann::json& object, const char* section, const char* key, bool& out) const {
    if (!object.is_object() || !object.contains(key)) return;
    if (!object[key].is_boolean()) {
      fault(section, key, "true or false");
      return;
    }
    out = object[key].get<bool>();
  }
  // "angles": [pitch down, heading] in degrees.
  void angles(const nlohmann::json& object, const char* section, Vec3& out) const {
    if (!object.is_object() || !object.contains("angles")) return;
    const nlohmann::json& v = object["angles"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      fault(section, "angles", "two numbers (degrees down from level, heading)");
      return;
    }
    out = Vec3(v[0].get<float>(), v[1].get<float>(), 0.0f);
  }

 private:
  void fault(const char* section, const char* key, const char* wanted) const {
    eng::Debug::LogError("Scene " + file_ + ": " + section + "." + key + " should be " + wanted + "; keeping the default");
  }
  const std::string& file_;
};

void readDescribed(Look& look, const DescribedLight& d) {
  const Reader read(d.file);
  read.colour(d.light, "light", "ambient", look.ambient);
  const char* body = look.moon ? "moon" : "sun";
  if (d.light.is_object() && d.light.contains(body)) {
    const nlohmann::json& l = d.light[body];
    const std::string section = std::string("light.") + body;
    read.colour(l, section.c_str(), "color", look.lightColor);
    read.number(l, section.c_str(), "intensity", look.intensity);
    read.angles(l, section.c_str(), look.lightAngles);
  }
  read.colour(d.sky, "sky", "horizon", look.horizon);
  read.colour(d.sky, "sky", "top", look.zenith);
  bool stars = look.stars > 0.0f;
  read.flag(d.sky, "sky", "stars", stars);
  look.stars = stars ? 1.0f : 0.0f;
  read.colour(d.fog, "fog", "color", look.fogColor);
  read.number(d.fog, "fog", "density", look.fogDensity);
}

}  // namespace

DescribedLight describedLight(const HuntGround& ground) {
  DescribedLight d;
  if (!ground.description) return d;
  d.file = ground.description->file;
  d.light = ground.description->light;
  d.sky = ground.description->sky;
  d.fog = ground.description->fog;
  return d;
}

eng::Light* lightHuntingGround(eng::Engine& e, HuntLook which, const DescribedLight& described) {
  Look look = lookOf(which);
  readDescribed(look, described);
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
