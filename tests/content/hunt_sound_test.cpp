// What the player hears in a hunt, read from the audio record: every weapon's own shot, reload
// and empty click, footsteps, a dinosaur's roar when it gives chase, the deer's call, the hit, the
// coins of a kill, button clicks and the ambience of day and night.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "content/hunting/CreatureModels.h"
#include "content/hunting/HuntGround.h"
#include "content/hunting/HuntSounds.h"
#include "content/hunting/HuntingGame.h"
#include "content/play/PlaySession.h"
#include "content_support.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "creatures/WildSounds.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectBank.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/ui/Button.h"

using content_test::headlessOptions;

namespace {

// Boots a real play session for each hunt, goes straight from the main menu to a hunting scene and
// judges sounds by the audio system's record of played clips. The tests act on live game objects
// (a weapon fired, the player moved, a creature built), step some frames, then compare a clip's
// count or its last volume and pan. Launch, main menu, sound switch and scene load must come in
// that order, because the helpers look up objects of the loaded scene. A count covers everything
// the session has played, so tests that may inherit earlier sounds take a baseline first.
struct Hunt {
  std::FILE* out = std::tmpfile();
  play::PlaySession session{headlessOptions(), "", out};

  explicit Hunt(const std::string& scene = "Jungle", bool soundOff = false) {
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
    // The switch is pressed in the main menu, before the hunt loads, so a test with sound off also
    // proves that the setting carries over into the next scene.
    if (soundOff) {
      EXPECT_TRUE(session.call("MusicManager1", "SoundOnOff", std::nullopt));
    }
    engine().scenes().LoadScene(scene);
    EXPECT_TRUE(session.untilScene(scene, 5.0));
    session.frames(30);
  }
  ~Hunt() { std::fclose(out); }

  eng::Engine& engine() { return session.engine(); }
  eng::AudioSystem& audio() { return engine().module<eng::AudioSystem>(); }
  eng::kit::WeaponManager& hands() { return *engine().FindObjectOfType<eng::kit::WeaponManager>(); }
  eng::GameObject& view() { return *engine().FindWithTag("MainCamera"); }
  // A point on the ground `metres` straight ahead of the player's view.
  eng::Vec3 ahead(float metres) {
    eng::Vec3 forward = view().transform().forward();
    // Dropping the height before normalising keeps the distance horizontal: a forward of (0,
    // -0.87, 0.5) becomes (0, 0, 1), so 12 metres stay 12 however far the view is tilted. A view
    // pointing straight down would leave nothing to normalise.
    forward.y = 0.0f;
    return content_test::onGround(engine(), view().transform().position() + glm::normalize(forward) * metres);
  }
  int played(std::string_view clip) { return audio().countPlayed(clip); }
};

}  // namespace

TEST(HuntSound, EachWeaponPlaysItsOwnShotFullAndCentred) {
  namespace fx = eng::effects;
  struct Row {
    const char* weapon;
    std::string_view shot;
  };
  // Weapons are matched by object name, so the order of rows need not follow the weapon list. Only
  // the grenades have to stay last, as the wait after the loop is for their fuse.
  const Row rows[] = {
      {"Knife", fx::knifeSwing},         {"gun_pistol", fx::shotPistol},   {"gun_shotgun", fx::shotShotgun},
      {"gun_rifle", fx::shotRifle},      {"gun_smg", fx::shotSmg},         {"gun_sniper", fx::shotSniper},
      {"gun_crossbow", fx::shotCrossbow}, {"gun_minigun", fx::shotMinigun}, {"gun_launcher", fx::shotRocket},
      {"Grenades", fx::grenadeThrow},
  };
  Hunt hunt;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.weapon);
    eng::kit::Weapon* weapon = nullptr;
    for (const auto& w : hunt.hands().weaponOrder)
      if (w && w->gameObject()->name() == row.weapon) weapon = w.get();
    ASSERT_NE(weapon, nullptr);
    // Comparing with the count just before the shot catches both a missing sound and a doubled
    // one.
    const int before = hunt.played(row.shot);
    ASSERT_TRUE(weapon->Fire());
    EXPECT_EQ(hunt.played(row.shot), before + 1);
    const eng::PlayedSound* shot = hunt.audio().lastPlayed(row.shot);
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->volume, 1.0f, 1e-4f) << "the player's own weapon is at full volume";
    EXPECT_NEAR(shot->pan, 0.0f, 0.2f) << "near the middle: the gun is held a little to the right";
    hunt.session.frames(90);  // let the weapon cool down
  }
  hunt.session.frames(90);  // the grenade's fuse
  EXPECT_GE(hunt.played(eng::effects::explosion), 1) << "the thrown grenade went off with a bang";
}

TEST(HuntSound, AnEmptyGunReloadsWithItsSoundAndClicksWhenNothingIsLeft) {
  Hunt hunt;
  eng::kit::Weapon* rifle = hunt.hands().currentWeapon();  // only the weapon in hand finishes a reload
  ASSERT_NE(rifle, nullptr);
  // Only the magazine is emptied here. With ammunition still in reserve, Fire refuses the shot and
  // starts a reload instead of clicking.
  rifle->bulletsLeft = 0;
  EXPECT_FALSE(rifle->Fire());
  EXPECT_EQ(hunt.played(eng::effects::reload), 1);
  EXPECT_EQ(hunt.played(eng::effects::emptyClick), 0);
  hunt.session.frames(200);
  rifle->bulletsLeft = 0;
  rifle->ammo = 0;
  // The 200 frames must have finished the reload, otherwise the calls below would meet a weapon
  // that is still busy rather than an empty one.
  ASSERT_FALSE(rifle->reloading());
  // One call a frame gives 60 tries. A steady gap of 15 frames between clicks yields 4 (at 0, 15,
  // 30 and 45) and a gap of 30 yields 2, while no gap at all would yield 60.
  for (int i = 0; i < 60; ++i) {
    rifle->Fire();  // the trigger held for a second
    hunt.session.frames(1);
  }
  EXPECT_GE(hunt.played(eng::effects::emptyClick), 2);
  EXPECT_LE(hunt.played(eng::effects::emptyClick), 4) << "a few clicks a second, not one a frame";
}

TEST(HuntSound, WalkingMakesFootstepsAndStandingStillNone) {
  Hunt hunt;
  eng::GameObject* player = hunt.engine().FindWithTag("Player");
  hunt.session.frames(30);
  EXPECT_EQ(hunt.played(eng::effects::footstep), 0);
  const float frame = hunt.engine().time().deltaTime;
  for (int i = 0; i < 120; ++i) {  // two seconds at 4 m/s
    // The transform is moved directly, so the steps have to follow from the change of place and
    // not from a key press. At 60 frames a second this is about 0.07 metres a frame and 8 metres
    // in all, which makes 4 or 5 steps one for roughly every 1.6 to 2 metres.
    player->transform().setPosition(player->transform().position() + eng::Vec3(4.0f * frame, 0.0f, 0.0f));
    hunt.session.frames(1);
  }
  EXPECT_GE(hunt.played(eng::effects::footstep), 4);
  EXPECT_LE(hunt.played(eng::effects::footstep), 5);
  const int steps = hunt.played(eng::effects::footstep);
  // At the walking rate 50 metres would be worth 25 steps or more, so merely adding up the
  // distance moved would fail here.
  player->transform().setPosition(player->transform().position() + eng::Vec3(50.0f, 0.0f, 0.0f));
  hunt.session.frames(10);
  EXPECT_EQ(hunt.played(eng::effects::footstep), steps) << "a jump to another place is no step";
}

TEST(HuntSound, ADinosaurThatGivesChaseRoarsAsLoudAsItsDistanceAllows) {
  Hunt hunt;
  // The scene's own dinosaurs are switched off so that the single roar counted below can only come
  // from the one built here.
  for (DinoAi* other : hunt.engine().FindObjectsOfType<DinoAi>()) other->gameObject()->SetActive(false);
  DinoAi* dino = nullptr;
  const eng::Vec3 at = hunt.ahead(24.0f);
  hunt.engine().Build([&](eng::Engine& e) { dino = content::CreatureModels(e).dino(nullptr, at, &hunt.view(), 0); });
  hunt.session.frames(1);
  ASSERT_TRUE(dino->agent);
  dino->agent->SetDestination(at + eng::Vec3(10.0f, 0.0f, 0.0f));  // on its way somewhere when it sees the player
  // The loop stops in the very frame the roar is recorded, at most 300 frames on. The positions
  // read afterwards are therefore still close to those the volume and pan were worked out from.
  for (int i = 0; i < 300 && hunt.played(wild::dinoRoar) == 0; ++i) hunt.session.frames(1);
  const eng::PlayedSound* roar = hunt.audio().lastPlayed(wild::dinoRoar);
  ASSERT_NE(roar, nullptr) << "no roar";
  EXPECT_EQ(hunt.played(wild::dinoRoar), 1);
  const eng::Vec3 offset = dino->transform().position() - hunt.view().transform().position();
  const float distance = glm::length(offset);
  // Beyond the near distance the volume falls as near distance over distance: if that were 6
  // metres, a roar from 24 would play at 0.25.
  EXPECT_NEAR(roar->volume, eng::EffectBank::reach(wild::dinoRoar).nearDistance / distance, 0.05f);
  EXPECT_LT(roar->volume, 0.9f);
  // The pan is the share of the direction that points to the viewer's right: 0 straight ahead, 0.5
  // at 30 degrees to the right, -1 fully left.
  EXPECT_NEAR(roar->pan, glm::dot(offset / distance, hunt.view().transform().right()), 0.05f) << "from where it stands";
  hunt.session.frames(60);
  EXPECT_EQ(hunt.played(wild::dinoRoar), 1) << "one roar for one chase";
}

TEST(HuntSound, AShotThatLandsSoundsAHitAndAKillPaysWithACoin) {
  Hunt hunt;
  for (DeerAi* other : hunt.engine().FindObjectsOfType<DeerAi>()) other->gameObject()->SetActive(false);
  for (DinoAi* other : hunt.engine().FindObjectsOfType<DinoAi>()) other->gameObject()->SetActive(false);
  // The scene's deer may have called during the opening frames, so later counts are measured from
  // here.
  const int calls = hunt.played(wild::deerCall);
  DeerAi* deer = nullptr;
  const eng::Vec3 at = hunt.ahead(12.0f);
  hunt.engine().Build([&](eng::Engine& e) { deer = content::CreatureModels(e).deer(nullptr, at, &hunt.view()); });
  hunt.session.frames(3);
  EXPECT_EQ(hunt.played(wild::deerCall), calls + 1) << "a deer that bolts from the player calls once";
  // Aims a metre above the deer's origin, at its body. No frame passes between aiming and firing,
  // so the running deer cannot leave the line of fire.
  hunt.view().transform().LookAt(deer->transform().position() + eng::Vec3(0.0f, 1.0f, 0.0f));
  eng::kit::Weapon* rifle = hunt.hands().weaponOrder[3].get();
  ASSERT_TRUE(rifle->Fire());
  ASSERT_EQ(deer->BulletHit, 2) << "the shot landed";
  const eng::PlayedSound* hit = hunt.audio().lastPlayed(eng::effects::hit);
  ASSERT_NE(hit, nullptr);
  EXPECT_GT(hit->volume, 0.9f) << "within the hit's reach";
  hunt.session.frames(3);
  EXPECT_EQ(hunt.played(wild::deerCall), calls + 1) << "already running: no second call";
  EXPECT_EQ(hunt.played(eng::effects::coin), 0);
  // At 2 nothing was paid. Raising the count by hand brings the kill without a second aimed shot,
  // and the coin must follow within two frames.
  deer->BulletHit = 3;
  hunt.session.frames(2);
  EXPECT_EQ(hunt.played(eng::effects::coin), 1);
}

TEST(HuntSound, DayAndNightHaveTheirOwnAmbienceAndButtonsClick) {
  {
    Hunt day("Jungle");
    ASSERT_NE(day.audio().lastPlayed(wild::ambientDay), nullptr);
    EXPECT_EQ(day.audio().lastPlayed(wild::ambientNight), nullptr);
  }
  Hunt night("Jungle1");
  ASSERT_NE(night.audio().lastPlayed(wild::ambientNight), nullptr);
  EXPECT_EQ(night.audio().lastPlayed(wild::ambientDay), nullptr);
  const int clicks = night.played(eng::effects::uiClick);
  for (eng::Button* button : night.engine().FindObjectsOfType<eng::Button>())
    if (button->pressable() && button->gameObject()->name() == "Pause") {
      button->press();
      break;
    }
  EXPECT_EQ(night.played(eng::effects::uiClick), clicks + 1);
}

TEST(HuntSound, TheSoundSwitchOffAndThePausePanelSilenceEffects) {
  Hunt hunt("Jungle", true);
  EXPECT_TRUE(eng::AudioListener::pause());
  eng::kit::Weapon* pistol = hunt.hands().weaponOrder[1].get();
  // A silenced shot is still fired and still recorded. Silence shows as a volume of zero, not as a
  // missing entry.
  ASSERT_TRUE(pistol->Fire());
  const eng::PlayedSound* shot = hunt.audio().lastPlayed(eng::effects::shotPistol);
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->volume, 0.0f);
  EXPECT_FLOAT_EQ(hunt.audio().lastPlayed(wild::ambientDay)->volume, 0.0f);

  Hunt paused;
  // The pause flag is static and so shared by both hunts. It has to be off again here, or the
  // silence below could come from the switch instead of the pause panel.
  EXPECT_FALSE(eng::AudioListener::pause());
  DinoAi* dino = nullptr;
  paused.engine().Build([&](eng::Engine& e) { dino = content::CreatureModels(e).dino(nullptr, paused.ahead(5.0f), &paused.view(), 0); });
  paused.session.frames(1);
  ASSERT_TRUE(paused.session.call("GameMaster", "PausedHere", std::nullopt));  // mutes every source
  eng::AudioSource* voice = dino->gameObject()->GetComponent<eng::AudioSource>();
  EXPECT_TRUE(voice->mute);
  voice->PlayOneShot(dino->Attacksound);
  EXPECT_FLOAT_EQ(paused.audio().lastPlayed(wild::dinoBite)->volume, 0.0f);
}

TEST(HuntSound, AWeaponWithNoShotOfItsOwnFiresTheRiflesAndSaysSo) {
  eng::Engine engine;
  // Debug lines are kept statically, so those of earlier tests must go before the exact comparison
  // below.
  eng::Debug::clear();
  const eng::AudioClipRef shot = content::shotSoundOf("gun_water_pistol");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name, "shot_rifle");
  EXPECT_EQ(content_test::joined(content_test::errorLines()),
            "No shot sound for the weapon gun_water_pistol, it fires the rifle's\n");
}
