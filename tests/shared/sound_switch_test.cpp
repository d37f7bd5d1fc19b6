// The sound and music switches, the publisher template's volume key, the playlist and the night
// ambience.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "shared/MusicManager.h"
#include "shared/MusicManager1.h"
#include "shared/SFXAmbient.h"
#include "shared/Soundtracks.h"

using namespace eng;

namespace {

// The main menu's sound manager with its four indicators and the menu music.
struct SoundMenu {
  // The engine owns the scene, so the raw pointers below are usable only while this engine lives
  // and its scene is loaded.
  Engine engine;
  MusicManager1* manager = nullptr;
  AudioSource* menuMusic = nullptr;
  GameObject *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;

  // A null argument leaves the key absent, as on a fresh install. The values are written before
  // the build, so the manager finds them when it starts.
  explicit SoundMenu(const char* storedSound = nullptr, const char* storedMusic = nullptr) {
    if (storedSound) engine.prefs().SetString("SoundOn", storedSound);
    if (storedMusic) engine.prefs().SetString("MusicOn", storedMusic);
    engine.Build([&](Engine& e) {
      GameObject* holder = e.CreateObject("MusicManager");
      menuMusic = holder->AddComponent<AudioSource>();
      // With playOnAwake off, music that is heard after the first frame must have been started by
      // the manager.
      menuMusic->playOnAwake = false;
      menuMusic->clip = makeClip("menu", 60.0f);
      manager = holder->AddComponent<MusicManager1>();
      // Each chained assignment gives the same object to the manager and to the fixture. The
      // indicators are assigned after AddComponent, but before the first frame needs them.
      manager->SoundOn = soundOn = e.CreateObject("SoundOn");
      manager->SoundOff = soundOff = e.CreateObject("SoundOff");
      manager->MusicOn = musicOn = e.CreateObject("MusicOn");
      manager->MusicOff = musicOff = e.CreateObject("MusicOff");
    });
    // This frame runs the manager's start and its first per-frame pass, so tests begin with the
    // stored switches already applied.
    engine.Frame();
  }
  // Reads the preference store anew on each call, so a test sees what was stored and not a copy
  // held by the manager.
  std::string sound() { return engine.prefs().GetString("SoundOn"); }
  std::string music() { return engine.prefs().GetString("MusicOn"); }
};

TEST(SoundSwitches, AFreshInstallStartsWithSoundAndMusicOn) {
  SoundMenu menu;
  EXPECT_EQ(menu.sound(), "True");
  EXPECT_EQ(menu.music(), "True");
  EXPECT_FALSE(menu.engine.prefs().dirty()) << "the switches are saved at once";
  EXPECT_TRUE(menu.soundOn->activeSelf());
  EXPECT_FALSE(menu.soundOff->activeSelf());
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(menu.menuMusic->isPlaying());
  EXPECT_EQ(MusicManager1::Indity.get(), menu.manager);
}

// Only the exact text False keeps a switch off. The lower-case false and the unrelated yes are
// both rewritten to True at the start, so the comparison is case-sensitive.
TEST(SoundSwitches, OnlyFalseSurvivesTheStart) {
  struct Case {
    const char* stored;
    const char* after;
  };
  const Case cases[] = {{"True", "True"}, {"False", "False"}, {"false", "True"}, {"yes", "True"}, {"", "True"}};
  for (const Case& c : cases) {
    SoundMenu menu(c.stored, c.stored);
    EXPECT_EQ(menu.sound(), c.after) << c.stored;
    EXPECT_EQ(menu.music(), c.after) << c.stored;
  }
}

TEST(SoundSwitches, MenuMusicPlaysWhateverTheMusicSwitchSays) {
  // Sound is stored as on, so the listener is not paused and the music switch is the only thing
  // that could keep the menu music silent.
  SoundMenu menu("True", "False");
  EXPECT_TRUE(menu.menuMusic->isPlaying());
}

TEST(SoundSwitches, StoredSoundOffPausesAllAudioOnTheFirstFrame) {
  SoundMenu menu("False");
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(menu.soundOn->activeSelf());
  EXPECT_TRUE(menu.soundOff->activeSelf());
}

TEST(SoundSwitches, TogglingSoundTwiceGoesOffThenOnAgain) {
  SoundMenu menu;
  // No frame runs between the toggle and the checks, so the switch must store its value, pause the
  // listener and swap the indicators within the call itself.
  menu.manager->SoundOnOff();
  EXPECT_EQ(menu.sound(), "False");
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_TRUE(menu.soundOff->activeSelf());
  EXPECT_FALSE(menu.soundOn->activeSelf());
  EXPECT_FALSE(menu.engine.prefs().dirty());
  // The manager applies the stored value again on every frame. If the toggle had changed only the
  // listener and not the preference, this frame would undo it.
  menu.engine.Frame();
  EXPECT_TRUE(AudioListener::pause()) << "the frame keeps applying the stored switch";
  menu.manager->SoundOnOff();
  EXPECT_EQ(menu.sound(), "True");
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(menu.soundOn->activeSelf());
}

TEST(SoundSwitches, TogglingMusicOnlyStoresItAndMovesTheIndicators) {
  SoundMenu menu;
  // Unlike the sound switch, this one touches neither the audio source nor the listener; it
  // changes the stored text and the two indicators.
  menu.manager->MusicOnOff();
  EXPECT_EQ(menu.music(), "False");
  EXPECT_FALSE(menu.musicOn->activeSelf());
  EXPECT_TRUE(menu.musicOff->activeSelf());
  EXPECT_TRUE(menu.menuMusic->isPlaying()) << "no music stops here";
  EXPECT_FALSE(AudioListener::pause());
  menu.manager->MusicOnOff();
  EXPECT_EQ(menu.music(), "True");
  EXPECT_TRUE(menu.musicOn->activeSelf());
}

TEST(SoundSwitches, AnUnknownSwitchValueChangesNothing) {
  SoundMenu menu;
  // The pause is set by hand as a marker. A stored True would clear it on the next frame, so
  // finding it still set shows that the unknown value was applied as neither on nor off.
  AudioListener::setPause(true);
  menu.engine.prefs().SetString("SoundOn", "maybe");
  menu.engine.prefs().SetString("MusicOn", "maybe");
  menu.engine.Frame();
  // The toggles know only True and False as starting points, so maybe must still be stored after
  // both calls.
  menu.manager->SoundOnOff();
  menu.manager->MusicOnOff();
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(menu.sound(), "maybe");
  EXPECT_EQ(menu.music(), "maybe");
}

TEST(SoundSwitches, ThePublishedManagerReadsAbsentOnceItsSceneEnds) {
  SoundMenu menu;
  // The new scene has no sound manager, so nothing replaces the published one and the reference
  // has to turn null by itself.
  menu.engine.scenes().addScene("Jungle", [](Engine& e) { e.CreateObject("GameManager"); });
  menu.engine.scenes().LoadScene("Jungle");
  // Loading does not finish inside LoadScene, so frames are run to let the old scene end and the
  // new one take over.
  menu.engine.RunFrames(2);
  EXPECT_EQ(MusicManager1::Indity.get(), nullptr);
}

TEST(SoundSwitches, TheManagerIsPublishedAtItsStartSoItsOwnSceneWakesWithTheOneBefore) {
  // SoundMenu cannot be used here, because its constructor already runs the first frame and the
  // moment between awake and start would be gone.
  Engine engine;
  MusicManager1* manager = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* holder = e.CreateObject("MusicManager");
    holder->AddComponent<AudioSource>();
    manager = holder->AddComponent<MusicManager1>();
  });
  EXPECT_EQ(MusicManager1::Indity.get(), nullptr) << "awake, not yet started";
  engine.Frame();
  EXPECT_EQ(MusicManager1::Indity.get(), manager);
}

TEST(SoundSwitches, MissingIndicatorsAreLoggedOnceAndTheSwitchStillWorks) {
  Engine engine;
  Debug::clear();
  MusicManager1* manager = nullptr;
  // The object has neither an audio source nor indicators, so each missing part must be reported
  // without stopping the manager.
  engine.Build([&](Engine& e) { manager = e.CreateObject("MusicManager")->AddComponent<MusicManager1>(); });
  // Several frames pass because the indicators are used on each one; a message tied to the frame
  // would be counted more than once below.
  engine.RunFrames(3);
  manager->SoundOnOff();
  EXPECT_EQ(engine.prefs().GetString("SoundOn"), "False");
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(Debug::count("MusicManager1: indicator SoundOn is missing"), 1);
  EXPECT_TRUE(Debug::contains("MusicManager1: object MusicManager has no audio source for the menu music", true));
}

// Fixture for the other volume control, which keeps an integer under the key music, apart from the
// texts SoundOn and MusicOn. A negative argument leaves the key absent, and anything from zero up
// is stored before the build.
struct VolumeMenu {
  Engine engine;
  MusicManager* manager = nullptr;
  GameObject *on = nullptr, *off = nullptr;
  explicit VolumeMenu(int stored = -1) {
    if (stored >= 0) engine.prefs().SetInt("music", stored);
    engine.Build([&](Engine& e) {
      manager = e.CreateObject("Volume")->AddComponent<MusicManager>();
      manager->music_on = on = e.CreateObject("music_on");
      manager->music_off = off = e.CreateObject("music_off");
    });
    engine.Frame();
  }
};

TEST(VolumeSwitch, AnAbsentKeyBecomesOnAtFullVolume) {
  VolumeMenu menu;
  EXPECT_EQ(menu.engine.prefs().GetInt("music"), 1);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(menu.on->activeSelf());
  EXPECT_FALSE(menu.off->activeSelf());
}

TEST(VolumeSwitch, OffSilencesEverythingFromTheNextFrame) {
  VolumeMenu menu;
  // The checks come after a frame, since the listener's volume and the indicators follow the
  // stored value in the per-frame pass.
  menu.manager->setMusic(0);
  menu.engine.Frame();
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(menu.on->activeSelf());
  EXPECT_TRUE(menu.off->activeSelf());
  menu.manager->setMusic(1);
  menu.engine.Frame();
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST(VolumeSwitch, AValueOtherThanOneOrZeroChangesNothing) {
  VolumeMenu menu(7);
  // Half volume is a marker that neither state would produce: on gives 1 and off gives 0. If 7
  // were treated as either, the next frame would overwrite it.
  AudioListener::setVolume(0.5f);
  menu.engine.Frame();
  EXPECT_EQ(menu.engine.prefs().GetInt("music"), 7);
  EXPECT_EQ(AudioListener::volume(), 0.5f);
}

// This constructor runs no frame, unlike the two menu fixtures, so a test can still change the
// playlist before its first clip starts.
struct Playlist {
  Engine engine;
  Soundtracks* tracks = nullptr;
  AudioSource* source = nullptr;
  Playlist() {
    engine.Build([&](Engine& e) {
      GameObject* holder = e.CreateObject("Music");
      source = holder->AddComponent<AudioSource>();
      tracks = holder->AddComponent<Soundtracks>();
      tracks->clips = {makeClip("a", 0.5f), makeClip("b", 0.5f), makeClip("c", 0.5f)};
    });
  }
};

TEST(Playlist, ThreeClipsPlayInOrderAndWrapAround) {
  Playlist list;
  std::vector<std::string> started;
  // Five starts over three clips are enough to see the wrap from c back to a. The frame limit ends
  // the loop if the playlist stops starting clips.
  for (int frame = 0; frame < 200 && started.size() < 5; ++frame) {
    // A start is counted as a change from silent to playing across one frame. That works because a
    // silent frame lies between two clips; if they followed each other without a gap, only the
    // first would be counted.
    bool wasPlaying = list.source->isPlaying();
    list.engine.Frame();
    if (!wasPlaying && list.source->isPlaying()) started.push_back(list.source->clip->name);
  }
  EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

// The loop leaves on the frame in which clip a has ended. The source still holds a at that point,
// and one more frame is needed before b is playing.
TEST(Playlist, TheNextClipStartsTheFrameAfterThePreviousOneEnded) {
  Playlist list;
  list.engine.Frame();
  ASSERT_EQ(list.source->clip->name, "a");
  while (list.source->isPlaying()) list.engine.Frame();
  EXPECT_EQ(list.source->clip->name, "a") << "the frame the clip ends starts nothing";
  list.engine.Frame();
  EXPECT_EQ(list.source->clip->name, "b");
  EXPECT_TRUE(list.source->isPlaying());
}

TEST(Playlist, ASecondPlaylistInTheSceneRemovesItsOwnObject) {
  Playlist list;
  Soundtracks* second = nullptr;
  list.engine.Build([&](Engine& e) {
    GameObject* holder = e.CreateObject("Music2");
    holder->AddComponent<AudioSource>();
    second = holder->AddComponent<Soundtracks>();
  });
  // The second playlist's object is destroyed during the next frame, after which the raw pointer
  // must not be used. The Ref can still be tested, as it reads false once its target is gone.
  Ref<Soundtracks> secondRef(second);
  list.engine.Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Soundtracks::Instance(), list.tracks);
}

TEST(Playlist, ANewScenesPlaylistTakesOverFromTheEndedOne) {
  Playlist list;
  // Filled in only when the scene builder runs, so the null check after the frames also proves
  // that the new scene was built.
  Soundtracks* next = nullptr;
  list.engine.scenes().addScene("Jungle", [&](Engine& e) {
    GameObject* holder = e.CreateObject("Music");
    holder->AddComponent<AudioSource>();
    next = holder->AddComponent<Soundtracks>();
    next->clips = {makeClip("jungle", 1.0f)};
  });
  list.engine.scenes().LoadScene("Jungle");
  list.engine.RunFrames(2);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Soundtracks::Instance(), next);
  EXPECT_EQ(next->gameObject()->name(), "Music");
  EXPECT_TRUE(next->alive());
}

TEST(Playlist, AnEmptyPlaylistOrABadIndexIsLoggedAndNeverReadOutOfRange) {
  Playlist list;
  // The playlist has the valid indexes 0 to 2. With 9 the first frame falls back to clip 0 and
  // then leaves no at 1, so the field holds the index of the clip to play next.
  list.tracks->no = 9;
  Debug::clear();
  list.engine.Frame();
  EXPECT_EQ(list.source->clip->name, "a");
  EXPECT_EQ(list.tracks->no, 1);
  EXPECT_TRUE(Debug::contains("Soundtracks: clip index 9 is outside the playlist, starting again from the first clip", true));
  // The playlist looks for a clip only when the source is silent, so the source is stopped to
  // reach the empty-list case at once. The three frames that follow may add just one message.
  list.source->Stop();
  list.tracks->clips.clear();
  list.engine.RunFrames(3);
  EXPECT_EQ(Debug::count("Soundtracks: the playlist has no clips"), 1);
}

// Each sound is started when the whole second is a multiple of its period, 100 or 140. The first
// second after 0 that suits both is 700, being 7 times 100 and 5 times 140, which is why the test
// ends there.
TEST(Ambience, WolfEveryHundredAndOwlEveryHundredFortySeconds) {
  Engine engine;
  AudioSource *wolf = nullptr, *owl = nullptr;
  engine.Build([&](Engine& e) {
    auto* ambience = e.CreateObject("Ambience")->AddComponent<SFXAmbient>();
    wolf = e.CreateObject("Wolf")->AddComponent<AudioSource>();
    owl = e.CreateObject("Owl")->AddComponent<AudioSource>();
    wolf->clip = makeClip("wolf", 5.0f);
    owl->clip = makeClip("owl", 5.0f);
    // Neither source may start by itself, or the checks at second 0 would pass without the
    // ambience component.
    wolf->playOnAwake = owl->playOnAwake = false;
    ambience->wolf = wolf;
    ambience->owl = owl;
  });
  // Steps whole frames until the clock has reached the given second, so it may stop slightly past
  // it. The extra frame after most calls lets the ambience act within that second.
  auto runUntil = [&](double seconds) {
    while (engine.time().time < seconds) engine.Frame();
  };
  // Second 0 counts for both: restarted on every frame of it.
  engine.Frame();
  EXPECT_TRUE(wolf->isPlaying());
  EXPECT_TRUE(owl->isPlaying());
  // The howl lasts 5 seconds and was last restarted within second 0, so it ended long before 99.9.
  runUntil(99.9);
  EXPECT_FALSE(wolf->isPlaying());
  runUntil(100.0);
  engine.Frame();
  EXPECT_TRUE(wolf->isPlaying());
  runUntil(100.9);
  engine.Frame();
  EXPECT_LT(wolf->time(), 0.05f) << "the howl restarts on every frame of second 100";
  EXPECT_FALSE(owl->isPlaying());
  // The last restart falls just before 101, so at 101.5 the clip has played for about half a
  // second.
  runUntil(101.5);
  EXPECT_GT(wolf->time(), 0.4f) << "after second 100 the howl plays out";
  runUntil(140.0);
  engine.Frame();
  EXPECT_TRUE(owl->isPlaying());
  runUntil(700.0);
  engine.Frame();
  EXPECT_TRUE(wolf->isPlaying());
  EXPECT_TRUE(owl->isPlaying());
  EXPECT_LT(wolf->time(), 0.05f);
  EXPECT_LT(owl->time(), 0.05f);
}

}  // namespace
