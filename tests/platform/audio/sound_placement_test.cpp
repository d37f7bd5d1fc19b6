// Where a sound is heard: volume by distance from the listener, pan by the side it comes from,
// the effect volume, mute and the app-wide pause, all in the record of what was played.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"

using namespace eng;

namespace {

// Each test plays a clip through the engine and then reads the newest entry of the audio system's
// record, which holds the volume and pan worked out for that play. The fixture builds one object
// that listens and one that carries a source, both at the origin, and runs a frame before the test
// body starts. The listener's pause and volumes are set through static calls rather than on the
// engine, so they are put back after each test. Tests therefore move the source or turn the
// listener first, play next, and read the record last.
struct Field : ::testing::Test {
  Engine engine;
  GameObject* ears = nullptr;
  AudioSource* dino = nullptr;
  void SetUp() override {
    engine.Build([&](Engine& e) {
      ears = e.CreateObject("Main Camera");
      ears->AddComponent<AudioListener>();
      GameObject* body = e.CreateObject("Dino");
      dino = body->AddComponent<AudioSource>();
      dino->playOnAwake = false;
      dino->spatialBlend = 1.0f;
    });
    engine.Frame();
  }
  void TearDown() override {
    // The effect volume test ends on its paused row, so without this reset its pause would be left
    // set for whatever runs next.
    AudioListener::setPause(false);
    AudioListener::setVolume(1.0f);
    AudioListener::setEffectVolume(1.0f);
  }
  AudioSystem& audio() { return engine.module<AudioSystem>(); }
  // The result refers to an entry in the audio system's own record, which drops old entries as new
  // ones come. Read what is needed from it before playing again, or take a copy.
  const PlayedSound& boomAt(const Vec3& at) {
    AudioSource::PlayClipAtPoint(EffectBank::clip(effects::explosion), at);
    return audio().played().back();
  }
};

}  // namespace

TEST_F(Field, PanFollowsTheSideTheSoundComesFromAsTheListenerTurns) {
  struct Row {
    const char* what;
    float listenerYaw;  // degrees about the vertical
    Vec3 at;
    float pan;
  };
  // Pan acts as the sine of the angle between the listener's facing and the sound. At 30 right and
  // 30 ahead that is 30 / sqrt(1800) = 0.7071, and behind gives 0 just as ahead does. A yaw of 90
  // faces +x, which puts a sound at +z fully on the left.
  const Row rows[] = {
      {"to the right", 0.0f, {30.0f, 0.0f, 0.0f}, 1.0f},
      {"to the left", 0.0f, {-30.0f, 0.0f, 0.0f}, -1.0f},
      {"ahead", 0.0f, {0.0f, 0.0f, 30.0f}, 0.0f},
      {"behind", 0.0f, {0.0f, 0.0f, -30.0f}, 0.0f},
      {"ahead-right", 0.0f, {30.0f, 0.0f, 30.0f}, 0.7071f},
      {"turned to face it", 90.0f, {30.0f, 0.0f, 0.0f}, 0.0f},
      {"turned away: now on the left", 90.0f, {0.0f, 0.0f, 30.0f}, -1.0f},
      {"turned round: left becomes right", 180.0f, {-30.0f, 0.0f, 0.0f}, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ears->transform().setLocalEulerAngles(Vec3(0.0f, row.listenerYaw, 0.0f));
    EXPECT_NEAR(boomAt(row.at).pan, row.pan, 1e-3f);
  }
}

TEST_F(Field, VolumeFallsWithDistanceAndEndsPastTheReach) {
  const EffectBank::Reach reach = EffectBank::reach(effects::explosion);
  struct Row {
    float distance;
    float volume;
  };
  // Up to the near distance the volume is full, then it is near distance over distance: 1/2 at
  // twice as far, 1/4 at four times. From the far distance on it is 0. The rows hold only while
  // the far distance is well beyond four times the near one.
  const Row rows[] = {
      {reach.nearDistance * 0.5f, 1.0f},
      {reach.nearDistance, 1.0f},
      {reach.nearDistance * 2.0f, 0.5f},
      {reach.nearDistance * 4.0f, 0.25f},
      {reach.farDistance, 0.0f},
      {reach.farDistance * 2.0f, 0.0f},
  };
  // Starts above any volume expected here, so the first row passes. The rows must stay sorted by
  // distance, because each volume is compared with the one before.
  float last = 2.0f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.distance);
    const float volume = boomAt(Vec3(0.0f, 0.0f, row.distance)).volume;
    EXPECT_NEAR(volume, row.volume, 1e-3f);
    EXPECT_LE(volume, last);
    last = volume;
  }
  // Just inside the far end the sound must still be heard, yet be quieter than near distance over
  // distance alone would make it.
  const float nearFar = boomAt(Vec3(0.0f, 0.0f, reach.farDistance * 0.9f)).volume;
  EXPECT_GT(nearFar, 0.0f);
  EXPECT_LT(nearFar, reach.nearDistance / (reach.farDistance * 0.9f)) << "fading out towards the far end";
}

TEST_F(Field, APlacedSourceSoundsFromItsObjectAndAFlatOneFromEverywhere) {
  dino->transform().setPosition(Vec3(-30.0f, 0.0f, 0.0f));
  dino->PlayOneShot(EffectBank::clip(effects::shotCrossbow));
  // A copy, since more sounds are played further down.
  const PlayedSound placed = audio().played().back();
  EXPECT_EQ(placed.clip, "shot_crossbow");
  EXPECT_TRUE(placed.effect);
  EXPECT_LT(placed.pan, -0.99f);
  EXPECT_NEAR(placed.volume, EffectBank::reach(effects::shotCrossbow).nearDistance / 30.0f, 1e-3f);

  // The object stays 30 m to the left, so full volume and centred pan show that a blend of 0
  // leaves position out.
  dino->spatialBlend = 0.0f;
  dino->PlayOneShot(EffectBank::clip(effects::shotCrossbow));
  EXPECT_FLOAT_EQ(audio().played().back().volume, 1.0f);
  EXPECT_FLOAT_EQ(audio().played().back().pan, 0.0f);

  AudioSource::PlayFlat(EffectBank::clip(effects::uiClick), 0.5f);
  EXPECT_FLOAT_EQ(audio().played().back().volume, 0.5f);
  EXPECT_EQ(audio().countPlayed("shot_crossbow"), 2);
}

TEST_F(Field, TheEffectVolumeScalesEffectsOnlyAndMuteAndPauseSilenceThem) {
  // Close enough for distance to take nothing off, so the volumes below come from the settings
  // alone.
  dino->transform().setPosition(Vec3(0.0f, 0.0f, 1.0f));
  const AudioClipRef shot = EffectBank::clip(effects::shotCrossbow);
  const AudioClipRef music = makeClip("menu_music", 60.0f);
  struct Row {
    const char* what;
    float effectVolume, appVolume;
    bool mute, pause;
    float effect, other;  // recorded volumes of an effect and of a clip that is not one
  };
  // An effect is scaled by both volumes, another clip by the app-wide one only: at 0.5 and 0.5 the
  // effect gives 0.25 and the music 0.5.
  const Row rows[] = {
      {"all up", 1.0f, 1.0f, false, false, 1.0f, 1.0f},
      {"effects at a quarter", 0.25f, 1.0f, false, false, 0.25f, 1.0f},
      {"effects off", 0.0f, 1.0f, false, false, 0.0f, 1.0f},
      {"app-wide half", 0.5f, 0.5f, false, false, 0.25f, 0.5f},
      {"source muted", 1.0f, 1.0f, true, false, 0.0f, 0.0f},
      {"all sound paused", 1.0f, 1.0f, false, true, 0.0f, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    AudioListener::setEffectVolume(row.effectVolume);
    AudioListener::setVolume(row.appVolume);
    AudioListener::setPause(row.pause);
    dino->mute = row.mute;
    dino->PlayOneShot(shot);
    EXPECT_NEAR(audio().played().back().volume, row.effect, 1e-4f);
    dino->PlayOneShot(music);
    // Also shows that a muted or paused play is still recorded, at volume 0: had the music been
    // left out, the newest entry would be the shot, which is an effect.
    EXPECT_FALSE(audio().played().back().effect);
    EXPECT_NEAR(audio().played().back().volume, row.other, 1e-4f);
  }
}

TEST_F(Field, StartingAMainClipIsRecordedAndTheRecordKeepsTheLatest) {
  dino->clip = EffectBank::clip(effects::reload);
  dino->Play();
  ASSERT_NE(audio().lastPlayed("reload"), nullptr);
  EXPECT_FALSE(audio().lastPlayed("reload")->oneShot);
  const std::uint64_t before = audio().playedCount();
  // Ten more plays than the record holds, enough to push out the reload entry. The running count
  // still includes the dropped ones, and the newest entry's number equals that count.
  for (std::size_t i = 0; i < AudioSystem::kKeptRecords + 10; ++i) AudioSource::PlayFlat(EffectBank::clip(effects::coin));
  EXPECT_EQ(audio().played().size(), AudioSystem::kKeptRecords);
  EXPECT_EQ(audio().playedCount(), before + AudioSystem::kKeptRecords + 10);
  EXPECT_EQ(audio().played().back().number, audio().playedCount());
  EXPECT_EQ(audio().lastPlayed("reload"), nullptr) << "the oldest records make room";
}

TEST_F(Field, WithoutAListenerEverySoundIsFullAndCentred) {
  // With a listener at the origin this sound would be panned fully right.
  ears->SetActive(false);
  const PlayedSound& far = boomAt(Vec3(500.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(far.volume, 1.0f);
  EXPECT_FLOAT_EQ(far.pan, 0.0f);
}

TEST_F(Field, PlayOnUsesTheObjectsOwnSourceElseItsPosition) {
  dino->transform().setPosition(Vec3(40.0f, 0.0f, 0.0f));
  AudioSource::PlayOn(*dino->gameObject(), EffectBank::clip(effects::explosion));
  EXPECT_EQ(dino->playedOneShots().size(), 1u);
  EXPECT_TRUE(dino->isRinging("explosion"));
  GameObject* rock = nullptr;
  engine.Build([&](Engine& e) { rock = e.CreateObject("Rock"); });
  rock->transform().setPosition(Vec3(-40.0f, 0.0f, 0.0f));
  // The rock has no source of its own, so the sound is placed at its position, 40 m to the left.
  AudioSource::PlayOn(*rock, EffectBank::clip(effects::hit));
  EXPECT_LT(audio().played().back().pan, -0.99f);
}
