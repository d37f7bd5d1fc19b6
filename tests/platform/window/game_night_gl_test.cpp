// The night jungle as the player sees it: the ground readable under the moon, and a dinosaur 30 m
// ahead lit by the flashlight on the weapon. DINO_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/hunting/HuntingGame.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "platform/render/Light.h"
#include "platform/window/Window.h"
#include "shared/Keys.h"

namespace {

using namespace eng;
using namespace eng::window;

[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

struct Box {
  int x0, y0, x1, y1;  // pixels, top left inclusive to bottom right exclusive
};

float meanBrightness(const FrontEnd& front, Box b) {
  double sum = 0.0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      const std::uint8_t* p = &front.pixels()[(static_cast<std::size_t>(y) * front.width() + x) * 4];
      sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
  return static_cast<float>(sum / ((b.x1 - b.x0) * (b.y1 - b.y0)));
}

struct NightHunt {
  Engine engine;
  std::unique_ptr<FrontEnd> front;

  // Modern-night level 1 from the player's start.
  NightHunt() {
    content::registerHuntingGame(engine);
    engine.StartFirstScene();
    engine.prefs().SetString(keys::mode, keys::modeModernNight);
    engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle1"));
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    front = std::make_unique<FrontEnd>(engine, options);
  }
  ~NightHunt() { front.reset(); }

  void show(const std::string& picture, int frames = 20) {
    for (int i = 0; i < frames; ++i) front->frame(i == frames - 1);
    if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) front->savePng((std::filesystem::path(dir) / picture).string());
  }
  Light* flashlight() {
    for (Light* l : engine.FindObjectsOfType<Light>())
      if (l->type == LightType::Spot) return l;
    return nullptr;
  }
};

TEST(NightScreens, TheGroundStaysReadableUnderTheMoon) {
  NightHunt night;
  ASSERT_TRUE(night.front->open());
  night.show("night_start.png");
  const int w = night.front->width(), h = night.front->height();
  EXPECT_GE(meanBrightness(*night.front, {0, h / 2, w, h}), 25.0f) << "the lower half of the screen";
  // Even the ground beside the flashlight's cone, at the lower left, is not black.
  EXPECT_GE(meanBrightness(*night.front, {0, 3 * h / 4, w / 5, h}), 18.0f);
}

TEST(NightScreens, TheFlashlightLightsADinosaurThirtyMetresAhead) {
  NightHunt night;
  ASSERT_TRUE(night.front->open());
  night.front->frame();
  auto* dino = night.engine.FindObjectOfType<DinoAi>();
  GameObject* player = night.engine.FindWithTag("Player");
  ASSERT_TRUE(dino && player);
  const Vec3 at = dino->transform().position();
  Vec3 away = dino->transform().right();
  away.y = 0.0f;
  const Vec3 from = at + glm::normalize(away) * 30.0f + Vec3(0.0f, 1.1f, 0.0f);
  player->transform().setPosition(from);
  player->transform().LookAt(Vec3(at.x, from.y, at.z));
  dino->BulletHit = 1;  // it stands and looks about rather than walking off
  // Only the dinosaur in front: the level's deer stays out of the picture.
  for (DeerAi* deer : night.engine.FindObjectsOfType<DeerAi>()) deer->gameObject()->SetActive(false);
  night.show("night_dino_30m.png", 10);
  const int w = night.front->width(), h = night.front->height();
  // The dinosaur stands in the middle of the view, a little below the crosshair.
  const Box middle{w / 2 - 60, h / 2 - 40, w / 2 + 60, h / 2 + 40};
  const float lit = meanBrightness(*night.front, middle);
  Light* torch = night.flashlight();
  ASSERT_NE(torch, nullptr);
  torch->setEnabled(false);
  night.show("night_dino_30m_dark.png", 1);
  const float dark = meanBrightness(*night.front, middle);
  EXPECT_GT(lit, dark + 8.0f) << "lit " << lit << ", without the flashlight " << dark;
}

}  // namespace
