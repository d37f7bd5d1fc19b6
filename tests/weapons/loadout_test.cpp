// The loadout of a hunting level, the in-level weapon unlock buttons and the turntable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "shared/Keys.h"
#include "weapons/GunLockManagemnt.h"
#include "weapons/GunRatate.h"
#include "weapons/WeaponShoot.h"
#include "TestPublisher.h"

using eng::PlayerPrefs;

namespace {

// The kit's order is the player's bare hands followed by the eight weapons of the room.
struct Loadout {
  eng::Engine engine;
  eng::kit::WeaponManager* manager = nullptr;
  GunLockManagemnt* loadout = nullptr;
  std::vector<eng::kit::Weapon*> kit;

  // The store callback runs before Build, so saved keys exist before any component of the level
  // starts. An empty function, the default, leaves the preferences untouched.
  explicit Loadout(const std::function<void(eng::Engine&)>& store = {}) {
    // The log is static and outlasts an engine, so it is emptied here for the tests that count
    // messages.
    eng::Debug::clear();
    if (store) store(engine);
    engine.Build([&](eng::Engine& e) {
      eng::GameObject* player = e.CreateObject("Player");
      manager = player->AddComponent<eng::kit::WeaponManager>();
      for (int position = 0; position < 9; ++position) {
        auto* weapon = e.CreateObject("Weapon" + std::to_string(position), player)->AddComponent<eng::kit::Weapon>();
        kit.push_back(weapon);
        manager->weaponOrder.push_back(weapon);
      }
      loadout = e.CreateObject("GunLock")->AddComponent<GunLockManagemnt>();
      // Room weapons are numbered without the bare hands, so room index r is kit position r + 1:
      // room 0 is kit[1] and room 7 is kit[8].
      for (int room = 0; room < 8; ++room) loadout->weaponObje.push_back(kit[room + 1]);
    });
    engine.Frame();
  }
};

}  // namespace

TEST(Loadout, StartsWithTheWeaponChosenInTheRoom) {
  struct Case {
    const char* name;
    // A missing key reads as 0 and so gives kit position 0 + 1 = 1, the first real weapon and not
    // the bare hands.
    int chosen;  // -1: no "currentWeapon" key
    int kitPosition;
  } cases[] = {{"room index 3 gives kit index 4", 3, 4}, {"no key gives room weapon 0", -1, 1},
               {"the quick start's index 4", 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loadout level([&](eng::Engine& e) {
      if (c.chosen >= 0) e.prefs().SetInt(keys::currentWeapon, c.chosen);
    });
    // startWeaponIndex is what the loadout passed on, currentIndex() what the manager then took in
    // hand. No weapon key is stored in these cases, so the chosen weapon is not refused for
    // lacking one.
    EXPECT_EQ(level.manager->startWeaponIndex, c.kitPosition);
    EXPECT_EQ(level.manager->currentIndex(), c.kitPosition);
    EXPECT_TRUE(level.kit[c.kitPosition]->gameObject()->activeSelf());
  }
}

TEST(Loadout, ASavedWeaponOutsideTheRoomStartsTheFirstOwnedWeaponAndSaysSo) {
  // 42 becomes 43 and -3 becomes -2, both outside the kit's positions 0 to 8.
  for (int saved : {42, -3}) {
    SCOPED_TRACE(saved);
    Loadout level([&](eng::Engine& e) { e.prefs().SetInt(keys::currentWeapon, saved); });
    // The loadout passes the shifted value on unchecked; it is the manager that notices and falls
    // back. With no weapon key stored, the first owned entry is position 0, the bare hands.
    EXPECT_EQ(level.manager->startWeaponIndex, saved + 1);
    EXPECT_EQ(level.manager->currentIndex(), 0);
    EXPECT_TRUE(level.kit[0]->gameObject()->activeSelf());
    EXPECT_EQ(eng::Debug::count("WeaponManager: start weapon " + std::to_string(saved + 1) +
                                " is not in the kit's order, taking the first owned weapon"),
              1);
  }
}

TEST(Loadout, AWeaponIsUsableExactlyWhenItsKeyReadsOneRefreshedEveryFrame) {
  Loadout level([](eng::Engine& e) {
    e.prefs().SetInt(keys::weaponKey(0), 1);
    e.prefs().SetInt(keys::weaponKey(1), 2);  // not 1: not owned
  });
  // Kit positions run one ahead of the keys: kit[1] follows weapon key 0, kit[2] key 1 and kit[3]
  // key 2.
  EXPECT_TRUE(level.kit[1]->haveWeapon);
  EXPECT_FALSE(level.kit[2]->haveWeapon);
  EXPECT_FALSE(level.kit[3]->haveWeapon);
  EXPECT_FALSE(level.manager->SelectWeapon(3));
  PlayerPrefs::SetInt(keys::weaponKey(2), 1);  // unlocked during the level
  // haveWeapon is a copy of the stored key, renewed in the frame. Until a frame has run,
  // SelectWeapon still goes by the old value.
  level.engine.Frame();
  EXPECT_TRUE(level.kit[3]->haveWeapon);
  EXPECT_TRUE(level.manager->SelectWeapon(3));
}

TEST(Loadout, WithoutAWeaponManagerSaysSoAndTheLevelGoesOn) {
  eng::Engine engine;
  eng::Debug::clear();
  engine.Build([](eng::Engine& e) {
    auto* loadout = e.CreateObject("GunLock")->AddComponent<GunLockManagemnt>();
    // A null entry stands for a weapon that was never assigned, and it must be passed over instead
    // of being used.
    loadout->weaponObje.push_back(nullptr);
  });
  engine.RunFrames(3);
  EXPECT_TRUE(eng::Debug::contains("GunLockManagemnt: no WeaponManager in the scene, the chosen weapon is not put in hand", true));
  // Three frames have run, yet the message is expected once: the refresh repeats every frame, the
  // complaint must not.
  EXPECT_EQ(eng::Debug::count("GunLockManagemnt: weapon 0 of weaponObje is missing"), 1);
}

namespace {

struct UnlockButtons {
  eng::Engine engine{onAndroid()};
  // Built from the engine, so it has to be declared after it: members are constructed in
  // declaration order and destroyed in reverse.
  TestPublisher publisher{engine, true};
  WeaponShoot* shoot = nullptr;
  eng::Button *one = nullptr, *two = nullptr, *three = nullptr, *yes = nullptr, *no = nullptr;
  eng::GameObject* panel = nullptr;
  bool roomLoaded = false;

  // The keys are stored before startLevel, because the buttons of owned weapons are hidden when
  // the level starts.
  explicit UnlockButtons(std::vector<int> owned = {}) {
    for (int weapon : owned) engine.prefs().SetInt(keys::weaponKey(weapon), 1);
    // The callback keeps the address of this object to set roomLoaded, so an UnlockButtons must
    // stay where it was built.
    engine.scenes().addScene("Inventory", [this](eng::Engine& e) {
      roomLoaded = true;
      e.CreateObject("WeaponRoom");
    });
    startLevel();
  }
  // A level start builds the buttons afresh, as the scene does.
  void startLevel() {
    // The button and panel pointers are overwritten on every start. A copy taken before a restart
    // refers to the old level's objects, so read them from the struct again.
    engine.Build([&](eng::Engine& e) {
      auto button = [&](const char* name) { return e.CreateObject(name)->AddComponent<eng::Button>(); };
      one = button("One");
      two = button("Two");
      three = button("Three");
      panel = e.CreateObject("GoToRoomPanel");
      yes = e.CreateObject("Yes", panel)->AddComponent<eng::Button>();
      no = e.CreateObject("No", panel)->AddComponent<eng::Button>();
      // Closed at the start, so that a press can be seen to open it.
      panel->SetActive(false);
      shoot = e.CreateObject("WeaponShoot")->AddComponent<WeaponShoot>();
      shoot->one = one;
      shoot->two = two;
      shoot->three = three;
      shoot->yes = yes;
      shoot->no = no;
      shoot->obj = panel;
    });
    engine.Frame();
  }
  static bool shown(eng::Button* b) { return b->gameObject()->activeSelf(); }
};

}  // namespace

TEST(UnlockButtons, HideTheButtonsOfOwnedWeaponsAtLevelStart) {
  // Weapon 6 belongs to button "Two". The numbers run against the button order: one is 7, two is
  // 6, three is 5.
  UnlockButtons level({6});
  EXPECT_TRUE(UnlockButtons::shown(level.one));
  EXPECT_FALSE(UnlockButtons::shown(level.two));
  EXPECT_TRUE(UnlockButtons::shown(level.three));
}

TEST(UnlockButtons, EachButtonAsksForAVideoHidesItselfAndOpensThePanel) {
  struct Case {
    const char* name;
    int button;
    int weapon;
  } cases[] = {{"one unlocks 7", 0, 7}, {"two unlocks 6", 1, 6}, {"three unlocks 5", 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new level per case, because an unlock is stored and would hide that button at a later
    // start.
    UnlockButtons level;
    // Listed in button order, so that c.button can serve as the index.
    eng::Button* pressed[] = {level.one, level.two, level.three};
    ASSERT_TRUE(pressed[c.button]->press());
    EXPECT_FALSE(UnlockButtons::shown(pressed[c.button]));
    EXPECT_TRUE(level.panel->activeSelf());
    EXPECT_EQ(level.publisher.videosRequested(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::weaponKey(c.weapon)));  // not watched yet
    // Pressing merely requests the video; the weapon key is written when the video has been
    // watched to the end.
    EXPECT_TRUE(level.publisher.watchVideo());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::weaponKey(c.weapon)), 1);
  }
}

TEST(UnlockButtons, WeaponSixUnlockedInALevelHidesTwoAtTheNextStart) {
  UnlockButtons level;
  level.two->press();
  level.publisher.watchVideo();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::weaponKey(6)), 1);
  // The engine stays the same, so the stored key survives the restart while the buttons are built
  // anew. Button two starts out shown again and must be hidden because of the key.
  level.startLevel();
  EXPECT_FALSE(UnlockButtons::shown(level.two));
  EXPECT_TRUE(UnlockButtons::shown(level.three));
  EXPECT_TRUE(UnlockButtons::shown(level.one));
}

TEST(UnlockButtons, YesGoesToTheWeaponRoomAtOnceAndNoStays) {
  UnlockButtons level;
  level.three->press();
  // The video asked for by button three is never finished, so closing the panel must not grant
  // weapon 5.
  level.no->press();
  EXPECT_FALSE(level.panel->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::weaponKey(5)));  // abandoned video: nothing written
  level.one->press();
  // Going to the room does not wait for the video that button one has just requested.
  level.yes->press();
  EXPECT_FALSE(level.panel->activeSelf());
  // The scene change is carried out by the next frame, so roomLoaded and the active scene name are
  // read after it.
  level.engine.Frame();
  EXPECT_TRUE(level.roomLoaded);
  EXPECT_EQ(eng::SceneManagement::activeSceneName(), "Inventory");
}

TEST(UnlockButtons, WithoutABridgeThePanelStillOpensAndNothingIsGranted) {
  // No TestPublisher is created here, which is what leaves the scene without a bridge.
  eng::Engine engine;
  eng::Debug::clear();
  WeaponShoot* shoot = nullptr;
  eng::GameObject* panel = nullptr;
  engine.Build([&](eng::Engine& e) {
    panel = e.CreateObject("Panel");
    panel->SetActive(false);
    shoot = e.CreateObject("WeaponShoot")->AddComponent<WeaponShoot>();
    shoot->obj = panel;
  });
  // Called directly because this scene has no buttons to press. The panel opens regardless of
  // whether a video can be offered, and the weapon key stays unwritten.
  shoot->ItemOpen(7);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(engine.prefs().HasKey(keys::weaponKey(7)));
  EXPECT_TRUE(eng::Debug::contains("WeaponShoot: no Constant bridge, weapon 7 is not offered", true));
}

TEST(GunTurntable, TurnsItsSpeedInDegreesEachFrame) {
  eng::Engine engine;
  GunRatate* table = nullptr;
  engine.Build([&](eng::Engine& e) { table = e.CreateObject("Gun")->AddComponent<GunRatate>(); });
  // 180 frames for 90 degrees means the default speed is half a degree per frame. The tolerance
  // absorbs the rounding that builds up over so many small turns.
  engine.RunFrames(180);
  EXPECT_NEAR(table->transform().eulerAngles().y, 90.0f, 1e-2f);
}
