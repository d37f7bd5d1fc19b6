// The hunting game's hunt under fingers and the mouse, through SDL's own events in an offscreen
// window: the on-screen stick walks while a second finger looks and a third fires, a quick click
// fires once, and the controls stay away until the screen has been touched.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/hunting/HuntingGame.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/kit/WeaponManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

// Plays the hunting game's Jungle scene in a hidden window, feeds it finger and mouse events
// through SDL's queue, and judges the outcome by rounds left, the player's position and yaw, and
// the state of the touch areas. The fixture builds a new engine and front end for each test. A
// pushed event does nothing until front->frame() runs, so the tests alternate between pushing and
// framing. The finger tests begin with touchOnce(), because the controls are inactive until a
// first touch; the two mouse tests leave it out and so meet a bare scene. AddressSanitizer's leak
// check is switched off for the whole binary.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

// Initialised before main runs, so both variables are set before a window is opened. The last
// argument 0 keeps a value already in the environment, which lets a caller choose another driver.
[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

// SDL reports fingers as fractions of the window, so pixels are divided by its size: (640, 360) in
// 1280 x 720 becomes (0.5, 0.5). The size must match the open window, and the defaults fit only
// the 1280 x 720 fixture.
void pushFinger(Uint32 type, SDL_FingerID finger, Vec2 at, int width = 1280, int height = 720) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x / static_cast<float>(width);
  e.tfinger.y = at.y / static_cast<float>(height);
  SDL_PushEvent(&e);
}

// Mouse events carry whole pixels, unlike fingers. The zeroed event leaves `which` at 0, so it
// counts as a real mouse and not as SDL's touch mouse.
void pushMouse(Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

Vec2 centreOf(const Rect& r) { return Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f); }

struct HuntTouch : ::testing::Test {
  // Declared before the front end, which is built on it, so that the engine is destroyed last.
  Engine engine;
  std::unique_ptr<FrontEnd> front;
  int width = 1280, height = 720;

  void SetUp() override { open(1280, 720); }
  void open(int w, int h) {
    width = w;
    height = h;
    content::registerHuntingGame(engine);
    engine.StartFirstScene();
    // The game opens on its own first scene; the hunt is entered directly by name, before the
    // window exists.
    engine.scenes().switchNow(engine.scenes().buildIndexOf("Jungle"));
    WindowOptions options;
    options.hidden = true;
    options.sound = false;
    options.width = w;
    options.height = h;
    front = std::make_unique<FrontEnd>(engine, options);
    // A failure here is fatal inside SetUp, so googletest skips the test body and still runs
    // TearDown.
    ASSERT_TRUE(front->open());
    for (int i = 0; i < 5; ++i) front->frame();
  }
  void TearDown() override { front.reset(); }

  // Inactive objects are passed over, so nullptr means either hidden or absent. The tests rely on
  // this to tell whether the controls are showing.
  GameObject* object(const std::string& name) {
    for (GameObject* o : engine.allObjects())
      if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
  }
  // Gives nullptr while the control is hidden, so read a control's rectangle only after
  // touchOnce().
  TouchArea* area(const std::string& name) {
    GameObject* o = object(name);
    return o ? o->GetComponent<TouchArea>() : nullptr;
  }
  // The topmost pressable widget the screen shows at a point, by its object's name.
  std::string hitAt(Vec2 at) {
    // The layout is worked out afresh on each call, so the answer follows what is active now. An
    // empty string means that nothing was hit or that the hit item has no widget.
    const auto items = layoutScreen(engine, UiScreen{width, height});
    const UiItem* hit = hitTest(items, at);
    return hit && hit->widget ? hit->widget->gameObject()->name() : "";
  }
  kit::Weapon* weaponInHand() {
    auto* weapons = engine.FindObjectOfType<kit::WeaponManager>();
    return weapons ? weapons->currentWeapon() : nullptr;
  }
  // A first touch where nothing is pressable: the controls show from the next frame on.
  void touchOnce() {
    // If none of the candidates is free, spot stays at the centre and the assertion below reports
    // the widget in the way.
    Vec2 spot(640, 360);
    for (Vec2 candidate : {Vec2(640, 360), Vec2(700, 400), Vec2(600, 300), Vec2(800, 450)})
      if (hitAt(candidate).empty()) {
        spot = candidate;
        break;
      }
    ASSERT_EQ(hitAt(spot), "") << "a free spot for the first touch";
    // Finger 40 is an id no test uses for its own fingers, and it is lifted before the frame runs,
    // so nothing is still held when the test begins.
    pushFinger(SDL_FINGERDOWN, 40, spot, width, height);
    pushFinger(SDL_FINGERUP, 40, spot, width, height);
    front->frame();
    front->frame();
  }
};

TEST_F(HuntTouch, NoControlsShowBeforeTheScreenIsTouchedAndAllOfThemShowAfter) {
  EXPECT_EQ(object("TouchControls"), nullptr) << "a desktop without a touch screen shows none";
  touchOnce();
  for (const char* name : {"LookArea", "MoveZone", "MoveStickBase", "MoveStickKnob", "JumpButton", "GrenadeThrow",
                           "FireButton", "ReloadButton", "SwitchWeapon"})
    EXPECT_NE(object(name), nullptr) << name;
  // Big enough for a thumb and inside the screen.
  for (const char* name : {"JumpButton", "GrenadeThrow", "FireButton", "ReloadButton", "SwitchWeapon"}) {
    // On this screen the right edge may reach 1256 at most and the bottom edge 696.
    const Rect r = area(name)->screenRect;
    EXPECT_GE(r.width, 48.0f) << name;
    EXPECT_GE(r.height, 48.0f) << name;
    EXPECT_GE(r.x, 24.0f) << name;
    EXPECT_LE(r.x + r.width, 1280.0f - 24.0f) << name;
    EXPECT_LE(r.y + r.height, 720.0f - 24.0f) << name;
  }
  // Pictures are written only when the variable names a directory; frame(true) draws one more
  // frame for savePng to store.
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) {
    front->frame(true);
    front->savePng((std::filesystem::path(dir) / "hunt_touch.png").string());
  }
}

TEST_F(HuntTouch, AFingerOnTheStickWalksWhileAnotherLooksAndAThirdFires) {
  touchOnce();
  GameObject* player = engine.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  kit::Weapon* gun = weaponInHand();
  ASSERT_NE(gun, nullptr);
  // Shots are counted by bulletsLeft, so the weapon in hand must not be a melee one.
  ASSERT_FALSE(gun->meleeSwing);
  const Vec3 start = player->transform().position();
  const float startYaw = player->transform().eulerAngles().y;
  const int rounds = gun->bulletsLeft;

  // The stick's ring sits 96 units in from the left and 72 up from the bottom, 208 across.
  const Vec2 stick(96.0f + 104.0f, 720.0f - 72.0f - 104.0f);
  const Vec2 fire = centreOf(area("FireButton")->screenRect);
  const Vec2 look(900, 300);
  // Confirms that each finger starts on a different control; otherwise a later failure could come
  // from the layout and not from the handling of several fingers.
  ASSERT_EQ(hitAt(stick), "MoveZone");
  ASSERT_EQ(hitAt(fire), "FireButton");
  ASSERT_EQ(hitAt(look), "LookArea");

  pushFinger(SDL_FINGERDOWN, 1, stick);
  pushFinger(SDL_FINGERDOWN, 2, look);
  pushFinger(SDL_FINGERDOWN, 3, fire);
  front->frame();
  // Screen y grows downward, so going from 544 to 444 is a push up the screen.
  pushFinger(SDL_FINGERMOTION, 1, stick - Vec2(0, 100));  // the thumb pushes the stick forward
  front->frame();
  for (int i = 0; i < 30; ++i) {
    // The finger moves on in every frame, from x 904 to 1020, so the look area has new movement to
    // report each time.
    pushFinger(SDL_FINGERMOTION, 2, look + Vec2(4.0f * (i + 1), 0));  // the look finger drags right
    front->frame();
  }
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) {
    front->frame(true);
    front->savePng((std::filesystem::path(dir) / "hunt_touch_three_fingers.png").string());
  }
  EXPECT_TRUE(area("FireButton")->held());
  EXPECT_TRUE(area("MoveZone")->held());
  EXPECT_TRUE(area("LookArea")->held());

  // Height is left out, so a rise or fall of the ground does not count as walking.
  const Vec3 moved = player->transform().position() - start;
  EXPECT_GT(glm::length(Vec2(moved.x, moved.z)), 1.0f) << "half a second at walking speed";
  EXPECT_GT(std::abs(player->transform().eulerAngles().y - startYaw), 5.0f) << "the view turned";
  // Strictly below rounds - 1 means at least two shots: with 30 rounds, 28 or fewer must remain. A
  // single shot on the press would not pass.
  EXPECT_LT(gun->bulletsLeft, rounds - 1) << "the held fire button keeps firing";

  // The fingers lift far from where they went down, so the release has to be matched by finger id
  // and not by position.
  for (SDL_FingerID f : {1, 2, 3}) pushFinger(SDL_FINGERUP, f, Vec2(100, 100));
  front->frame();
  // Read after the frame that handles the releases, so a last shot in that frame is not held
  // against the check.
  const int afterRelease = gun->bulletsLeft;
  const Vec3 stopped = player->transform().position();
  for (int i = 0; i < 10; ++i) front->frame();
  EXPECT_EQ(gun->bulletsLeft, afterRelease) << "no shot once the finger is off";
  const Vec3 drift = player->transform().position() - stopped;
  EXPECT_LT(glm::length(Vec2(drift.x, drift.z)), 0.05f) << "the stick springs back";
}

// 19.5:9.
struct LongPhoneHuntTouch : HuntTouch {
  // Replaces the base SetUp, so the window is opened only once, at 1560 x 720.
  void SetUp() override { open(1560, 720); }
};

TEST_F(LongPhoneHuntTouch, TheControlsKeepClearOfTheCutOutAndTheGestureBar) {
  touchOnce();
  const Rect fire = area("FireButton")->screenRect;
  // The right edge belongs at 1432 and, on the next line, the bottom edge at 640.
  EXPECT_NEAR(fire.x + fire.width, 1560.0f - 64.0f - 64.0f, 0.5f);
  EXPECT_NEAR(fire.y + fire.height, 720.0f - 16.0f - 64.0f, 0.5f);
  const Rect zone = area("MoveZone")->screenRect;
  EXPECT_NEAR(zone.x, 64.0f, 0.5f);
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) {
    front->frame(true);
    front->savePng((std::filesystem::path(dir) / "hunt_touch_long_phone.png").string());
  }
}

TEST_F(HuntTouch, TheStickComesToTheThumbInsideItsZoneAndGoesHomeWhenLetGo) {
  touchOnce();
  auto* ring = object("MoveStickBase")->GetComponent<RectTransform>();
  // Read from the scene and not written as a number, so moving the stick's resting place does not
  // break the test.
  const Vec2 home = ring->anchoredPosition;
  struct Case {
    Vec2 thumb;     // pixels from the top left
    // For the thumb at (400, 500), the height above the bottom is 720 - 500 = 220, and half the
    // ring's 208 is taken off both ways: (296, 116). For (30, 700) the same sum gives (-74, -84),
    // which is held at (0, 0).
    Vec2 ringAt;    // the ring's bottom-left corner, units from the zone's
  } cases[] = {{{400, 500}, {400 - 104, 220 - 104}},  // anywhere inside: centred under the thumb
               {{30, 700}, {0, 0}}};                   // at the corner: kept inside the zone
  for (const Case& c : cases) {
    ASSERT_EQ(hitAt(c.thumb), "MoveZone");
    pushFinger(SDL_FINGERDOWN, 1, c.thumb);
    front->frame();
    EXPECT_NEAR(ring->anchoredPosition.x, c.ringAt.x, 0.5f);
    EXPECT_NEAR(ring->anchoredPosition.y, c.ringAt.y, 0.5f);
    pushFinger(SDL_FINGERUP, 1, c.thumb);
    front->frame();
    // Compared exactly, because the ring must return to its stored place and not merely near it.
    EXPECT_EQ(ring->anchoredPosition, home);
  }
}

TEST_F(HuntTouch, AQuickTapOnFireShootsOnceAndTheFaceDarkensWhilePressed) {
  touchOnce();
  kit::Weapon* gun = weaponInHand();
  ASSERT_NE(gun, nullptr);
  const int rounds = gun->bulletsLeft;
  TouchArea* fire = area("FireButton");
  // A copy of the colour, so it keeps the resting value while the image itself is tinted.
  const Vec4 rest = fire->gameObject()->GetComponent<Image>()->color;
  pushFinger(SDL_FINGERDOWN, 1, centreOf(fire->screenRect));
  front->frame();
  EXPECT_LT(fire->gameObject()->GetComponent<Image>()->color.x, rest.x) << "pressed tint in the same frame";
  pushFinger(SDL_FINGERUP, 1, centreOf(fire->screenRect));
  for (int i = 0; i < 3; ++i) front->frame();
  EXPECT_EQ(fire->gameObject()->GetComponent<Image>()->color, rest);
  // An exact count over several frames, so a second shot from the same press would fail here.
  EXPECT_EQ(gun->bulletsLeft, rounds - 1);

  // Down and up again before a frame: still one shot.
  for (int i = 0; i < 30; ++i) front->frame();  // past the weapon's own interval
  // Both events are waiting when the next frame starts, and the finger is up again by its end. The
  // press itself has to be remembered, since looking only at whether the button is held would miss
  // it.
  pushFinger(SDL_FINGERDOWN, 1, centreOf(fire->screenRect));
  pushFinger(SDL_FINGERUP, 1, centreOf(fire->screenRect));
  for (int i = 0; i < 3; ++i) front->frame();
  EXPECT_EQ(gun->bulletsLeft, rounds - 2);
}

TEST_F(HuntTouch, AMouseClickWhosePressAndReleaseComeInOneFrameFiresOnce) {
  kit::Weapon* gun = weaponInHand();
  ASSERT_NE(gun, nullptr);
  const int rounds = gun->bulletsLeft;
  Vec2 spot(640, 360);
  // Without a first touch the controls are hidden, so the middle of the screen belongs to the
  // scene.
  ASSERT_EQ(hitAt(spot), "") << "a click into the scene";
  pushMouse(SDL_MOUSEBUTTONDOWN, spot);
  pushMouse(SDL_MOUSEBUTTONUP, spot);
  for (int i = 0; i < 3; ++i) front->frame();
  EXPECT_EQ(gun->bulletsLeft, rounds - 1);
  EXPECT_TRUE(front->pointerCaptured()) << "and the mouse now looks";
}

TEST_F(HuntTouch, SDLsMouseMadeFromAFingerIsLeftOut) {
  kit::Weapon* gun = weaponInHand();
  ASSERT_NE(gun, nullptr);
  const int rounds = gun->bulletsLeft;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // SDL gives this id to mouse events it makes up from a finger. The spot is the one where a real
  // click fires and captures the pointer, so the id alone must make the difference; acting on both
  // kinds would count one finger twice.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 640;
  e.button.y = 360;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
  // again as the release.
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  for (int i = 0; i < 3; ++i) front->frame();
  EXPECT_EQ(gun->bulletsLeft, rounds);
  EXPECT_FALSE(front->pointerCaptured());
}

}  // namespace
