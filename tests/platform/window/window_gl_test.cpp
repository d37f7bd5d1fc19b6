// The window under SDL's offscreen driver: screenshots that show something, clicks and keys that
// reach the game, the advert overlay. Mesa draws the same pixels every run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "fixtures.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/PointerPicture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/window/SimulatedHost.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"
#include "support/temp_dir.h"

// Mesa's GL driver keeps a few allocations to the end of the process.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

int errorLines() {
  int errors = 0;
  for (const LogLine& line : Debug::lines())
    if (line.level == LogLevel::Error) ++errors;
  return errors;
}

// The initialiser runs before main, so the drivers are chosen before a test starts SDL. With
// overwrite 0, a driver already set in the environment wins.
[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

// Packs red, green and blue into one number per pixel and leaves alpha out, so a picture of a
// single flat colour counts as 1 however large it is.
std::size_t distinctColours(const std::vector<std::uint8_t>& rgba) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
  return seen.size();
}

// Pixels inside the rectangle close to white (the captions are white on coloured buttons).
int whitishPixels(const FrontEnd& front, const Rect& r) {
  // The rectangle must lie inside the picture, as the loop does not clip it, and the pixels must
  // come from a frame drawn with true. A pixel counts only when all three channels are above 220,
  // which leaves out the coloured face of a button.
  int count = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const std::uint8_t* p = &front.pixels()[(static_cast<std::size_t>(y) * front.width() + x) * 4];
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++count;
    }
  return count;
}

// Lays the screen out afresh instead of asking the front end, so the result fits only a window of
// the default UiScreen size. Without a match it records a failure and returns an empty rectangle,
// and the calling test goes on.
Rect rectOfButton(Engine& engine, const char* objectName) {
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Button && item.widget && item.widget->gameObject()->name() == objectName) return item.rect;
  ADD_FAILURE() << "no button " << objectName;
  return {};
}

// Queues press and release together, so the next frame handles the whole click. The position set
// for the press stays in the event for the release. Fractions of a pixel are cut off.
void pushClick(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// Fills in only the key symbol and the state. A key pushed down stays held until a matching call
// with false.
void pushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// For the tests that build their own FrontEnd; the fixture's open() sets the same two options
// itself.
WindowOptions quietOptions() {
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  return options;
}

// The engine is declared before the front end that refers to it, and TearDown drops the front end
// while the engine is still alive. Tests call open() themselves because some need their own
// options.
struct WindowFixture : ::testing::Test {
  Engine engine;
  std::unique_ptr<FrontEnd> front;

  void open(WindowOptions options = {}) {
    // Clears the log first, so errorLines() counts only what this test causes.
    Debug::clear();
    windowtest::addScenes(engine);
    // Set after the caller's options arrive, so no test can show a window or play sound by
    // mistake.
    options.hidden = true;
    options.sound = false;
    front = std::make_unique<FrontEnd>(engine, options);
    ASSERT_TRUE(front->open()) << "no offscreen GL here";
  }
  void TearDown() override { front.reset(); }
};

TEST(WindowDisplay, TheOffscreenDriverCountsAsADisplay) { EXPECT_TRUE(displayAvailable()); }

TEST_F(WindowFixture, TheMenuScreenshotShowsItsChineseCaptions) {
  open();
  // Only the last of the three frames is asked for with true, and that is the one whose pixels are
  // read.
  for (int i = 0; i < 3; ++i) front->frame(i == 2);
  ASSERT_EQ(front->pixels().size(), 1280u * 720u * 4u);
  EXPECT_GT(distinctColours(front->pixels()), 50u);
  EXPECT_TRUE(front->hasGlyph(U'狩'));
  EXPECT_TRUE(front->hasGlyph(U'设'));
  // The caption's strokes are drawn in white over the orange button.
  EXPECT_GT(whitishPixels(*front, rectOfButton(engine, "Start")), 150);

  const testsupport::TempDir dir("window-test");
  const auto file = dir.path() / "menu.png";
  ASSERT_TRUE(front->savePng(file.string()));
  std::ifstream png(file, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file begins with the byte 0x89 followed by the letters PNG, so the comparison starts at
  // the second byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_EQ(errorLines(), 0) << "no error line while drawing the menu";
}

TEST_F(WindowFixture, AHuntFrameShowsTheLitFoggyScene) {
  open();
  engine.scenes().LoadScene("Hunt");
  for (int i = 0; i < 3; ++i) front->frame(i == 2);
  EXPECT_GT(distinctColours(front->pixels()), 200u);
  // The middle of the view is ground or trees, not sky.
  const std::uint8_t* middle = &front->pixels()[(360u * 1280u + 640u) * 4u];
  // The offset picks row 360, column 640, the centre of a 1280 by 720 picture. Bytes 1 and 2 are
  // green and blue, and a sky would have more blue than green.
  EXPECT_GT(middle[1], middle[2]);
}

TEST_F(WindowFixture, TheSameFramesAlwaysShowTheSamePicture) {
  open();
  engine.scenes().LoadScene("Hunt");
  for (int i = 0; i < 4; ++i) front->frame(i == 3);
  // A copy is needed, because the front end that owns the pixels is destroyed next, before the
  // second one opens its window.
  const std::vector<std::uint8_t> first = front->pixels();
  front.reset();

  Engine again;
  windowtest::addScenes(again);
  again.scenes().LoadScene("Hunt");
  FrontEnd second(again, quietOptions());
  ASSERT_TRUE(second.open());
  // The same count of four frames as in the first run: the fixed step then gives both engines the
  // same game time, without which the pictures could differ.
  for (int i = 0; i < 4; ++i) second.frame(i == 3);
  EXPECT_TRUE(first == second.pixels());
}

TEST_F(WindowFixture, AMouseClickOnTheStartButtonLoadsTheHunt) {
  open();
  front->frame();
  const Rect start = rectOfButton(engine, "Start");
  pushClick(Vec2(start.x + start.width / 2, start.y + start.height / 2));
  front->frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Hunt");
}

TEST_F(WindowFixture, AClickBesideEveryButtonChangesNothing) {
  open();
  front->frame();
  pushClick(Vec2(20, 20));
  front->frame();
  // One more frame, so that a scene change begun by the click would have time to show.
  front->frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
}

TEST_F(WindowFixture, EscapePausesTheHuntThroughItsPauseButton) {
  open();
  engine.scenes().LoadScene("Hunt");
  front->frame();
  front->frame();
  pushClick(Vec2(640, 500));  // into the scene: mouse look takes the pointer
  front->frame();
  EXPECT_TRUE(front->pointerCaptured());

  pushKey(SDLK_ESCAPE, true);
  front->frame();
  auto* pauser = engine.FindObjectOfType<windowtest::HuntPauser>();
  ASSERT_NE(pauser, nullptr);
  // Exactly one pause: the single key press must not act twice. The stopped time scale and the
  // freed pointer below follow from the same press.
  EXPECT_EQ(pauser->pauses, 1);
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_FALSE(front->pointerCaptured());
}

TEST_F(WindowFixture, KeysReachTheInputByTheirNamesAndMoveTheWalkAxes) {
  open();
  front->frame();
  pushKey(SDLK_w, true);
  pushKey(SDLK_DELETE, true);
  front->frame();
  EXPECT_TRUE(engine.input().key("w"));
  EXPECT_TRUE(engine.input().key("delete"));
  // The w key alone drives the axis to its full +1; delete is pressed only to check a key with a
  // longer name.
  EXPECT_EQ(engine.input().axis("Vertical"), 1.0f);
  pushKey(SDLK_w, false);
  front->frame();
  front->frame();
  EXPECT_FALSE(engine.input().key("w"));
  EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
}

TEST_F(WindowFixture, TheSimulatedAdvertCountsDownAndItsCloseButtonAbandonsIt) {
  // The counter is static, so successes from an earlier test would otherwise be counted here.
  windowtest::PrizeDesk::successes = 0;
  WindowOptions options;
  options.simulatedHost = true;
  options.advertSeconds = 1.0f;
  open(options);
  engine.Build([](Engine& e) { e.CreateObject("Receiver")->AddComponent<windowtest::PrizeDesk>(); });
  ASSERT_NE(front->host(), nullptr);
  EXPECT_TRUE(engine.app().isAndroid());

  engine.app().host()->call("openVideo", {});
  // These 30 frames must end before the advert's one second is up, and the 70 frames further down
  // must run past it. With a fixed step that holds between 1/70 and 1/30 of a second.
  for (int i = 0; i < 30; ++i) front->frame();
  EXPECT_TRUE(front->host()->advertShowing());
  // This spot near the top right corner is the advert's close button; closing early must not count
  // as a success.
  pushClick(Vec2(1200, 50));
  front->frame();
  EXPECT_FALSE(front->host()->advertShowing());
  EXPECT_EQ(windowtest::PrizeDesk::successes, 0);

  engine.app().host()->call("openVideo", {});
  // Nothing is clicked this time, so the advert runs to its end and pays out once.
  for (int i = 0; i < 70; ++i) front->frame();
  EXPECT_EQ(windowtest::PrizeDesk::successes, 1);
}

TEST_F(WindowFixture, TheViewersGuiButtonIsClickableAndItsWireframeShows) {
  open();
  engine.scenes().LoadScene("Viewer");
  for (int i = 0; i < 2; ++i) front->frame(i == 1);
  // Kept as a copy to compare with, since the later captured frame replaces the front end's
  // pixels.
  const std::vector<std::uint8_t> solid = front->pixels();
  auto* viewer = engine.FindObjectOfType<windowtest::ViewerSwitch>();
  ASSERT_NE(viewer, nullptr);

  pushClick(Vec2(100, 40));
  // This frame takes the click and flips the switch; the next one is captured, so the whole
  // picture is drawn with the wireframe on.
  front->frame();
  EXPECT_TRUE(viewer->wireframe);
  front->frame(true);
  EXPECT_FALSE(RenderSettings::of(engine).wireframe) << "the viewer switches it off after drawing";
  // The capsule's middle is hollow now: the background shows between its edges.
  const std::uint8_t* middle = &front->pixels()[(360u * 1280u + 660u) * 4u];
  // The same pixel from the solid picture. Only its three colour bytes are compared, so a
  // difference in alpha alone would not pass the test.
  const std::uint8_t* before = &solid[(360u * 1280u + 660u) * 4u];
  EXPECT_NE(std::vector<std::uint8_t>(middle, middle + 3), std::vector<std::uint8_t>(before, before + 3));
  EXPECT_GT(distinctColours(solid), 20u);
}

TEST_F(WindowFixture, TheLanguageListOpensOnAClickAndAnEntryPicksIt) {
  open();
  front->frame();
  auto* dropdown = engine.FindObjectOfType<Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  Rect box;
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Dropdown) box = item.rect;
  pushClick(Vec2(box.x + 20, box.y + box.height / 2));
  front->frame();
  // The second entry of the open list (below the box, or above it when there is no room below).
  Rect second;
  // The dropdown's id tells the layout which list is open; the plain UiScreen{} used above yields
  // just the closed box. Indexes start at 0, so 1 is the second entry.
  for (const UiItem& item : layoutScreen(engine, UiScreen{1280, 720, dropdown->instanceId(), nullptr}))
    if (item.kind == UiKind::DropdownOption && item.index == 1) second = item.rect;
  // Stops here if no such entry was laid out, since the click would then land somewhere
  // meaningless.
  ASSERT_GT(second.height, 0.0f);
  EXPECT_LE(second.y + second.height, 720.0f);
  pushClick(Vec2(second.x + 20, second.y + second.height / 2));
  front->frame();
  EXPECT_EQ(dropdown->value.get(), 1);
  EXPECT_EQ(dropdown->captionText(), "English");
}

// Press and drag arrive in the same frame and the button is never let go. The press at the middle
// alone would leave 0.5, so 0.25 shows that the motion after it was followed too.
TEST_F(WindowFixture, DraggingTheSliderMovesItsValue) {
  open();
  front->frame();
  auto* slider = engine.FindObjectOfType<Slider>();
  ASSERT_NE(slider, nullptr);
  Rect bar;
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Slider) bar = item.rect;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(bar.x + bar.width * 0.5f);
  e.button.y = static_cast<int>(bar.y + bar.height * 0.5f);
  SDL_PushEvent(&e);
  // SDL_Event is a union, so it is cleared before it changes kind; otherwise bytes of the button
  // event would be read as motion.
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<int>(bar.x + bar.width * 0.25f);
  e.motion.y = static_cast<int>(bar.y + bar.height * 0.5f);
  SDL_PushEvent(&e);
  front->frame();
  // The tolerance covers rounding to whole pixels: on a bar 200 pixels wide one pixel is worth
  // 0.005.
  EXPECT_NEAR(slider->value.get(), 0.25f, 0.01f);
}

TEST_F(WindowFixture, MouseTravelTurnsTheViewOnlyWhileTheHuntHoldsThePointer) {
  open();
  engine.scenes().LoadScene("Hunt");
  front->frame();
  front->frame();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = 10;
  e.motion.yrel = -5;
  SDL_PushEvent(&e);
  front->frame();
  EXPECT_EQ(engine.input().axis("Mouse X"), 0.0f) << "a free pointer does not turn the view";

  pushClick(Vec2(640, 500));
  front->frame();
  ASSERT_TRUE(front->pointerCaptured());
  // SDL copies an event when it is pushed, so the same motion can be sent again, now with the
  // pointer captured.
  SDL_PushEvent(&e);
  front->frame();
  // A tenth of a unit per pixel: 10 pixels give 1.0. SDL's y grows downwards, so a travel of -5 is
  // upwards and comes out as +0.5.
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse Y"), 0.5f);
}

TEST_F(WindowFixture, AMiddleDragOverTheSceneTurnsTheViewAndAWheelNotchZoomsForOneFrame) {
  open();
  front->frame();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_MIDDLE;
  e.button.x = 640;
  e.button.y = 700;
  SDL_PushEvent(&e);
  // The press gets a frame of its own, so the drag is already under way when the motion arrives.
  front->frame();
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 650;
  e.motion.y = 700;
  e.motion.xrel = 10;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  SDL_PushEvent(&e);
  front->frame();
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 1.0f) << "a drag over the scene orbits the viewer";
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse ScrollWheel"), 0.1f);
  // No event is queued for this frame, so both axes must fall back to 0 although the middle button
  // is still down.
  front->frame();
  EXPECT_EQ(engine.input().axis("Mouse ScrollWheel"), 0.0f) << "one notch zooms once, not every frame after";
  EXPECT_EQ(engine.input().axis("Mouse X"), 0.0f);
}

TEST(WindowTrails, AMovingLightLeavesAFadingTrail) {
  Engine engine;
  GameObject* car = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* eye = e.CreateObject("Main Camera");
    eye->setTag("MainCamera");
    // Ten metres back from the line the light travels on, which is what the pixel figures below
    // are worked out from.
    eye->transform().setPosition(Vec3(0, 0, -10));
    eye->AddComponent<Camera>()->backgroundColor = Vec4(0, 0, 0, 1);
    car = e.CreateObject("Tail light");
    auto* trail = car->AddComponent<TrailRenderer>();
    trail->color = Vec4(1, 0, 0, 1);
    trail->width = 0.5f;
    trail->time = 2.0f;
  });
  FrontEnd front(engine, quietOptions());
  ASSERT_TRUE(front.open());
  // 41 frames move the light from x = -4 at i = 0 to -4 + 0.2 * 40 = 4 at i = 40; only the last is
  // captured.
  for (int i = 0; i <= 40; ++i) {
    car->transform().setPosition(Vec3(-4.0f + 0.2f * i, 0, 0));
    front.frame(i == 40);
  }
  int red = 0;
  // The low limit of 20 lets partly faded pixels count, and the limit on green leaves out anything
  // that is not red.
  for (std::size_t i = 0; i + 3 < front.pixels().size(); i += 4)
    if (front.pixels()[i] > 20 && front.pixels()[i + 1] < 10) ++red;
  // Unfaded, the ribbon would cover roughly 496 by 31 pixels, over 15000, so 2000 is a loose floor
  // that leaves room for fading.
  EXPECT_GT(red, 2000) << "a ribbon about eight metres long and half a metre wide";
  // Ten metres ahead a metre is about 62 pixels: the tail began at x = -4, the head is at x = 4.
  auto redAt = [&](int x) { return front.pixels()[(360u * 1280u + static_cast<unsigned>(x)) * 4u]; };
  // At 62 pixels a metre from the centre column 640, column 870 is x = 3.7 near the head and
  // column 410 is x = -3.7 near the tail. Row 360 is the height of the light.
  EXPECT_GT(redAt(870), redAt(410)) << "the older end has faded";
  EXPECT_GT(redAt(410), 0) << "but is still there";
}

// Reads Linux's statm, whose second figure is the resident size in pages. They are taken as 4096
// bytes each, so 25600 pages give 100 megabytes; the division rounds down.
long residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096 / (1024 * 1024);
}

TEST_F(WindowFixture, ALongHuntOffscreenDoesNotPileUpMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer holds freed memory back, so the process grows anyway";
#endif
  open();
  engine.scenes().LoadScene("Hunt");
  front->frame();
  // Measured after the first frame, so that loading the scene and setting up the drawing are not
  // counted as growth.
  const long before = residentMegabytes();
  // At one megabyte lost per frame, 240 frames would add about 240, well clear of the 64 allowed
  // for ordinary variation.
  for (int i = 0; i < 240; ++i) front->frame();
  // Unretired frames grew it by a megabyte or more each.
  EXPECT_LT(residentMegabytes() - before, 64);
}

TEST(WindowScreenshot, TheScreenshotRunSavesAPng) {
  Engine engine;
  windowtest::addScenes(engine);
  const testsupport::TempDir dir("window-test");
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(saveScreenshot(engine, file.string(), 5, quietOptions()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // The run must draw exactly the number of frames asked for, because the picture depends on the
  // game time reached.
  EXPECT_EQ(engine.time().frameCount, 5);
}

}  // namespace

namespace {

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

// SDL gives finger positions as fractions of the window, so pixels are divided by its size: (640,
// 360) becomes (0.5, 0.5). This fits the default 1280 by 720 window only. Down and up must carry
// the same finger id to make one tap.
void pushFinger(Uint32 type, SDL_FingerID finger, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x / 1280.0f;
  e.tfinger.y = at.y / 720.0f;
  SDL_PushEvent(&e);
}

// Counts its presses.
class PressCounter : public Component {
  ENG_COMPONENT(PressCounter)
  ENG_OPERATIONS
 public:
  int presses = 0;
  void Count() { ++presses; }
};
// Ties the name "Count" to the method, so a button binding can call it by that name. The table is
// static: it is built at the first call, shared by all instances, and its address stays valid
// after the return.
const OperationTable* PressCounter::operations() const {
  static const OperationTable table = OperationTable::of<PressCounter>({{"Count", &PressCounter::Count}});
  return &table;
}

TEST_F(WindowFixture, ATapOnAMenuButtonIsAClick) {
  open();
  front->frame();
  const Rect start = rectOfButton(engine, "Start");
  const Vec2 at(start.x + start.width / 2, start.y + start.height / 2);
  pushFinger(SDL_FINGERDOWN, 5, at);
  pushFinger(SDL_FINGERUP, 5, at);
  front->frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Hunt");
}

TEST_F(WindowFixture, AButtonDarkensWhileAFingerHoldsItAndActsWhenLetGo) {
  open();
  front->frame(true);
  const Rect start = rectOfButton(engine, "Start");
  const Vec2 corner(start.x + 6, start.y + 6);  // away from the caption
  // Reads the picture anew at each call, so it shows the latest captured frame and must follow a
  // frame(true).
  auto red = [&] { return front->pixels()[(static_cast<std::size_t>(corner.y) * front->width() + static_cast<std::size_t>(corner.x)) * 4]; };
  const int before = red();
  const Vec2 at(start.x + start.width / 2, start.y + start.height / 2);
  pushFinger(SDL_FINGERDOWN, 2, at);
  front->frame(true);
  // The pressed face must be more than a tenth darker, so a rounding difference would not pass.
  EXPECT_LT(red(), before * 0.9) << "pressed tint in the frame of the touch";
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu") << "a button acts when let go";
  pushFinger(SDL_FINGERUP, 2, at);
  front->frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Hunt");
}

TEST_F(WindowFixture, AClickOrTapOnACoveredButtonReachesOnlyWhatCoversIt) {
  open();
  front->frame();
  const Rect start = rectOfButton(engine, "Start");
  PressCounter* cover = nullptr;
  engine.Build([&](Engine& e) {
    // A panel on a canvas drawn over the menu, with its own button over the start button.
    GameObject* canvas = e.CreateObject("Dialog");
    // The higher sorting order puts this canvas above the menu, for drawing and for clicks alike.
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* box = e.CreateObject("Box", canvas);
    auto* rt = box->AddComponent<RectTransform>();
    // Anchors and pivot at zero measure the box from the bottom left corner of the canvas.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
    // The layout counts y from the top and the anchored position from the bottom, hence the flip.
    // A button at y = 400 with height 80 has its lower edge 720 - 400 - 80 = 240 up; 20 less gives
    // 220. With 40 added to each size below, the box overlaps the button by 20 on every side.
    rt->anchoredPosition = Vec2(start.x - 20, 720 - start.y - start.height - 20);
    rt->sizeDelta = Vec2(start.width + 40, start.height + 40);
    box->AddComponent<Image>()->color = Vec4(0.2f, 0.2f, 0.2f, 1);
    cover = box->AddComponent<PressCounter>();
    box->AddComponent<Button>()->addBinding(cover, "Count");
  });
  // The new canvas goes through a frame before it is clicked.
  front->frame();
  const Vec2 at(start.x + start.width / 2, start.y + start.height / 2);
  pushClick(at);
  front->frame();
  pushFinger(SDL_FINGERDOWN, 0, at);
  pushFinger(SDL_FINGERUP, 0, at);
  front->frame();
  front->frame();
  // One press from the click and one from the tap; a tap also reported as a mouse click would make
  // it three.
  EXPECT_EQ(cover->presses, 2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu") << "the covered start button never heard it";
}

TEST_F(WindowFixture, PacedByTheClockTheGameKeepsRealTimeWhenFramesAreSlow) {
  double now = 100.0;
  WindowOptions options;
  options.realTime = true;
  // The clock reads the test's own variable by reference, so time passes only when the test moves
  // it and the result does not depend on the machine's speed.
  options.clock = [&] { return now; };
  open(options);
  front->frame();  // the first frame has nothing to measure from: the fixed step
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, engine.options().frameTime);

  // 22 frames a second, as the busiest hunt draws on the software renderer.
  const double gameBefore = engine.time().time, realBefore = now;
  // 44 steps of 1/22 make two seconds. Each step, about 0.045, stays under the limit of 1/15,
  // about 0.067, so none of them is cut.
  for (int i = 0; i < 44; ++i) {
    now += 1.0 / 22.0;
    front->frame();
  }
  EXPECT_NEAR(engine.time().time - gameBefore, now - realBefore, 1e-4) << "game time kept up with the clock";
  EXPECT_NEAR(engine.time().unscaledDeltaTime, 1.0 / 22.0, 1e-5);

  // A stall (a window drag, a slow disk) is cut to a fifteenth of a second: no jump ahead.
  now += 0.5;
  front->frame();
  EXPECT_NEAR(engine.time().unscaledDeltaTime, 1.0 / 15.0, 1e-5);
}

// realTime is left at its default here. The clock moves 10 * 0.2 = 2 seconds, yet game time must
// advance by ten fixed steps and no more.
TEST_F(WindowFixture, WithoutPacingEveryFrameIsTheFixedStepWhateverTheClockSays) {
  double now = 0.0;
  WindowOptions options;
  options.clock = [&] { return now; };
  open(options);
  for (int i = 0; i < 10; ++i) {
    now += 0.2;
    front->frame();
  }
  EXPECT_NEAR(engine.time().unscaledTime, 10 * engine.options().frameTime, 1e-5);
}

}  // namespace

// A pointer picture chosen by the game is drawn where the pointer is, in place of the arrow, and
// goes when the game clears it.
TEST_F(WindowFixture, ThePointerPictureTheGameSetsIsDrawnAtThePointer) {
  open();
  engine.scenes().LoadScene("Viewer");
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 900;
  e.motion.y = 200;
  SDL_PushEvent(&e);
  front->frame();
  // Counts strongly red pixels in a 32 by 32 square around the point, each true comparison adding
  // 1. The point must be at least 16 pixels from every edge, as nothing is clipped.
  auto redNear = [&](int cx, int cy) {
    int n = 0;
    for (int y = cy - 16; y < cy + 16; ++y)
      for (int x = cx - 16; x < cx + 16; ++x) {
        const std::uint8_t* p = &front->pixels()[(static_cast<std::size_t>(y) * front->width() + x) * 4];
        n += p[0] > 200 && p[1] < 80 && p[2] < 80;
      }
    return n;
  };
  front->frame(true);
  // Also shows that the scene itself has no red at this spot, so the red counted later can only
  // come from the picture.
  EXPECT_EQ(redNear(900, 200), 0) << "no picture yet: the platform's arrow";
  PointerPicture::of(engine).picture = makePicture("TargetCursor");
  front->frame(true);
  // The hot spot (16, 16) of a 32-pixel picture puts its centre on the pointer.
  EXPECT_GT(redNear(900, 200), 20);
  // Clearing the pointer must take effect in the very next frame, with no trace of the picture
  // left.
  PointerPicture::of(engine).picture = nullptr;
  front->frame(true);
  EXPECT_EQ(redNear(900, 200), 0);
}
