// Scripted clicks and taps: `click X Y` and `tap X Y` in reference units reach the widget the
// window's hit test finds there, at any screen size, and a press on nothing changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "content/play/PlaySession.h"
#include "content/runner/Scenario.h"
#include "content_support.h"
#include "platform/render/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "shared/Keys.h"

namespace {

using eng::ui::UiItem;
using eng::ui::UiKind;

// Clicks and taps on the main menu through scripts, and reads the outcome from the scene, a
// slider's value and the preferences. unitsOf takes a shown widget's centre from the live layout,
// at turns it into a command line, and play parses and runs the script in the fixture's session.
// The screen size has to be set, and the widget shown, before unitsOf is asked.
struct MenuRun : ::testing::Test {
  std::FILE* out = std::tmpfile();
  play::PlaySession session{content_test::headlessOptions(), "", out};

  void SetUp() override {
    session.launch();
    ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
  }
  void TearDown() override { std::fclose(out); }

  // The centre of a shown widget in reference units, at the screen's current size.
  eng::Vec2 unitsOf(const std::string& object, UiKind kind) {
    const eng::ScreenState& screen = eng::Screen::of(session.engine());
    // The smaller ratio fits both axes: 1024x768 gives min(0.8, 1.07) = 0.8, and 2560x1440 gives
    // 2. Dividing a centre in pixels by it returns reference units.
    const float scale = std::min(screen.width / 1280.0f, screen.height / 720.0f);
    for (const UiItem& item : eng::ui::layoutScreen(session.engine(), {screen.width, screen.height}))
      if (item.kind == kind && item.widget && item.widget->gameObject()->name() == object)
        return eng::Vec2(item.rect.x + item.rect.width * 0.5f, item.rect.y + item.rect.height * 0.5f) / scale;
    ADD_FAILURE() << "no shown " << object;
    // The reader refuses a negative point, so a script built from this one fails in play as well.
    return eng::Vec2(-1.0f);
  }
  int play(const std::string& text) {
    play::ScenarioRead read = play::parseScenario(text, "pointer.scenario");
    EXPECT_TRUE(read.scenario) << read.error;
    // A script that does not parse counts as a failed run, since 0 means success.
    return read.scenario ? session.runScenario(*read.scenario) : 1;
  }
  static std::string at(const char* command, eng::Vec2 units) {
    std::ostringstream line;
    line << command << " " << units.x << " " << units.y << "\n";
    return line.str();
  }
};

TEST_F(MenuRun, AClickAndATapPressWhatTheScreenShowsThereAtEverySize) {
  struct Case {
    const char* command;
    int width, height;
  } cases[] = {{"click", 1280, 720}, {"tap", 1280, 720}, {"click", 2560, 1440}, {"tap", 1024, 768}};
  for (const Case& c : cases) {
    eng::Screen::of(session.engine()).width = c.width;
    eng::Screen::of(session.engine()).height = c.height;
    eng::GameObject* options = session.findObject("OptionsPanel");
    ASSERT_NE(options, nullptr);
    // The case before left the panel open; closing it makes expect-active depend on this press.
    options->SetActive(false);
    EXPECT_EQ(play(at(c.command, unitsOf("Options", UiKind::Button)) + "expect-active OptionsPanel true\n"), 0)
        << c.command << " at " << c.width << "x" << c.height;
  }
}

TEST_F(MenuRun, AClickOnTheSensitivitySliderStoresWhereItLanded) {
  // unitsOf finds shown widgets only, so Options is pressed before the slider is looked up.
  ASSERT_EQ(play(at("click", unitsOf("Options", UiKind::Button))), 0);
  const eng::Vec2 middle = unitsOf("SensitivitySlider", UiKind::Slider);
  auto* slider = session.findObject("SensitivitySlider")->GetComponent<eng::Slider>();
  ASSERT_EQ(play(at("tap", middle)), 0);
  EXPECT_NEAR(slider->value.get(), (slider->minValue + slider->maxValue) / 2.0f, 0.05f);
  EXPECT_TRUE(session.engine().prefs().HasKey(keys::LookSensitivity));
}

TEST_F(MenuRun, APressOnNothingChangesNothingAndABadPointIsRefusedByTheReader) {
  const std::string before = session.engine().scenes().activeSceneName();
  // Both points lie just inside opposite corners of the 1280x720 reference area.
  EXPECT_EQ(play("click 1279 1\ntap 1 719\nexpect-scene MainMenu\n"), 0);
  EXPECT_EQ(before, "MainMenu");
  for (const char* bad : {"click 10\n", "tap -1 5\n", "click 5 x\n", "tap 5 5 5\n", "click 1e9 3\n"}) {
    play::ScenarioRead read = play::parseScenario(bad, "bad.scenario");
    EXPECT_FALSE(read.scenario) << bad;
    // rfind from position 0 matches only a prefix, so the error has to begin with the file and
    // line.
    EXPECT_EQ(read.error.rfind("bad.scenario:1: ", 0), 0u) << read.error;
  }
}

}  // namespace
