// Sound through SDL_mixer's dummy device: playing, muted, paused app-wide; no device at all.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/window/SoundMixer.h"

namespace {

using namespace eng;
using namespace eng::window;

int errorLines() {
  int errors = 0;
  for (const LogLine& line : Debug::lines())
    if (line.level == LogLevel::Error) ++errors;
  return errors;
}

// Pause and volume on AudioListener are static and outlive a test, so TearDown puts both back to
// their defaults; otherwise a paused or halved listener would carry into the next test. Each test
// starts with one looping source at volume 0.5 that has already been through a frame.
struct SoundFixture : ::testing::Test {
  Engine engine;
  AudioSource* source = nullptr;
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine.Build([&](Engine& e) {
      source = e.CreateObject("Engine hum")->AddComponent<AudioSource>();
      source->clip = makeClip("hum", 2.0f);
      source->loop = true;
      source->volume = 0.5f;
    });
    engine.Frame();
  }
  void TearDown() override {
    AudioListener::setPause(false);
    AudioListener::setVolume(1.0f);
  }
};

#ifdef DINO_WINDOW_MIXER
TEST_F(SoundFixture, APlayingSourceSoundsAtItsVolumeAndMuteSilencesIt) {
  SoundMixer mixer;
  ASSERT_TRUE(mixer.open());
  mixer.sync(engine);
  SoundMixer::Voice voice = mixer.voiceOf(*source);
  EXPECT_TRUE(voice.playing);
  // SDL_mixer's volume runs from 0 to 128, so the source's 0.5 gives 64; halving the listener's
  // volume below gives 0.5 * 0.5 * 128 = 32.
  EXPECT_EQ(voice.volume, 64);

  AudioListener::setVolume(0.5f);
  mixer.sync(engine);
  EXPECT_EQ(mixer.voiceOf(*source).volume, 32);

  source->mute = true;
  engine.Frame();
  mixer.sync(engine);
  EXPECT_EQ(mixer.voiceOf(*source).volume, 0);
}

TEST_F(SoundFixture, TheAppWidePausePausesEverySourceAndStopEndsIt) {
  SoundMixer mixer;
  ASSERT_TRUE(mixer.open());
  AudioListener::setPause(true);
  engine.Frame();
  mixer.sync(engine);
  EXPECT_TRUE(mixer.voiceOf(*source).paused);
  source->Stop();
  engine.Frame();
  mixer.sync(engine);
  EXPECT_FALSE(mixer.voiceOf(*source).playing);
}

TEST_F(SoundFixture, OneShotsStartOnceEach) {
  SoundMixer mixer;
  ASSERT_TRUE(mixer.open());
  source->PlayOneShot(makeClip("shot", 0.3f));
  engine.Frame();
  // Two syncs with no engine frame between them see the same one-shot, and the second must not
  // start it again.
  mixer.sync(engine);
  mixer.sync(engine);
  EXPECT_EQ(mixer.oneShotsStarted(), 1);
}

TEST_F(SoundFixture, AnEffectPlaysAsRecordedPannedToItsSideAndSilencedOnesAreSkipped) {
  SoundMixer mixer;
  ASSERT_TRUE(mixer.open());
  engine.Build([](Engine& e) { e.CreateObject("Main Camera")->AddComponent<AudioListener>(); });
  engine.Frame();
  // At x = 24 the clip lies wholly to one side, hence 255 right and 0 left, and the halved level
  // is 128 / 2 = 64.
  AudioSource::PlayClipAtPoint(EffectBank::clip(effects::explosion), Vec3(24.0f, 0.0f, 0.0f));
  mixer.sync(engine);
  EXPECT_EQ(mixer.oneShotsStarted(), 1);
  EXPECT_EQ(mixer.lastOneShot().clip, "explosion");
  EXPECT_EQ(mixer.lastOneShot().volume, 64) << "twice the near distance: half volume";
  EXPECT_EQ(mixer.lastOneShot().right, 255);
  EXPECT_EQ(mixer.lastOneShot().left, 0);

  AudioListener::setPause(true);
  AudioSource::PlayFlat(EffectBank::clip(effects::uiClick));
  mixer.sync(engine);
  EXPECT_EQ(mixer.oneShotsStarted(), 1) << "all sound paused";
}
#endif

TEST_F(SoundFixture, NoSoundDeviceIsNoError) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the setenv below may invalidate the pointer from getenv.
  const std::string previous = was ? was : "";
  // Overwrite is 1 here since SetUp has already set the variable. It is process-wide, so the last
  // line restores it for later tests.
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  Debug::clear();
  SoundMixer mixer;
  EXPECT_FALSE(mixer.open());
  // Syncing after a failed open must be harmless and leave no error in the log.
  mixer.sync(engine);
  EXPECT_EQ(errorLines(), 0);
  setenv("SDL_AUDIODRIVER", previous.empty() ? "dummy" : previous.c_str(), 1);
}

}  // namespace
