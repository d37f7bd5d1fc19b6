// The graphics quality buttons of the options card: a press sets the level and keeps it, and the
// kept level comes back on the next start.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "shared/Keys.h"
#include "shell/GraphicsHigh.h"
#include "shell/GraphicsLow.h"
#include "shell/GraphicsMedium.h"
#include "shell/QualityChoice.h"
#include "ShellTestSupport.h"

using eng::Engine;

// Presses each quality button by message on a built engine and compares the app's level, the
// stored preference and the shadow kind after one frame. The second test covers the way back: it
// writes the preference itself and calls restoreQuality. Each test has its own Engine, so neither
// depends on a level left by the other.
TEST(QualityChoice, EachButtonSetsItsLevelKeepsItAndTheDrawingFollows) {
  Engine engine;
  GraphicsHigh* high = nullptr;
  GraphicsMedium* medium = nullptr;
  GraphicsLow* low = nullptr;
  engine.Build([&](Engine& e) {
    auto add = [&](const char* name) {
      eng::GameObject* o = e.CreateObject(name);
      o->AddComponent<eng::Image>()->sprite = eng::makePicture(std::string(name) + " off");
      return o;
    };
    high = add("high")->AddComponent<GraphicsHigh>();
    medium = add("medium")->AddComponent<GraphicsMedium>();
    low = add("low")->AddComponent<GraphicsLow>();
  });
  struct Row {
    eng::Component* button;
    int level;
    eng::ShadowKind shadows;
  };
  // The order 5, 0, 3 makes each press a real change. An untouched engine is at 3, so medium in
  // front would pass even if its button did nothing.
  const Row rows[] = {{high, 5, eng::ShadowKind::Map}, {low, 0, eng::ShadowKind::Blobs}, {medium, 3, eng::ShadowKind::Blobs}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    ASSERT_TRUE(row.button->gameObject()->SendMessage("Choose", {}, true));
    engine.Frame();
    EXPECT_EQ(engine.app().qualityLevel(), row.level);
    EXPECT_EQ(engine.prefs().GetInt(keys::Quality), row.level);
    EXPECT_EQ(eng::RenderSettings::of(engine).shadows, row.shadows);
  }
}

TEST(QualityChoice, TheKeptLevelComesBackAndABadOneIsReportedAndIgnored) {
  Engine engine;
  restoreQuality(engine);
  EXPECT_EQ(engine.app().qualityLevel(), 3) << "nothing kept: the level stays";
  engine.prefs().SetInt(keys::Quality, 0);
  restoreQuality(engine);
  EXPECT_EQ(engine.app().qualityLevel(), 0);
  // Emptied here so that the error found below comes from the 42.
  eng::Debug::clear();
  engine.prefs().SetInt(keys::Quality, 42);
  restoreQuality(engine);
  // The level stays at the 0 restored before; a bad value does not bring back the starting 3.
  EXPECT_EQ(engine.app().qualityLevel(), 0);
  EXPECT_TRUE(loggedErrorStartingWith("Quality: the kept level 42 does not exist"));
}
