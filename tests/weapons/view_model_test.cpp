// The weapon in hand and the HUD's count: the model follows the kit's switch, kicks and flashes on
// each shot, dips while reloading and swings for a knife blow or a grenade throw; the count follows
// shots and reloads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/engine.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "weapons/AmmoCounter.h"
#include "weapons/ViewModel.h"

using eng::Vec3;

namespace {

// The player's eye with a knife, a pistol (12 + 60) and grenades, each with its model in hand.
struct Hands {
  // The pointers below refer to objects built in this engine, so they are of no use once it is
  // gone.
  eng::Engine engine;
  eng::kit::WeaponManager* manager = nullptr;
  eng::kit::Weapon *knife = nullptr, *pistol = nullptr, *grenades = nullptr;
  eng::GameObject* body = nullptr;
  ViewModel* view = nullptr;
  AmmoCounter* counter = nullptr;

  Hands() {
    eng::Debug::clear();
    engine.Build([&](eng::Engine& e) {
      body = e.CreateObject("Player");
      manager = body->AddComponent<eng::kit::WeaponManager>();
      eng::GameObject* eye = e.CreateObject("Main Camera", body);
      eye->setTag("MainCamera");
      eye->AddComponent<eng::Camera>();
      // The order of the calls fixes the positions that the tests pass to SelectWeapon: knife 0,
      // pistol 1, grenades 2.
      auto weapon = [&](const std::string& name) {
        auto* w = e.CreateObject(name, eye)->AddComponent<eng::kit::Weapon>();
        manager->weaponOrder.emplace_back(w);
        return w;
      };
      knife = weapon("Knife");
      knife->meleeSwing = true;
      pistol = weapon("gun_pistol");
      pistol->bulletsPerClip = pistol->bulletsLeft = 12;
      pistol->ammo = 60;
      pistol->fireInterval = 0.25f;
      grenades = weapon("Grenades");
      grenades->throwsGrenades = true;
      // One grenade in hand and two in reserve, which the counter shows as 1/2.
      grenades->bulletsPerClip = grenades->bulletsLeft = 1;
      grenades->ammo = 2;
      manager->startWeaponIndex = 1;

      view = e.CreateObject("WeaponCamera", eye)->AddComponent<ViewModel>();
      view->weapons = manager;
      view->body = body;
      // The hands are added in the same order as the weapons, because a hand is found by its
      // weapon's position.
      for (eng::kit::Weapon* w : {knife, pistol, grenades}) {
        eng::GameObject* model = e.CreateObject("InHand", w->gameObject());
        model->transform().setLocalPosition(Vec3(0.2f, -0.15f, 0.4f));
        // Only the knife goes without a flash object. The grenades do have one, so a throw without
        // a flash is a result of the view's choice and not of a missing object.
        eng::GameObject* flash = w->meleeSwing ? nullptr : e.CreateObject("MuzzleFlash", model);
        view->hands.push_back({model, flash, nullptr, nullptr, nullptr});
      }
      counter = e.CreateObject("Hud")->AddComponent<AmmoCounter>();
      counter->weapons = manager;
      counter->plate = e.CreateObject("AmmoPlate");
      counter->ammoText = e.CreateObject("AmmoText", counter->plate.get())->AddComponent<eng::Text>();
    });
    // One frame brings the pistol into hand and fills in the count, so a test can read both
    // straight after construction.
    engine.Frame();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  // Time is counted at 60 frames to the second and rounded up: 0.5 gives 30 frames, and a part of
  // a frame still runs a whole one.
  void seconds(float s) { frames(static_cast<int>(std::ceil(s * 60.0f))); }
  // The position is local to the weapon, so moving the player does not show in it. Something must
  // be in hand, as the pointer is not checked.
  Vec3 shownAt() const { return view->shownModel()->transform().localPosition(); }
};

}  // namespace

TEST(ViewModel, TheModelInHandChangesWithTheWeapon) {
  Hands hands;
  // The pistol is already in hand at the start, so the list begins with the knife and each case is
  // a real change.
  struct Case {
    const char* name;
    int position;
  } cases[] = {{"the knife", 0}, {"the grenades", 2}, {"the pistol again", 1}};
  EXPECT_EQ(hands.view->shownModel(), hands.view->hands[1].model.get()) << "the start weapon";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(hands.manager->SelectWeapon(c.position));
    hands.frames(1);
    EXPECT_EQ(hands.view->shownPosition(), c.position);
    EXPECT_EQ(hands.view->shownModel(), hands.view->hands[static_cast<std::size_t>(c.position)].model.get());
    // Exactly one model may be active, so the previous weapon's has to be hidden as the new one
    // appears.
    for (std::size_t i = 0; i < hands.view->hands.size(); ++i)
      EXPECT_EQ(hands.view->hands[i].model->activeInHierarchy(), static_cast<int>(i) == c.position);
    // It comes up from below after the switch.
    const float justOut = hands.shownAt().y;
    hands.seconds(0.5f);
    EXPECT_LT(justOut, hands.shownAt().y);
    // The rise ends at -0.15, the height at which the model was placed under its weapon.
    EXPECT_NEAR(hands.shownAt().y, -0.15f, 1e-3f);
  }
}

TEST(ViewModel, EachShotKicksTheGunBackBehindAFlashThatGoesOut) {
  Hands hands;
  // The weapon is still coming up after the start, so its rest position is taken only once that
  // has settled.
  hands.seconds(0.5f);
  const Vec3 rest = hands.shownAt();
  ASSERT_FALSE(hands.view->flashShowing());
  ASSERT_TRUE(hands.pistol->Fire());
  hands.frames(1);
  EXPECT_EQ(hands.view->shotsSeen(), 1);
  EXPECT_GT(hands.view->recoil(), 0.5f);
  EXPECT_TRUE(hands.view->flashShowing());
  EXPECT_TRUE(hands.view->hands[1].flash->activeSelf());
  // Forward is towards larger z, so a kick towards the eye makes z smaller than at rest.
  EXPECT_LT(hands.shownAt().z, rest.z - 0.02f) << "kicked back towards the eye";
  hands.seconds(0.6f);
  EXPECT_FALSE(hands.view->hands[1].flash->activeSelf());
  EXPECT_LT(hands.view->recoil(), 0.05f);
  EXPECT_NEAR(hands.shownAt().z, rest.z, 0.005f) << "and back at rest";
}

TEST(ViewModel, AReloadDipsTheGunUntilItEnds) {
  Hands hands;
  // The shot leaves 11 of 12 in the clip, so there is something to reload. The wait that follows
  // is longer than the 0.25 between shots.
  ASSERT_TRUE(hands.pistol->Fire());
  hands.seconds(0.3f);
  ASSERT_TRUE(hands.pistol->Reload());
  hands.seconds(0.5f);
  EXPECT_GT(hands.view->reloadDip(), 0.9f);
  // The resting height is -0.15, so adding 0.15 leaves the offset from rest, which must stay under
  // 0.06 either way.
  EXPECT_LT(std::abs(hands.shownAt().y + 0.15f), 0.06f) << "tipped over, still in view";
  hands.seconds(1.5f);
  EXPECT_FALSE(hands.pistol->reloading());
  EXPECT_LT(hands.view->reloadDip(), 0.05f);
}

// A model with clips of its own plays "fire" with each shot or blow and "reload" as a reload
// starts; the hand without clips (the knife here) still swings.
TEST(ViewModel, TheModelsOwnClipsPlayWithEachShotAndReload) {
  Hands hands;
  eng::Animation* pistolClips = nullptr;
  eng::Animation* grenadeClips = nullptr;
  for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
    auto* clips = hands.view->hands[i].model->AddComponent<eng::Animation>();
    // With automatic play on, a clip could be running before any shot and the checks below would
    // prove nothing.
    clips->playAutomatically = false;
    clips->addClip("fire", 0.25f);
    clips->addClip("reload", 1.0f);
    hands.view->hands[i].clips = clips;
    (i == 1 ? pistolClips : grenadeClips) = clips;
  }
  hands.seconds(0.5f);
  EXPECT_FALSE(pistolClips->isPlaying());
  ASSERT_TRUE(hands.pistol->Fire());
  hands.frames(1);
  EXPECT_TRUE(pistolClips->IsPlaying("fire"));
  EXPECT_FALSE(grenadeClips->isPlaying()) << "only the weapon in hand";
  // Half a second outlasts the 0.25 second fire clip, so the reload clip is looked for after the
  // shot's has run out.
  hands.seconds(0.5f);
  ASSERT_TRUE(hands.pistol->Reload());
  hands.frames(2);
  EXPECT_TRUE(pistolClips->IsPlaying("reload"));
  // The reload clip lasts 1 second, so one that is still playing after 2 would be looping.
  hands.seconds(2.0f);
  EXPECT_FALSE(pistolClips->isPlaying()) << "played once";
  // The knife's hand was given no clips, so its blow has to show as the arm's swing.
  hands.manager->SelectWeapon(0);
  hands.seconds(0.5f);
  ASSERT_TRUE(hands.knife->Fire());
  hands.frames(1);
  EXPECT_GT(hands.view->swing(), 0.5f);
}

TEST(ViewModel, AKnifeBlowAndAGrenadeThrowSwingTheArmWithoutAFlash) {
  for (int position : {0, 2}) {
    SCOPED_TRACE(position);
    // Each weapon gets a fresh scene, so no swing is carried over from the one before.
    Hands hands;
    hands.manager->SelectWeapon(position);
    hands.seconds(0.5f);
    ASSERT_TRUE(hands.manager->currentWeapon()->Fire());
    hands.frames(1);
    EXPECT_GT(hands.view->swing(), 0.5f);
    EXPECT_FALSE(hands.view->flashShowing());
    hands.seconds(0.5f);
    // The comparison is exact: the swing has to end at zero, not just fade towards it.
    EXPECT_EQ(hands.view->swing(), 0.0f);
  }
}

TEST(ViewModel, WalkingSwaysTheWeaponAndStandingStillDoesNot) {
  Hands hands;
  hands.seconds(0.5f);
  const Vec3 rest = hands.shownAt();
  float most = 0.0f;
  for (int i = 0; i < 60; ++i) {
    // A step of 4/60 a frame is 4 units a second. The body is moved directly, so the sway has to
    // be worked out from its change of position.
    hands.body->transform().setPosition(hands.body->transform().position() + Vec3(0.0f, 0.0f, 4.0f / 60.0f));
    hands.frames(1);
    // The largest offset is kept because a sway passes through rest, where a single sample could
    // look like no movement.
    most = std::max(most, glm::length(hands.shownAt() - rest));
  }
  EXPECT_GT(most, 0.005f);
  hands.seconds(1.5f);
  EXPECT_LT(glm::length(hands.shownAt() - rest), 0.004f);
}

TEST(AmmoCounter, TheCountFollowsShotsAndReloads) {
  Hands hands;
  EXPECT_EQ(hands.counter->ammoText->text, "12/60");
  for (int shot = 0; shot < 3; ++shot) {
    ASSERT_TRUE(hands.pistol->Fire());
    // The wait is longer than the pistol's 0.25 between shots, so the next one is not refused.
    hands.seconds(0.3f);
  }
  EXPECT_EQ(hands.counter->ammoText->text, "9/60");
  ASSERT_TRUE(hands.pistol->Reload());
  hands.frames(1);
  // The rounds change over only when the reload ends; until then the count stays as it was.
  EXPECT_EQ(hands.counter->ammoText->text, "9/60");
  EXPECT_LT(hands.counter->ammoText->color.w, 1.0f) << "dimmed while reloading";
  hands.seconds(1.6f);
  // The clip lacked 3 rounds, so the reserve pays 3: 9 becomes 12 and 60 becomes 57.
  EXPECT_EQ(hands.counter->ammoText->text, "12/57");
  EXPECT_EQ(hands.counter->ammoText->color.w, 1.0f);
  hands.manager->SelectWeapon(0);
  hands.frames(1);
  EXPECT_EQ(hands.counter->ammoText->text, "") << "a blade has no count";
  EXPECT_FALSE(hands.counter->plate->activeSelf()) << "nor a plate";
  hands.manager->SelectWeapon(2);
  hands.frames(1);
  EXPECT_EQ(hands.counter->ammoText->text, "1/2");
  // The plate was hidden for the knife and must come back for a weapon that has a count.
  EXPECT_TRUE(hands.counter->plate->activeSelf());
}

TEST(AmmoCounter, AnEmptyClipShowsInTheWarningColour) {
  Hands hands;
  hands.pistol->bulletsLeft = 0;
  // The reserve is emptied as well, so there is nothing left to reload from.
  hands.pistol->ammo = 0;
  hands.frames(1);
  EXPECT_EQ(hands.counter->ammoText->text, "0/0");
  EXPECT_EQ(hands.counter->ammoText->color, hands.counter->empty);
}

TEST(ViewModel, WithoutAWeaponManagerItLogsOnceAndShowsNothing) {
  eng::Debug::clear();
  eng::Engine engine;
  ViewModel* view = nullptr;
  engine.Build([&](eng::Engine& e) {
    view = e.CreateObject("WeaponCamera")->AddComponent<ViewModel>();
    // An empty hand is added, so the view must also cope with an entry that has no model.
    view->hands.push_back({});
    e.CreateObject("Hud")->AddComponent<AmmoCounter>();
  });
  // Three frames against an expected count of 1 show that the line is not logged each frame.
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(view->shownModel(), nullptr);
  EXPECT_EQ(eng::Debug::count("ViewModel on WeaponCamera: no WeaponManager, nothing shows in hand"), 1);
  EXPECT_TRUE(eng::Debug::contains("AmmoCounter on Hud: no WeaponManager to count", true));
}

TEST(ViewModel, TheLoadedRoundShowsOnlyWhileTheClipHoldsOne) {
  Hands hands;
  eng::GameObject* grenade = hands.engine.CreateObject("Grenade", hands.view->hands[2].model.get());
  hands.view->hands[2].loaded = grenade;
  hands.manager->SelectWeapon(2);
  // The clip starts with its one grenade, so the loaded model has to be showing before the throw.
  hands.seconds(0.5f);
  EXPECT_TRUE(grenade->activeSelf());
  ASSERT_TRUE(hands.grenades->Fire());
  hands.frames(1);
  EXPECT_FALSE(grenade->activeSelf()) << "thrown";
  ASSERT_TRUE(hands.grenades->Reload());
  // The reload takes the next grenade from the reserve of 2, which fills the clip and brings the
  // model back.
  hands.seconds(1.6f);
  EXPECT_TRUE(grenade->activeSelf()) << "the next one in hand";
}

TEST(ViewModel, AHeavySlowGunKicksHarderThanAFastOne) {
  float kick[2] = {};
  const float intervals[2] = {0.05f, 0.6f};  // a minigun's and a shotgun's
  for (int i = 0; i < 2; ++i) {
    Hands hands;
    // The pistol is the same in both passes, so the time between shots is the only thing that can
    // change the kick.
    hands.pistol->fireInterval = intervals[i];
    hands.seconds(0.5f);
    ASSERT_TRUE(hands.pistol->Fire());
    // The kick is read right after the shot, before a frame can let it fade, so the two values
    // compare the kicks at full strength.
    kick[i] = hands.view->recoil();
  }
  EXPECT_LT(kick[0], kick[1]);
  EXPECT_GT(kick[0], 0.0f);
}
