// The prey of a hunt as the player sees them in the window, by day and by night: a dinosaur and a
// deer of level 1 in front of the player, drawn offscreen. DINO_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/hunting/HuntingGame.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"
#include "shared/Keys.h"

namespace {

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

// Pixels, in the middle third of the picture, close to the colour (each channel within 0.2).
int pixelsLike(const std::vector<std::uint8_t>& rgba, int width, Vec3 colour) {
  const int height = static_cast<int>(rgba.size() / 4) / width;
  int count = 0;
  for (int y = height / 3; y < 2 * height / 3; ++y)
    for (int x = width / 3; x < 2 * width / 3; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const Vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
      if (glm::all(glm::lessThan(glm::abs(c - colour), Vec3(0.2f)))) ++count;
    }
  return count;
}

struct CreatureScreen {
  Engine engine;
  std::unique_ptr<FrontEnd> front;

  // Level 1 of the day or night jungle, the player a few metres from the level's dinosaur or deer,
  // looking at its flank.
  template <class Prey>
  void show(const char* scene, std::string_view mode, float metres, const std::string& picture, int bulletHit = 1,
            int frames = 20) {
    content::registerHuntingGame(engine);
    engine.StartFirstScene();
    engine.prefs().SetString(keys::mode, mode);
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    front = std::make_unique<FrontEnd>(engine, options);
    ASSERT_TRUE(front->open());
    front->frame();
    Prey* prey = engine.FindObjectOfType<Prey>();
    GameObject* player = engine.FindWithTag("Player");
    ASSERT_TRUE(prey && player);
    if (metres > 0.0f) placePlayer(*player, *prey, metres);
    prey->BulletHit = bulletHit;
    for (int i = 0; i < frames; ++i) front->frame(i == frames - 1);
    if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) front->savePng((std::filesystem::path(dir) / picture).string());
  }

  static void placePlayer(GameObject& player, const Component& prey, float metres) {
    const Vec3 at = prey.transform().position();
    const Vec3 side = prey.transform().right() * 0.85f + prey.transform().forward() * 0.5f;
    const Vec3 from = at + side * metres + Vec3(0.0f, 1.1f, 0.0f);
    player.transform().setPosition(from);
    player.transform().LookAt(Vec3(at.x, from.y, at.z));
  }
  ~CreatureScreen() { front.reset(); }
};

TEST(CreatureScreens, ADinosaurNearThePlayerStandsOutByDay) {
  CreatureScreen screen;
  screen.show<DinoAi>("Jungle", keys::modeModernDay, 14.0f, "creatures_day.png");
  // The big dinosaur's rust-orange skin, lit by the sun.
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.8f, 0.4f, 0.15f)), 500);
}

TEST(CreatureScreens, ADinosaurNearThePlayerStandsOutByNight) {
  CreatureScreen screen;
  screen.show<DinoAi>("Jungle1", keys::modeModernNight, 14.0f, "creatures_night.png");
  // Dim but plainly brighter than the dark ground round it.
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.35f, 0.17f, 0.06f)), 500);
}

// A hurt dinosaur turns on the player, its health bar over it at two thirds.
TEST(CreatureScreens, AHurtDinosaurShowsItsHealthBar) {
  CreatureScreen screen;
  screen.show<DinoAi>("Jungle", keys::modeModernDay, 16.0f, "hurt_dino.png", 2);
  // The bar's red fill, drawn over the world.
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.9f, 0.12f, 0.1f)), 100);
}

// A dead dinosaur lies on its side.
TEST(CreatureScreens, ADeadDinosaurLiesOnItsSide) {
  CreatureScreen screen;
  screen.show<DinoAi>("Jungle", keys::modeModernDay, 14.0f, "dead_dino.png", 4, 90);
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.8f, 0.4f, 0.15f)), 300);
}

// From the player's start, without a step: the two prey of level 1 stand in view, plainly more
// than specks.
TEST(CreatureScreens, LevelOnesPreyAreInViewFromTheStart) {
  CreatureScreen screen;
  screen.show<DinoAi>("Jungle", keys::modeModernDay, 0.0f, "level1_start.png");
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.8f, 0.4f, 0.15f)), 150);
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.76f, 0.5f, 0.27f)), 40);
}

TEST(CreatureScreens, ADeerNearThePlayerStandsOutByDay) {
  CreatureScreen screen;
  screen.show<DeerAi>("Jungle", keys::modeModernDay, 7.0f, "deer_day.png");
  // The deer's tan coat.
  EXPECT_GT(pixelsLike(screen.front->pixels(), screen.front->width(), Vec3(0.76f, 0.5f, 0.27f)), 300);
}

// The menu's quick start on a fresh store: the night jungle with every prey group out, seen from
// the player's start. Only the tags of prey in sight and in range show, not all of them along the
// horizon.
TEST(CreatureScreens, TheQuickStartShowsOnlyTheTagsOfPreyInSightAndRange) {
  Engine engine;
  content::registerHuntingGame(engine);
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle1"));
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  FrontEnd front(engine, options);
  ASSERT_TRUE(front.open());
  for (int i = 0; i < 30; ++i) front.frame(i == 29);
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) front.savePng((std::filesystem::path(dir) / "quick_start.png").string());
  const std::size_t prey = engine.FindObjectsOfType<DinoAi>().size() + engine.FindObjectsOfType<DeerAi>().size();
  ASSERT_GT(prey, 100u);
  std::size_t tags = 0;
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::WorldLabel) ++tags;
  EXPECT_GT(tags, 0u);
  EXPECT_LT(tags, prey / 3);
}

}  // namespace
