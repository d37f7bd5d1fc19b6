// The look settings: kept in the store under their own keys, set from the options screen's slider
// and toggle, and used by the hunt's look, mouse and on-screen drag alike.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/kit/PlayerWalker.h"
#include "platform/log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "shell/LookOptions.h"
#include "shell/LookSettings.h"

using eng::Engine;

namespace {

// The axis is held for exactly one frame and then put back to 0, so later frames do not keep
// turning the player. The yaws are subtracted as they are, with no handling of a turn that wraps
// past a full circle.
float yawAfterOneFrame(Engine& engine, eng::GameObject* player, float mouseX) {
  const float before = player->transform().eulerAngles().y;
  engine.input().setAxis("Mouse X", mouseX);
  engine.Frame();
  engine.input().setAxis("Mouse X", 0.0f);
  return player->transform().eulerAngles().y - before;
}

}  // namespace

TEST(LookSettings, TheStoredSettingsReachTheLookAndBadOnesFallBackToTheDefault) {
  // Each row gives the stored text, the invert flag and the factor expected in the walker. "2.00"
  // and "0.5" pass through unchanged, "9" is held at kMaxSensitivity, and "fast", "nan" and an
  // absent key all give 1.
  struct Case {
    const char* stored;  // nullptr: no key
    int invert;
    float factor;
  } cases[] = {{nullptr, 0, 1.0f}, {"2.00", 0, 2.0f}, {"0.5", 1, 0.5f}, {"9", 0, LookSettings::kMaxSensitivity},
               {"fast", 0, 1.0f}, {"nan", 0, 1.0f}};
  for (const Case& c : cases) {
    Engine engine;
    eng::Debug::clear();
    // A null entry leaves the key out of the store altogether. That case must give the default
    // silently, unlike text that is not a number.
    if (c.stored) engine.prefs().SetString(keys::LookSensitivity, c.stored);
    engine.prefs().SetInt(keys::InvertLook, c.invert);
    eng::GameObject* player = nullptr;
    eng::kit::PlayerWalker* walker = nullptr;
    engine.Build([&](Engine& e) {
      player = e.CreateObject("Player");
      walker = player->AddComponent<eng::kit::PlayerWalker>();
      player->AddComponent<LookSettings>();
    });
    engine.Frame();
    const std::string what = c.stored ? c.stored : "absent";
    EXPECT_FLOAT_EQ(walker->lookScale, c.factor) << what;
    EXPECT_EQ(walker->invertLook, c.invert == 1) << what;
    // This checks the turn itself and not just the field. A mouse movement of 5 turns the player
    // by 5 times the walker's own sensitivity times the factor, so "2.00" turns twice as far as
    // the default.
    EXPECT_NEAR(yawAfterOneFrame(engine, player, 5.0f), 5.0f * walker->lookSensitivity * c.factor, 1e-3f) << what;
    // The null check comes first because a std::string must not be built from a null pointer. "9"
    // does not count as bad: it is a number, only too large, so the message must stay away.
    const bool bad = c.stored && (std::string(c.stored) == "fast" || std::string(c.stored) == "nan");
    EXPECT_EQ(eng::Debug::contains("LookSettings: the stored sensitivity \"" + what + "\" is not a number, using 1", true), bad)
        << what;
  }
}

TEST(LookSettings, AChangeInTheOptionsShowsInTheNextFrameOfTheLook) {
  Engine engine;
  eng::kit::PlayerWalker* walker = nullptr;
  engine.Build([&](Engine& e) {
    eng::GameObject* player = e.CreateObject("Player");
    walker = player->AddComponent<eng::kit::PlayerWalker>();
    player->AddComponent<LookSettings>();
  });
  engine.Frame();
  EXPECT_FALSE(walker->invertLook);
  // The setters are static and are called once the walker is already running. One more frame must
  // carry both values over, with no rebuild of the player.
  LookSettings::setInverted(true);
  LookSettings::setSensitivity(1.75f);
  engine.Frame();
  EXPECT_TRUE(walker->invertLook);
  EXPECT_FLOAT_EQ(walker->lookScale, 1.75f);
}

TEST(LookOptions, TheSliderAndToggleKeepTheirSettingsInTheStore) {
  Engine engine;
  engine.prefs().SetString(keys::LookSensitivity, "1.50");
  LookOptions* options = nullptr;
  eng::Slider* slider = nullptr;
  eng::Button* toggle = nullptr;
  eng::Text* state = nullptr;
  engine.Build([&](Engine& e) {
    eng::GameObject* panel = e.CreateObject("OptionsPanel");
    options = panel->AddComponent<LookOptions>();
    slider = e.CreateObject("SensitivitySlider", panel)->AddComponent<eng::Slider>();
    eng::GameObject* invert = e.CreateObject("InvertLookToggle", panel);
    toggle = invert->AddComponent<eng::Button>();
    toggle->addBinding(options, "ToggleInvertLook");
    state = e.CreateObject("State", invert)->AddComponent<eng::Text>();
    // The slider gets no binding of its own, unlike the toggle. This field is the only link the
    // test makes between the slider and LookOptions, and moving the slider must still reach the
    // store.
    options->sensitivitySlider = slider;
    options->invertState = state;
  });
  engine.Frame();
  EXPECT_FLOAT_EQ(slider->value.get(), 1.5f) << "the slider opens on the stored value";
  EXPECT_FALSE(engine.prefs().HasKey(keys::InvertLook)) << "nothing written by opening the screen";
  EXPECT_EQ(state->text, "option_invert_look  menu_off") << "no string tables here: the keys show";

  // The sensitivity is kept as text with two decimals, so 2.25 becomes "2.25" and 100, held at the
  // upper limit of 3, becomes "3.00".
  slider->setValue(2.25f);
  EXPECT_EQ(engine.prefs().GetString(keys::LookSensitivity), "2.25");
  slider->setValue(100.0f);
  EXPECT_EQ(engine.prefs().GetString(keys::LookSensitivity), "3.00") << "within the slider's limits";

  ASSERT_TRUE(toggle->press());
  // The label is read after a frame, while the second press below checks the store at once. The
  // stored flag goes from absent to 1 and then to 0.
  engine.Frame();
  EXPECT_EQ(engine.prefs().GetInt(keys::InvertLook), 1);
  EXPECT_EQ(state->text, "option_invert_look  menu_on");
  ASSERT_TRUE(toggle->press());
  EXPECT_EQ(engine.prefs().GetInt(keys::InvertLook), 0);
}
