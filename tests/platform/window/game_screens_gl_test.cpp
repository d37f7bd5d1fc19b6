// The hunting game's own screens in the window: the main menu and a hunt frame, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <SDL.h>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/PanelOpener.h"
#include "shared/Constant.h"
#include "shared/RewardNode.h"
#include "platform/window/SimulatedHost.h"
#include "platform/window/UiLayout.h"
#include "platform/window/Window.h"

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace eng;
using namespace eng::window;

[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

std::size_t distinctColours(const std::vector<std::uint8_t>& rgba) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
  return seen.size();
}

struct GameScreen : ::testing::Test {
  Engine engine;
  std::unique_ptr<FrontEnd> front;

  void show(const char* scene, int frames) {
    content::registerHuntingGame(engine);
    engine.StartFirstScene();
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    front = std::make_unique<FrontEnd>(engine, options);
    ASSERT_TRUE(front->open());
    for (int i = 0; i < frames; ++i) front->frame(i == frames - 1);
    if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR"))
      front->savePng((std::filesystem::path(dir) / (std::string(scene) + ".png")).string());
  }
  void TearDown() override { front.reset(); }
};

TEST_F(GameScreen, TheMainMenuShowsItsChineseTextInManyColours) {
  show("MainMenu", 10);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_GT(distinctColours(front->pixels()), 100u);
  EXPECT_TRUE(front->hasGlyph(U'猎') || front->hasGlyph(U'开') || front->hasGlyph(U'始'));
}

double brightness(const std::vector<std::uint8_t>& rgba) {
  double sum = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
  return rgba.empty() ? 0.0 : sum / (rgba.size() / 4 * 3.0);
}

TEST(GameScreens, TheNightHuntLooksDarkerThanTheDayHunt) {
  double day = 0, night = 0;
  for (const char* scene : {"Jungle", "Jungle1"}) {
    Engine engine;
    content::registerHuntingGame(engine);
    engine.StartFirstScene();
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    FrontEnd front(engine, options);
    ASSERT_TRUE(front.open());
    for (int i = 0; i < 5; ++i) front.frame(i == 4);
    (std::string(scene) == "Jungle" ? day : night) = brightness(front.pixels());
  }
  EXPECT_LT(night, day * 0.8);
}

TEST_F(GameScreen, AHuntFrameShowsTheScene) {
  show("Jungle", 10);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Jungle");
  EXPECT_GT(distinctColours(front->pixels()), 200u);
}

}  // namespace

namespace {

TEST_F(GameScreen, EscapePausesTheGamesHunt) {
  show("Jungle", 5);
  ASSERT_GT(engine.time().timeScale, 0.0f);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  front->frame();
  EXPECT_EQ(engine.time().timeScale, 0.0f);
}

}  // namespace

namespace {

// The whole advert road on the desktop: bridge, simulated host, overlay, callback receiver.
TEST(GameAdverts, AnAdvertWatchedInTheWindowPaysThroughTheBridgeAndAClosedOneDoesNot) {
  Engine engine;
  engine.Build([](Engine& e) {
    e.CreateObject("Bridge")->AddComponent<Constant>()->isTest = false;
    e.CreateObject("RewardReceiver")->AddComponent<RewardNode>();
  });
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  options.simulatedHost = true;
  options.advertSeconds = 0.5f;
  FrontEnd front(engine, options);
  ASSERT_TRUE(front.open());
  front.frame();
  ASSERT_NE(Constant::get(), nullptr);

  int paid = 0;
  Constant::get()->openVideo([&] { ++paid; });
  EXPECT_EQ(paid, 0) << "on the phone the reward waits for the advert";
  for (int i = 0; i < 40; ++i) front.frame();
  EXPECT_EQ(paid, 1);

  Constant::get()->openVideo([&] { paid += 10; });
  front.frame();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_ESCAPE;  // Escape closes the advert like its close button
  SDL_PushEvent(&e);
  for (int i = 0; i < 40; ++i) front.frame();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(front.host()->advertsAbandoned(), 1);

  Constant::get()->showTip("该模式未解锁");
  front.frame();
  EXPECT_EQ(front.host()->toastText(), "该模式未解锁");
  EXPECT_TRUE(front.host()->toastShowing());
  for (int i = 0; i < 120; ++i) front.frame();
  EXPECT_FALSE(front.host()->toastShowing()) << "a tip shows for two seconds";
}

}  // namespace

namespace {

TEST_F(GameScreen, AClickOnQuickStartLeavesTheMainMenu) {
  show("MainMenu", 5);
  Rect quick;
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Button && item.widget && item.widget->gameObject()->name() == "QuickStart") quick = item.rect;
  ASSERT_GT(quick.width, 0.0f) << "the menu shows its quick-start button";
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(quick.x + quick.width / 2);
  e.button.y = static_cast<int>(quick.y + quick.height / 2);
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  // The menu may hold the next scene behind its loading bar for a few seconds.
  for (int i = 0; i < 600 && engine.scenes().activeSceneName() == "MainMenu"; ++i) front->frame();
  EXPECT_NE(engine.scenes().activeSceneName(), "MainMenu");
}

}  // namespace

namespace {

Rect buttonRect(Engine& engine, const std::string& name) {
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Button && item.widget && item.widget->gameObject()->name() == name) return item.rect;
  return {};
}

void clickAt(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
}

TEST_F(GameScreen, AClickOnAButtonUnderAnOpenScreenReachesNothingBeneath) {
  show("MainMenu", 5);
  const Rect quick = buttonRect(engine, "QuickStart");
  ASSERT_GT(quick.width, 0.0f);
  // The mountain's level list opens over the menu, as from the mode choice.
  auto* opener = engine.FindObjectOfType<PanelOpener>();
  ASSERT_NE(opener, nullptr);
  eng::GameObject* canvas = opener->gameObject();
  for (const char* screen : {"ModePanel", "MountainLevels"}) opener->Open(canvas->FindChild(screen));
  front->frame();
  clickAt(Vec2(quick.x + quick.width / 2, quick.y + quick.height / 2));
  for (int i = 0; i < 120; ++i) front->frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu") << "the quick start under the level list took the click";
  EXPECT_TRUE(canvas->FindChild("MountainLevels")->activeInHierarchy());
}

}  // namespace
