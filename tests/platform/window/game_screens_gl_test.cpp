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
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"
#include "creatures/DinoAi.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/render/Camera.h"
#include "platform/terrain/Terrain.h"

// Plays the hunting game through a hidden window and judges it by captured pixels, by engine state
// and by the rectangles of the laid-out widgets. A test fills an engine, opens a FrontEnd over it
// and runs frames; pixels are read after a frame called with true. Input goes in as SDL events,
// which must be pushed after the window is open and need a further frame to take effect. The
// engine has to outlive its FrontEnd, so it is declared first wherever both appear. The function
// here switches off AddressSanitizer's leak check for the whole test program.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

// The initializer runs before main, so the drivers are chosen before a test opens SDL. The final 0
// keeps a value already in the environment, which lets a caller pick another driver.
[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

// Packs red, green and blue into one key and leaves alpha out: (1, 2, 3) becomes 1 + 512 + 196608
// = 197121. A frame of one flat colour gives 1, an empty buffer 0.
std::size_t distinctColours(const std::vector<std::uint8_t>& rgba) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
  return seen.size();
}

struct GameScreen : ::testing::Test {
  Engine engine;
  std::unique_ptr<FrontEnd> front;

  // Has to return void because ASSERT_TRUE returns from the function it stands in. The scene is
  // switched before the window opens, so the first frame already belongs to it.
  void show(const char* scene, int frames) {
    content::registerHuntingGame(engine);
    engine.StartFirstScene();
    engine.scenes().switchNow(engine.scenes().buildIndexOf(scene));
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    front = std::make_unique<FrontEnd>(engine, options);
    ASSERT_TRUE(front->open());
    // Only the last frame passes true, so the pixels kept are those after the scene has settled:
    // with 10 frames, the one at i = 9.
    for (int i = 0; i < frames; ++i) front->frame(i == frames - 1);
    if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR"))
      front->savePng((std::filesystem::path(dir) / (std::string(scene) + ".png")).string());
  }
  // Closes the window while the engine it was built over still exists.
  void TearDown() override { front.reset(); }
};

TEST_F(GameScreen, TheMainMenuShowsItsChineseTextInManyColours) {
  show("MainMenu", 10);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_GT(distinctColours(front->pixels()), 100u);
  // One of the three glyphs is enough; the check is that Chinese text reached the font, not which
  // caption did.
  EXPECT_TRUE(front->hasGlyph(U'猎') || front->hasGlyph(U'开') || front->hasGlyph(U'始'));
}

// Mean of the colour channels on a scale of 0 to 255, alpha ignored. Pixels (30, 60, 90) and (0,
// 0, 0) give 180 / (2 * 3) = 30. An empty buffer returns 0 instead of dividing by zero.
double brightness(const std::vector<std::uint8_t>& rgba) {
  double sum = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
  return rgba.empty() ? 0.0 : sum / (rgba.size() / 4 * 3.0);
}

TEST(GameScreens, TheNightHuntLooksDarkerThanTheDayHunt) {
  double day = 0, night = 0;
  for (const char* scene : {"Jungle", "Jungle1"}) {
    // Each scene gets an engine of its own, so nothing from the day hunt carries over into the
    // night one.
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
  // The margin keeps a trifling difference from passing: a day mean of 100 needs a night mean
  // below 80.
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
  // Without this check, a hunt that never ran would also pass the test for zero below.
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
  // The 40 frames run below must outlast this half second, so a frame has to advance the advert by
  // 12.5 ms or more; at 60 frames a second they come to about 0.67 s.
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

  // Adding 10 tells the failures apart: 11 would mean that the closed advert paid, 2 that the
  // first reward was paid again.
  Constant::get()->openVideo([&] { paid += 10; });
  front.frame();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_ESCAPE;  // Escape closes the advert like its close button
  SDL_PushEvent(&e);
  // Long enough for the advert to have run out by itself, so a reward that was merely delayed
  // would show up.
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
  // The rectangle's centre goes straight into the mouse event, so the default UiScreen has to
  // match the size of the window opened with default options.
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Button && item.widget && item.widget->gameObject()->name() == "QuickStart") quick = item.rect;
  ASSERT_GT(quick.width, 0.0f) << "the menu shows its quick-start button";
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(quick.x + quick.width / 2);
  e.button.y = static_cast<int>(quick.y + quick.height / 2);
  SDL_PushEvent(&e);
  // Press and release share SDL's button structure, so the button and position set above stay
  // valid for the release.
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  // The menu may hold the next scene behind its loading bar for a few seconds.
  for (int i = 0; i < 600 && engine.scenes().activeSceneName() == "MainMenu"; ++i) front->frame();
  EXPECT_NE(engine.scenes().activeSceneName(), "MainMenu");
}

}  // namespace

namespace {

// Returns the first button whose object has this name, or an empty Rect; callers test the width
// before clicking.
Rect buttonRect(Engine& engine, const std::string& name) {
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Button && item.widget && item.widget->gameObject()->name() == name) return item.rect;
  return {};
}

// Only queues the press and release, with fractions of a pixel cut off. The caller must run frames
// afterwards for the click to be handled.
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
  // Measured before the panels open, since the click is aimed at where the button lies beneath
  // them.
  const Rect quick = buttonRect(engine, "QuickStart");
  ASSERT_GT(quick.width, 0.0f);
  // The mountain's level list opens over the menu, as from the mode choice.
  auto* opener = engine.FindObjectOfType<PanelOpener>();
  ASSERT_NE(opener, nullptr);
  eng::GameObject* canvas = opener->gameObject();
  for (const char* screen : {"ModePanel", "MountainLevels"}) opener->Open(canvas->FindChild(screen));
  front->frame();
  clickAt(Vec2(quick.x + quick.width / 2, quick.y + quick.height / 2));
  // Gives a click that slipped through time to start a scene change before the scene is checked.
  for (int i = 0; i < 120; ++i) front->frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu") << "the quick start under the level list took the click";
  EXPECT_TRUE(canvas->FindChild("MountainLevels")->activeInHierarchy());
}

// The part of the picture the weapon in hand covers: the frame with its camera against the same
// frame without it.
double shareCoveredByTheWeapon(FrontEnd& front, Engine& engine) {
  // Returns a share from 0 to 1, or -1 when there is no weapon camera or nothing to compare. The
  // -1 fails the callers' lower bound, so a missing camera can't pass as a weapon that covers
  // little.
  Camera* hand = nullptr;
  for (Camera* c : Camera::allCameras())
    if (c->gameObject()->name() == "WeaponCamera") hand = c;
  if (!hand) return -1.0;
  front.frame(true);
  // A copy, because the second capture below replaces the front's own pixels.
  const std::vector<std::uint8_t> with = front.pixels();
  const float scale = engine.time().timeScale;
  engine.time().timeScale = 0.0f;  // the same world, only the weapon taken away
  hand->setEnabled(false);
  front.frame(true);
  // Camera and time scale are put back before the comparison, since the caller goes on to select
  // and draw the next weapon.
  hand->setEnabled(true);
  engine.time().timeScale = scale;
  const std::vector<std::uint8_t>& without = front.pixels();
  std::size_t differ = 0, count = 0;
  // A pixel counts when its three channel differences add up to more than 24: 8 + 8 + 8 is still
  // taken as equal, 8 + 8 + 9 is not.
  for (std::size_t i = 0; i + 3 < with.size() && i + 3 < without.size(); i += 4, ++count)
    if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) + std::abs(with[i + 2] - without[i + 2]) > 24)
      ++differ;
  return count ? static_cast<double>(differ) / static_cast<double>(count) : -1.0;
}

TEST(GameScreens, EachWeaponInHandShowsWithoutCoveringMuchOfTheView) {
  Engine engine;
  content::registerHuntingGame(engine);
  // Set before the first scene starts, so all eight weapons are owned by the time the hunt builds
  // its weapon order.
  for (int i = 0; i < 8; ++i) engine.prefs().SetInt("currentWeapon" + std::to_string(i), 1);
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle"));
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  FrontEnd front(engine, options);
  ASSERT_TRUE(front.open());
  for (int i = 0; i < 3; ++i) front.frame();
  auto* manager = engine.FindObjectOfType<kit::WeaponManager>();
  ASSERT_NE(manager, nullptr);
  const int positions = static_cast<int>(manager->weaponOrder.size());
  ASSERT_EQ(positions, 10) << "the knife, the room's eight weapons and the grenades";
  for (int position = 0; position < positions; ++position) {
    SCOPED_TRACE(manager->weaponOrder[position]->gameObject()->name());
    manager->SelectWeapon(position);
    for (int i = 0; i < 30; ++i) front.frame(i == 29);  // the weapon comes up
    if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR"))
      front.savePng((std::filesystem::path(dir) / ("hunt_weapon_" + std::to_string(position) + ".png")).string());
    const double covered = shareCoveredByTheWeapon(front, engine);
    // Of a million pixels, the weapon must change more than 3,000 and fewer than 120,000.
    EXPECT_GT(covered, 0.003) << "the weapon shows";
    EXPECT_LT(covered, 0.12) << "the weapon leaves the view free";
  }
}

TEST(GameScreens, TheWeaponInHandReadsInTheNightJungle) {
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
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR"))
    front.savePng((std::filesystem::path(dir) / "hunt_weapon_night.png").string());
  EXPECT_GT(shareCoveredByTheWeapon(front, engine), 0.003) << "the pistol stands out of the dark";
}

}  // namespace

namespace {

// Rows lie one after another at four bytes a pixel: at width 100, (10, 2) starts at byte (200 +
// 10) * 4 = 840. There is no bounds check, and the pointer goes into the front's buffer, so read
// it before drawing another frame.
const std::uint8_t* pixelAt(const FrontEnd& front, int x, int y) {
  return front.pixels().data() + (static_cast<std::size_t>(y) * front.width() + x) * 4;
}

// A hit, a kill and a bite from behind on the left, drawn: the kill's mark on the crosshair, the
// coins above it and the red left edge.
TEST(GameScreens, TheHuntShowsItsHitMarkKillCoinsAndABiteAtTheEdge) {
  Engine engine;
  content::registerHuntingGame(engine);
  engine.prefs().SetString("mode", "modernDay");
  engine.StartFirstScene();
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle"));
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  FrontEnd front(engine, options);
  ASSERT_TRUE(front.open());
  for (int i = 0; i < 30; ++i) front.frame();
  kit::Weapon* pistol = engine.FindObjectOfType<kit::WeaponManager>()->currentWeapon();
  auto* dino = engine.FindObjectOfType<DinoAi>();
  ASSERT_TRUE(pistol && dino);
  Transform& eye = Camera::main()->transform();
  // Places the dinosaur relative to the camera. Both directions are flattened before being
  // normalized, so a tilted view doesn't shorten the distance, and the height comes from the
  // terrain, or 0 without one.
  auto stand = [&](float right, float ahead) {
    Vec3 forward = eye.forward(), across = eye.right();
    forward.y = across.y = 0.0f;
    Vec3 at = eye.position() + glm::normalize(forward) * ahead + glm::normalize(across) * right;
    const Terrain* ground = engine.FindObjectOfType<Terrain>();
    dino->transform().setPosition(Vec3(at.x, ground ? ground->heightAt(at.x, at.z) : 0.0f, at.z));
  };
  for (int shot = 0; shot < 3; ++shot) {
    // Repeated for each shot, because the 20 frames after the last one let the dinosaur move out
    // of the line of fire.
    stand(0.0f, 12.0f);
    front.frame();
    ASSERT_TRUE(pistol->Fire());
    for (int i = 0; i < 20; ++i) front.frame();
  }
  stand(0.0f, 12.0f);
  front.frame();
  ASSERT_TRUE(pistol->Fire());  // the body still takes hits while it lies there
  auto* player = engine.FindObjectOfType<kit::FPSPlayer>();
  player->hitPoints = 20.0f;
  // Announces the bite directly, from 3 to the left and 2 behind the eye, so no creature has to
  // attack. The very next frame is the one captured, with the fourth shot's mark still fresh.
  kit::CombatEvents::announce(kit::PlayerHurt{eye.position() - eye.right() * 3.0f - eye.forward() * 2.0f, 10.0f});
  front.frame(true);
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR"))
    front.savePng((std::filesystem::path(dir) / "hunt_feedback.png").string());
  const int w = front.width(), h = front.height();
  const std::uint8_t* left = pixelAt(front, 10, h / 2);
  EXPECT_GT(left[0], left[1] + 60) << "the left edge flashes red";
  // Samples the upper left diagonal of the crosshair, 26 pixels out from the centre both ways.
  const std::uint8_t* tick = pixelAt(front, w / 2 - 26, h / 2 - 26);
  EXPECT_GT(tick[0], tick[1] + 100) << "the hit mark on the crosshair, in the kill colour";
}

}  // namespace
