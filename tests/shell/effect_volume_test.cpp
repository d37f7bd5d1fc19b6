// The effect volume: the options slider shows and stores "EffectVolume", the stored value is
// applied to every effect, and a stored text that is no number plays effects at full volume.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/Slider.h"
#include "shared/EffectVolume.h"
#include "shared/Keys.h"
#include "shell/EffectVolumeSlider.h"
#include "ShellTestSupport.h"

namespace {

// The tests check the path of the effect volume from the options slider through the stored text to
// the volume at which an effect is played. EffectVolume sits on an object that is always active
// and applies the stored text on every frame, while EffectVolumeSlider lives on a panel that
// starts closed. Tests therefore build the menu, open the panel and run a frame before they use
// the slider. Log and listener volume are shared between engines, so SetUp clears the one and
// TearDown restores the other.
struct Options : ::testing::Test {
  eng::Engine engine;
  eng::GameObject* panel = nullptr;
  eng::Slider* slider = nullptr;

  void SetUp() override { eng::Debug::clear(); }
  void TearDown() override { eng::AudioListener::setEffectVolume(1.0f); }
  // The menu: the always-present holder of the sound switches and the options screen, closed.
  void buildMenu() {
    engine.Build([&](eng::Engine& e) {
      e.CreateObject("SoundSwitches")->AddComponent<EffectVolume>();
      panel = e.CreateObject("OptionsPanel");
      eng::GameObject* o = e.CreateObject("EffectVolumeSlider");
      // As a child of the panel the slider is inactive while the screen is closed, so opening the
      // panel is what makes it read the stored volume.
      o->SetParent(panel, false);
      slider = o->AddComponent<eng::Slider>();
      o->AddComponent<EffectVolumeSlider>();
      panel->SetActive(false);
    });
    engine.Frame();
  }
  // Plays a real effect and reads the volume recorded for the latest sound, so the check covers
  // the value as it was played and not just the listener's setting.
  float playedCoinVolume() {
    eng::AudioSource::PlayFlat(eng::EffectBank::clip(eng::effects::coin));
    return engine.module<eng::AudioSystem>().played().back().volume;
  }
};

}  // namespace

TEST_F(Options, AFreshStoreShowsFullVolumeAndOpeningTheScreenWritesNothing) {
  buildMenu();
  panel->SetActive(true);
  engine.Frame();
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  // Full volume is only the default for an absent key. Showing it on the slider must not count as
  // a change by the player, or merely opening the screen would store a value.
  EXPECT_FALSE(engine.prefs().HasKey(keys::EffectVolume));
  EXPECT_FLOAT_EQ(eng::AudioListener::effectVolume(), 1.0f);
  EXPECT_FLOAT_EQ(playedCoinVolume(), 1.0f);
}

TEST_F(Options, MovingTheSliderStoresTheVolumeAndScalesEveryEffect) {
  buildMenu();
  panel->SetActive(true);
  engine.Frame();
  // The value is stored and applied within this call; the checks before the next frame depend on
  // that.
  slider->setValue(0.25f);
  EXPECT_EQ(engine.prefs().GetString(keys::EffectVolume), "0.25");
  EXPECT_FALSE(engine.prefs().dirty()) << "saved at once";
  EXPECT_FLOAT_EQ(eng::AudioListener::effectVolume(), 0.25f);
  EXPECT_FLOAT_EQ(playedCoinVolume(), 0.25f);
  engine.Frame();
  EXPECT_FLOAT_EQ(playedCoinVolume(), 0.25f) << "the per-frame apply keeps the stored value";

  // The stored text is changed while the panel is closed, so the slider still holds 0.25. It can
  // show 0.6 only by reading the store again when it opens.
  panel->SetActive(false);
  engine.prefs().SetString(keys::EffectVolume, "0.6");
  engine.Frame();
  panel->SetActive(true);
  engine.Frame();
  EXPECT_FLOAT_EQ(slider->value, 0.6f) << "the screen shows the stored volume each time it opens";
}

TEST_F(Options, StoredTextsReadAsAVolumeFromZeroToOne) {
  struct Row {
    const char* text;
    float volume;
    bool error;
  };
  // Numbers outside the range are clamped without an error: 7 becomes 1 and -1 becomes 0. A text
  // must be a number as a whole, so 0.5x counts as unreadable and gives full volume, not 0.5.
  const Row rows[] = {
      {"0.5", 0.5f, false}, {"0", 0.0f, false},  {"1", 1.0f, false},     {"7", 1.0f, false},
      {"-1", 0.0f, false},  {"loud", 1.0f, true}, {"0.5x", 1.0f, true}, {"", 1.0f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    eng::Engine fresh;
    eng::Debug::clear();
    fresh.prefs().SetString(keys::EffectVolume, row.text);
    fresh.Build([](eng::Engine& e) { e.CreateObject("SoundSwitches")->AddComponent<EffectVolume>(); });
    // The stored text is read on each frame, so three frames would reveal an error that is
    // repeated instead of logged once.
    fresh.RunFrames(3);
    EXPECT_FLOAT_EQ(eng::AudioListener::effectVolume(), row.volume);
    EXPECT_EQ(loggedErrorStartingWith("EffectVolume:"), row.error);
    int errors = 0;
    for (const eng::LogLine& line : eng::Debug::lines()) errors += line.level == eng::LogLevel::Error;
    EXPECT_LE(errors, 1) << "one line per run, not one a frame";
  }
}
