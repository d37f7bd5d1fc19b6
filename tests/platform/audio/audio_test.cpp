// Sound sources: clips that end after their length, the app-wide pause, mute, one-shot records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine.h"

using namespace eng;

namespace {

// Plays clips on AudioSource components in frames of 0.1 s and checks their position, state and
// records. A Level holds two sources: Music, which starts a 1 s clip by itself, and Gun, which
// stays silent until told. The tests look at a source's own state, at the list of sounding sources
// in AudioSystem, and at the app-wide pause, volume and one-shot count. Positions follow from the
// frame count, so 3 frames mean 0.3 s.
EngineOptions tenthSecondFrames() {
  EngineOptions options;
  options.frameTime = 0.1f;
  return options;
}

struct Level {
  Engine engine{tenthSecondFrames()};
  AudioSource* music = nullptr;
  AudioSource* gun = nullptr;
  Level(bool musicLoops = false, bool autoPlay = true) {
    engine.Build([&](Engine& e) {
      music = e.CreateObject("Music")->AddComponent<AudioSource>();
      music->clip = makeClip("jungle", 1.0f);
      music->loop = musicLoops;
      // Set after AddComponent but still inside Build, which is early enough: the choice has taken
      // effect when Build returns.
      music->playOnAwake = autoPlay;
      gun = e.CreateObject("Gun")->AddComponent<AudioSource>();
      gun->playOnAwake = false;
    });
  }
};

}  // namespace

TEST(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
  Level level;
  EXPECT_TRUE(level.music->isPlaying()) << "play on awake";
  level.engine.RunFrames(9);
  EXPECT_TRUE(level.music->isPlaying());
  EXPECT_NEAR(level.music->time(), 0.9f, 1e-4f);
  // 11 frames are 1.1 s, past the 1 s clip. A finished source goes back to time 0 instead of
  // staying at the end.
  level.engine.RunFrames(2);
  EXPECT_FALSE(level.music->isPlaying());
  EXPECT_FLOAT_EQ(level.music->time(), 0.0f);
}

TEST(AudioSourceTest, ALoopingClipWrapsAndKeepsPlaying) {
  Level level(true);
  level.engine.RunFrames(25);
  EXPECT_TRUE(level.music->isPlaying());
  EXPECT_NEAR(level.music->time(), 0.5f, 1e-3f);
}

TEST(AudioSourceTest, PlaybackIgnoresTheTimeScale) {
  Level level;
  level.engine.time().timeScale = 0.0f;
  level.engine.RunFrames(11);
  EXPECT_FALSE(level.music->isPlaying()) << "menu music runs on while the game stands still";
}

TEST(AudioSourceTest, TheAppWidePauseHoldsEverySourceWhereItIs) {
  Level level;
  level.engine.RunFrames(5);
  AudioListener::setPause(true);
  level.engine.RunFrames(50);
  // The app-wide pause leaves isPlaying true and marks the source as paused in the system's list;
  // the source's own Pause makes isPlaying false.
  EXPECT_TRUE(level.music->isPlaying());
  EXPECT_NEAR(level.music->time(), 0.5f, 1e-4f);
  ASSERT_EQ(level.engine.module<AudioSystem>().sounding().size(), 1u);
  EXPECT_TRUE(level.engine.module<AudioSystem>().sounding()[0].paused);
  AudioListener::setPause(false);
  // 0.5 s were played before the pause, so six more frames make 1.1 s; the 50 held frames do not
  // count.
  level.engine.RunFrames(6);
  EXPECT_FALSE(level.music->isPlaying());
}

TEST(AudioSourceTest, MuteSilencesWithoutStopping) {
  Level level;
  level.music->mute = true;
  level.engine.RunFrames(3);
  EXPECT_TRUE(level.music->isPlaying());
  auto sounding = level.engine.module<AudioSystem>().sounding();
  // A muted source stays in the list with its flag set. Gun has nothing playing, so there is one
  // entry.
  ASSERT_EQ(sounding.size(), 1u);
  EXPECT_TRUE(sounding[0].muted);
  EXPECT_FALSE(sounding[0].paused);
  EXPECT_EQ(sounding[0].clip->name, "jungle");
  EXPECT_EQ(sounding[0].source.get(), level.music);
}

TEST(AudioSourceTest, PauseStopAndPlayAgain) {
  Level level;
  level.engine.RunFrames(3);
  level.music->Pause();
  level.engine.RunFrames(20);
  EXPECT_FALSE(level.music->isPlaying());
  EXPECT_TRUE(level.music->isPaused());
  EXPECT_NEAR(level.music->time(), 0.3f, 1e-4f);
  level.music->UnPause();
  EXPECT_TRUE(level.music->isPlaying());
  level.music->Stop();
  EXPECT_FALSE(level.music->isPlaying());
  // Play after Stop starts at 0, not at the 0.3 s where the pause held the clip.
  level.music->Play();
  EXPECT_FLOAT_EQ(level.music->time(), 0.0f);
  EXPECT_TRUE(level.music->isPlaying());
}

TEST(AudioSourceTest, AHiddenOrDisabledSourcePlaysNothing) {
  struct Row {
    const char* name;
    void (*silence)(AudioSource&);
  };
  const Row rows[] = {
      {"object hidden", [](AudioSource& s) { s.gameObject()->SetActive(false); }},
      {"source off", [](AudioSource& s) { s.setEnabled(false); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Level level;
    // The count covers all sources of the run, so the row compares with its value before the
    // attempts.
    const int before = AudioSource::oneShotCount();
    row.silence(*level.music);
    EXPECT_FALSE(level.music->isPlaying()) << "switching it off stops it";
    level.music->Play();
    level.music->PlayOneShot(makeClip("shot", 0.2f));
    EXPECT_FALSE(level.music->isPlaying());
    EXPECT_TRUE(level.music->playedOneShots().empty());
    EXPECT_EQ(AudioSource::oneShotCount(), before);
  }
}

TEST(AudioSourceTest, OneShotsAreRecordedAndRingForTheirLength) {
  Level level;
  const AudioClipRef shot = makeClip("shot", 0.25f);
  level.gun->PlayOneShot(shot);
  level.gun->PlayOneShot(makeClip("reload", 1.0f), 0.5f);
  level.music->PlayOneShot(shot);
  EXPECT_EQ(level.gun->playedOneShots(), (std::vector<std::string>{"shot", "reload"}));
  // The count adds up both sources, two from Gun and one from Music, while each source keeps its
  // own list of names.
  EXPECT_EQ(AudioSource::oneShotCount(), 3);
  EXPECT_FALSE(level.gun->isPlaying()) << "one-shots leave the main clip alone";
  // 0.3 s outlast the 0.25 s shot but not the 1 s reload, so one is left ringing.
  level.engine.RunFrames(3);
  ASSERT_EQ(level.gun->ringingOneShots().size(), 1u);
  EXPECT_EQ(level.gun->ringingOneShots()[0].clip->name, "reload");

  Debug::clear();
  level.gun->PlayOneShot(nullptr);
  EXPECT_TRUE(Debug::contains("AudioSource: Gun was given no clip to play once", true));
  EXPECT_EQ(AudioSource::oneShotCount(), 3);
}

TEST(AudioSourceTest, ASourceWithoutAClipStillFollowsPlayAndStop) {
  Level level;
  level.gun->Play();
  // Without a clip there is no length to run out; the source still plays after 10 s, until Stop.
  level.engine.RunFrames(100);
  EXPECT_TRUE(level.gun->isPlaying());
  level.gun->Stop();
  EXPECT_FALSE(level.gun->isPlaying());
}

TEST(AudioListenerTest, PauseAndVolumeOutliveTheSceneButNotTheRun) {
  {
    Level level;
    AudioListener::setPause(true);
    AudioListener::setVolume(1.7f);
    // The volume is capped at 1, so 1.7 becomes 1.0, while 0.25 is kept as given.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(0.25f);
    level.engine.scenes().addScene("Menu", [](Engine&) {});
    level.engine.scenes().LoadScene("Menu");
    level.engine.Frame();
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  }
  // The block above has ended the first engine, so this one begins a new run, with pause, volume
  // and count back at their defaults.
  Engine nextRun;
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(AudioSource::oneShotCount(), 0);
}
