// The loading screen in front of the main menu and the rotation of its background pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "shell/LoadSplash.h"
#include "shell/LoadingBg.h"
#include "ShellTestSupport.h"

using eng::Engine;
using eng::GameObject;

namespace {

// These are Ref handles and not raw pointers because a test looks at the bar after its scene has
// ended. The handle then tests false, where a raw pointer would dangle.
struct LoadingScreen {
  eng::Ref<eng::Text> caption;
  eng::Ref<eng::Image> bar;
};

void addLoadingScene(Engine& engine, LoadingScreen& screen) {
  // The builder holds the screen by reference and fills it when the scene is built, so the
  // LoadingScreen has to be alive at that moment. The tests add this scene first because
  // StartFirstScene opens it.
  engine.scenes().addScene("LoadingScene", [&screen](Engine& e) {
    auto* splash = e.CreateObject("Loading")->AddComponent<LoadSplash>();
    splash->loadingText = screen.caption = e.CreateObject("Caption")->AddComponent<eng::Text>();
    splash->loadingImg = screen.bar = e.CreateObject("Bar")->AddComponent<eng::Image>();
  });
}

}  // namespace

TEST(LoadingScreen, ShowsItsCaptionAndRunsEvenAfterAPausedLevel) {
  Engine engine;
  LoadingScreen screen;
  addLoadingScene(engine, screen);
  engine.scenes().addScene("MainMenu", [](Engine&) {});
  // A time scale of 0 stands for a level left while paused. It is set before the scene starts, so
  // the value of 1 below can only come from the loading screen.
  eng::Time::setTimeScale(0.0f);
  engine.StartFirstScene();
  engine.Frame();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  ASSERT_TRUE(screen.caption);
  EXPECT_EQ(screen.caption->text, "加载中...");
}

TEST(LoadingScreen, TheBarHoldsAtNinetyPercentForTwoSecondsThenTheMenuShows) {
  Engine engine;
  LoadingScreen screen;
  addLoadingScene(engine, screen);
  engine.scenes().addScene("MainMenu", [](Engine&) {});
  eng::Debug::clear();
  engine.StartFirstScene();

  std::vector<float> fills;
  // Ten frames is the upper limit for the bar to reach 0.9. The loop stops at the first frame that
  // gets there, since a second reading of 0.9 would break the strictly rising check below.
  for (int frame = 0; frame < 10; ++frame) {
    engine.Frame();
    ASSERT_TRUE(screen.bar);
    fills.push_back(screen.bar->fillAmount);
    if (fills.back() >= 0.9f) break;
  }
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front(), 0.0f);
  EXPECT_FLOAT_EQ(fills.back(), 0.9f);
  for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);

  // 1.9 seconds and then 0.2 more bracket the two-second hold: at 1.9 the loading scene is still
  // active, at 2.1 the menu has taken over.
  engine.RunSeconds(1.9);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
  EXPECT_FLOAT_EQ(screen.bar->fillAmount, 0.9f);
  engine.RunSeconds(0.2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_FALSE(screen.bar);  // the loading screen ended with its scene
  EXPECT_TRUE(eng::Debug::contains("0.9"));
}

TEST(LoadingScreen, AMissingMainMenuIsReportedAndTheScreenStays) {
  Engine engine;
  LoadingScreen screen;
  addLoadingScene(engine, screen);
  eng::Debug::clear();
  engine.StartFirstScene();
  // No "MainMenu" scene was added, so the load must fail. Three seconds is longer than the
  // two-second hold, which gives a menu that could load enough time to appear.
  engine.RunSeconds(3.0);
  EXPECT_TRUE(eng::Debug::contains("LoadSplash: the main menu could not be loaded", true));
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
}

TEST(LoadingScreen, MissingWidgetsAreReportedAndTheMenuStillLoads) {
  Engine engine;
  // The component is added with both widget fields left unset. The hand-over to the menu must not
  // depend on either of them.
  engine.scenes().addScene("LoadingScene", [](Engine& e) { e.CreateObject("Loading")->AddComponent<LoadSplash>(); });
  engine.scenes().addScene("MainMenu", [](Engine&) {});
  eng::Debug::clear();
  engine.StartFirstScene();
  engine.RunSeconds(3.0);
  EXPECT_TRUE(eng::Debug::contains("LoadSplash: loadingText is not set", true));
  EXPECT_TRUE(eng::Debug::contains("LoadSplash: loadingImg is not set, the menu loads without a bar", true));
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
}

namespace {

// The number in each name is the index in the list, so a test can tell from the name which index
// was shown. A count of 3 gives bg0, bg1 and bg2, and a count of 0 gives an empty list.
std::vector<eng::PictureRef> pictures(int count) {
  std::vector<eng::PictureRef> out;
  for (int i = 0; i < count; ++i) out.push_back(eng::makePicture("bg" + std::to_string(i)));
  return out;
}

// One loading screen: returns the name of the picture it shows.
std::string showLoadingScreen(Engine& engine, int pictureCount) {
  eng::Image* image = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* background = e.CreateObject("Background");
    image = background->AddComponent<eng::Image>();
    // This name matches none of the bg pictures, so a test can tell an untouched image from a
    // replaced one.
    image->sprite = eng::makePicture("as built");
    background->AddComponent<LoadingBg>()->bg = pictures(pictureCount);
  });
  engine.Frame();
  // The name is copied out before the object is destroyed, because the image pointer is not usable
  // afterwards. The extra frame after Destroy lets the removal finish before the next screen is
  // built.
  std::string shown = image->sprite ? image->sprite->name : "";
  engine.Destroy(image->gameObject());
  engine.Frame();
  return shown;
}

}  // namespace

TEST(LoadingBackground, FourLoadingScreensShowPictures0120AndTheRotationEndsAt1) {
  Engine engine;
  std::vector<std::string> shown;
  // All four screens share one engine, so the stored index carries over from one to the next. It
  // goes from 0 to 1, 2, 0 and 1 while bg0, bg1, bg2 and bg0 are shown.
  for (int screen = 0; screen < 4; ++screen) shown.push_back(showLoadingScreen(engine, 3));
  EXPECT_EQ(shown, (std::vector<std::string>{"bg0", "bg1", "bg2", "bg0"}));
  EXPECT_EQ(engine.prefs().GetInt(keys::loadingbg), 1);
}

TEST(LoadingBackground, StoredIndicesTheScreenCannotShowKeepItsPictureAndAreReported) {
  struct Row {
    const char* name;
    int stored;
    int pictureCount;
    int next;
  };
  // None of these indices has a picture, yet the rotation still moves on, so a bad value does not
  // block the screens that follow. Index 0 goes to 1 and 2 goes to 0 by the usual rule, while 7
  // and -1 go to 0. The largest int must also give 0, and it cannot be reached through i + 1,
  // which would overflow a signed int.
  const std::vector<Row> rows = {
      {"two pictures, index 2", 2, 2, 0},
      {"no pictures, index 0", 0, 0, 1},
      {"hand-edited index 7", 7, 3, 0},
      {"hand-edited index -1", -1, 3, 0},
      {"largest int", 2147483647, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine;
    engine.prefs().SetInt(keys::loadingbg, row.stored);
    eng::Debug::clear();
    EXPECT_EQ(showLoadingScreen(engine, row.pictureCount), "as built");
    EXPECT_TRUE(loggedErrorStartingWith("LoadingBg: no background"));
    EXPECT_EQ(engine.prefs().GetInt(keys::loadingbg), row.next);
  }
}

// A screen with more pictures than the rotation uses: whatever stored index it has a picture
// for shows that picture and moves on by the same rule, i + 1, and 0 after 2.
TEST(LoadingBackground, EveryIndexWithAPictureMovesOnByTheRule) {
  const struct {
    int stored;
    const char* shown;
    int next;
  } rows[] = {{0, "bg0", 1}, {1, "bg1", 2}, {2, "bg2", 0}, {3, "bg3", 4}, {4, "bg4", 5}};
  // Index 2 goes back to 0 although bg3 exists, so the turning point is fixed and does not follow
  // the list's length. Indices 3 and 4 are reached only by storing them directly, and each row has
  // its own engine so that no index leaks into the next.
  for (const auto& row : rows) {
    Engine engine;
    engine.prefs().SetInt(keys::loadingbg, row.stored);
    EXPECT_EQ(showLoadingScreen(engine, 5), row.shown) << row.stored;
    EXPECT_EQ(engine.prefs().GetInt(keys::loadingbg), row.next) << row.stored;
  }
}

TEST(LoadingBackground, AScreenWithoutAnImageWidgetStillMovesTheRotationOn) {
  Engine engine;
  eng::Debug::clear();
  // The object gets three pictures but no Image to show them on. The index must still go from 0 to
  // 1.
  engine.Build([](Engine& e) { e.CreateObject("Background")->AddComponent<LoadingBg>()->bg = pictures(3); });
  engine.Frame();
  EXPECT_TRUE(eng::Debug::contains("LoadingBg: no image widget on 'Background'", true));
  EXPECT_EQ(engine.prefs().GetInt(keys::loadingbg), 1);
}
