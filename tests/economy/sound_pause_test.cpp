// A new wallet takes the global audio pause over from the sound switch's two markers.
#include <gtest/gtest.h>

#include "economy/ScoreManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine.h"
#include "shared/MusicManager1.h"

using namespace eng;

// Puts a wallet into a scene beside each combination of sound switch and markers, and reads the
// static audio pause flag right after the build, with no frame run. The switch is built first and
// published through MusicManager1::Indity, since the wallet is expected to find it while being
// built. A living SoundOn outranks SoundOff; if neither lives, the flag keeps the value set
// beforehand.
TEST(WalletSoundPause, ANewWalletFollowsTheMarkersOfTheSoundSwitch) {
  struct Case {
    const char* name;
    bool switchCreated;
    bool soundOnAlive;
    bool soundOffAlive;
    bool pausedBefore;
    bool pausedAfter;
  };
  const Case cases[] = {
      {"no sound switch yet: unchanged", false, false, false, true, true},
      {"sound-on marker alive: playing", true, true, true, true, false},
      {"only the sound-off marker alive: paused", true, false, true, false, true},
      {"both markers gone: unchanged", true, false, false, true, true},
      {"both markers gone, playing: unchanged", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    AudioListener::setPause(c.pausedBefore);
    if (c.switchCreated) {
      engine.Build([&](Engine& e) {
        auto* switches = e.CreateObject("SoundSwitch")->AddComponent<MusicManager1>();
        GameObject* on = e.CreateObject("SoundOnMarker");
        GameObject* off = e.CreateObject("SoundOffMarker");
        on->SetActive(false);  // being shown or hidden plays no part, only existing
        switches->SoundOn = on;
        switches->SoundOff = off;
        if (!c.soundOnAlive) e.Destroy(on);
        if (!c.soundOffAlive) e.Destroy(off);
      });
      MusicManager1::Indity = engine.FindObjectOfType<MusicManager1>();
    }
    // A second Build, because the wallet must come into being after Indity and the markers are
    // settled; built together with the switch, it could look too early.
    engine.Build([](Engine& e) { e.CreateObject("GameManager")->AddComponent<ScoreManager>(); });
    EXPECT_EQ(AudioListener::pause(), c.pausedAfter);
    // The flag is static, so a case that ends paused would otherwise stay paused for whatever test
    // runs next.
    AudioListener::setPause(false);
  }
}
