// Sky, shadows and spot lights as the window draws them: a grey floor, a box on it and the sun,
// drawn offscreen; each case compares a patch of the picture with one setting on and off. (The
// binary keeps its leak check off: see window_gl_test.cpp.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/Window.h"


namespace {

using namespace eng;
using namespace eng::window;

[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

constexpr int kWidth = 320, kHeight = 180;

void shape(Engine& e, PrimitiveShape kind, Vec3 at, Vec3 scale, Vec4 color) {
  GameObject* o = e.CreateObject("Shape");
  o->transform().setPosition(at);
  o->transform().setLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->shape = kind;
  r->color = color;
}

// Looking down at a floor from 12 m up, a 4 m box standing in the middle; the sun from over the
// camera's right, so the box's shadow falls to the picture's left.
struct LightScene {
  Engine engine;
  std::unique_ptr<FrontEnd> front;
  Light* sun = nullptr;
  int shots = 0;

  explicit LightScene(bool withBox = true) {
    engine.Build([&](Engine& e) {
      GameObject* cam = e.CreateObject("Main Camera");
      cam->setTag("MainCamera");
      cam->transform().setPosition(Vec3(0, 12, 0));
      cam->transform().setEulerAngles(Vec3(90, 0, 0));
      cam->AddComponent<Camera>()->backgroundColor = Vec4(0, 0, 0, 1);
      GameObject* light = e.CreateObject("Sun");
      light->transform().setEulerAngles(Vec3(45, -90, 0));  // travelling toward -x, down
      sun = light->AddComponent<Light>();
      sun->type = LightType::Directional;
      shape(e, PrimitiveShape::Plane, Vec3(0), Vec3(10, 1, 10), Vec4(0.6f, 0.6f, 0.6f, 1));
      if (withBox) shape(e, PrimitiveShape::Box, Vec3(0, 2, 0), Vec3(1.5f, 4, 1.5f), Vec4(0.6f, 0.6f, 0.6f, 1));
      RenderSettings::of(e).ambientLight = Vec4(0.2f, 0.2f, 0.2f, 1);
    });
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    options.width = kWidth;
    options.height = kHeight;
    front = std::make_unique<FrontEnd>(engine, options);
  }
  ~LightScene() { front.reset(); }
  RenderSettings& look() { return RenderSettings::of(engine); }

  // Mean brightness (0..255) of the patch w x h pixels with its centre at (x, y) from the top left.
  float brightness(int x, int y, int w = 12, int h = 12) {
    front->frame(true);
    if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) front->savePng(std::string(dir) + "/light_" + std::to_string(++shots) + ".png");
    const std::vector<std::uint8_t>& rgba = front->pixels();
    double sum = 0.0;
    for (int j = y - h / 2; j < y + h / 2; ++j)
      for (int i = x - w / 2; i < x + w / 2; ++i) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(j) * kWidth + i) * 4];
        sum += (p[0] + p[1] + p[2]) / 3.0;
      }
    return static_cast<float>(sum / (w * h));
  }
};

TEST(SceneLight, TheSunsShadowMapDarkensTheFloorBesideTheBoxOnlyWhenShadowsUseIt) {
  LightScene scene;
  ASSERT_TRUE(scene.front->open());
  // Left of the box, where its shadow lies, and far right, in the open sun.
  const int shadeX = kWidth / 2 - 36, openX = kWidth / 2 + 80, y = kHeight / 2;
  scene.look().shadows = ShadowKind::None;
  const float unshaded = scene.brightness(shadeX, y), open = scene.brightness(openX, y);
  EXPECT_NEAR(unshaded, open, 6.0f) << "without shadows the floor is lit alike";
  scene.look().shadows = ShadowKind::Map;
  const float shaded = scene.brightness(shadeX, y);
  EXPECT_LT(shaded, unshaded - 40.0f);
  EXPECT_NEAR(scene.brightness(openX, y), open, 6.0f) << "the open floor keeps its light";
  // Blobs are for creatures: the box carries none, so its shadow is gone at the medium preset.
  scene.look().shadows = ShadowKind::Blobs;
  EXPECT_NEAR(scene.brightness(shadeX, y), unshaded, 6.0f);
}

TEST(SceneLight, ABlobShadowDarkensTheGroundUnderItsObjectAtTheBlobPreset) {
  LightScene scene(false);
  scene.engine.Build([](Engine& e) {
    GameObject* creature = e.CreateObject("Creature");
    creature->AddComponent<BlobShadow>()->radius = 2.0f;
  });
  ASSERT_TRUE(scene.front->open());
  scene.look().shadows = ShadowKind::None;
  const float bare = scene.brightness(kWidth / 2, kHeight / 2);
  scene.look().shadows = ShadowKind::Blobs;
  const float under = scene.brightness(kWidth / 2, kHeight / 2);
  EXPECT_LT(under, bare * 0.75f);
  scene.look().shadows = ShadowKind::Map;
  EXPECT_NEAR(scene.brightness(kWidth / 2, kHeight / 2), bare, 6.0f) << "the shadow map leaves the blobs out";
}

TEST(SceneLight, ASpotLightLightsTheFloorInsideItsConeOnly) {
  LightScene scene(false);
  scene.sun->intensity = 0.0f;
  Light* torch = nullptr;
  scene.engine.Build([&](Engine& e) {
    GameObject* o = e.CreateObject("Torch");
    o->transform().setPosition(Vec3(0, 6, 0));
    o->transform().setEulerAngles(Vec3(90, 0, 0));  // straight down
    torch = o->AddComponent<Light>();
    torch->type = LightType::Spot;
    torch->spotAngle = 30.0f;
    torch->range = 20.0f;
    torch->intensity = 2.0f;
  });
  ASSERT_TRUE(scene.front->open());
  const float inside = scene.brightness(kWidth / 2, kHeight / 2), outside = scene.brightness(kWidth / 2 + 120, kHeight / 2);
  EXPECT_GT(inside, outside + 60.0f);
  torch->setEnabled(false);
  EXPECT_NEAR(scene.brightness(kWidth / 2, kHeight / 2), outside, 4.0f);
}

TEST(SceneLight, TheSkyGoesFromItsHorizonColourUpToItsZenith) {
  LightScene scene(false);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  cam->transform().setEulerAngles(Vec3(-30, 0, 0));  // looking up over the horizon
  RenderSettings& look = scene.look();
  look.sky.enabled = true;
  look.sky.horizon = Vec4(1.0f, 0.6f, 0.2f, 1);
  look.sky.zenith = Vec4(0.0f, 0.0f, 1.0f, 1);
  ASSERT_TRUE(scene.front->open());
  scene.front->frame(true);
  const std::uint8_t* top = &scene.front->pixels()[(5 * kWidth + kWidth / 2) * 4];
  const std::uint8_t* low = &scene.front->pixels()[((kHeight - 5) * kWidth + kWidth / 2) * 4];
  EXPECT_GT(top[2], top[0]) << "blue above";
  EXPECT_GT(low[0], low[2]) << "the horizon's orange below";
  look.sky.enabled = false;
  scene.front->frame(true);
  const std::uint8_t* plain = &scene.front->pixels()[(5 * kWidth + kWidth / 2) * 4];
  EXPECT_EQ(plain[0] + plain[1] + plain[2], 0) << "without a sky the camera's black background shows";
}

}  // namespace
