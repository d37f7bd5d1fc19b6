// The start-up chain: the launch guard, the notice decided by the channel, and the daily keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shell/Health.h"
#include "shell/LocalClock.h"
#include "shell/gameHealth.h"
#include "ShellTestSupport.h"
#include "support/temp_dir.h"

using eng::Engine;
using eng::GameObject;

namespace {

// Plays app launches on a real engine and reads back the active scene, the preferences and the
// log. Tests of the scene chain register their scenes first, and StartFirstScene opens the one
// registered first; frames and seconds then move the chain on. NoticeScene carries the notice
// object out of the scene builder, so a test can look at it after the scene has changed. The
// daily-key tests set the clock source before the component is created, which lets a launch fall
// on a chosen date.
struct NoticeScene {
  eng::Ref<GameObject> notice;
};

// "health" first in the build, then the loading scene; the notice object outlives the switch so
// the test can still read whether it was shown.
void addHealthScenes(Engine& engine, NoticeScene& scene, std::optional<std::string> channel) {
  // The scene holder is captured by reference and filled when the builder runs, so the caller's
  // NoticeScene must still be alive then. The channel is copied.
  engine.scenes().addScene("health", [&scene, channel](Engine& e) {
    // No value means a scene without a bridge. An empty string is different: it adds a bridge
    // whose channel is empty.
    if (channel) addBridge(e, *channel);
    GameObject* notice = e.CreateObject("notice");
    e.DontDestroyOnLoad(notice);
    scene.notice = notice;
    e.CreateObject("GameHealth")->AddComponent<gameHealth>()->health = notice;
  });
  engine.scenes().addScene("LoadingScene", [](Engine&) {});
}

}  // namespace

TEST(LaunchGuard, AnAppOpenedInTheMainMenuIsSentToTheHealthNotice) {
  Engine engine;
  engine.scenes().addScene("MainMenu", [](Engine&) {});
  engine.scenes().addScene("health", [](Engine&) {});
  engine.scenes().addScene("LoadingScene", [](Engine&) {});
  gameHealth::InstallLaunchGuard(engine);
  engine.StartFirstScene();
  engine.Frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "health");

  // The guard looks at the first scene only: later scenes are left alone.
  engine.scenes().LoadScene("LoadingScene");
  engine.RunFrames(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
}

TEST(LaunchGuard, AnAppOpenedInTheHealthNoticeStaysThere) {
  Engine engine;
  engine.scenes().addScene("health", [](Engine&) {});
  engine.scenes().addScene("MainMenu", [](Engine&) {});
  gameHealth::InstallLaunchGuard(engine);
  engine.StartFirstScene();
  engine.RunFrames(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "health");
  // The name alone would not show a guard that loads health over itself; a single load does.
  EXPECT_EQ(engine.scenes().loadsDone(), 1);
}

TEST(LaunchGuard, AGuardInstalledAfterTheFirstSceneStillLooksAtIt) {
  Engine engine;
  engine.scenes().addScene("MainMenu", [](Engine&) {});
  engine.scenes().addScene("health", [](Engine&) {});
  engine.StartFirstScene();
  gameHealth::InstallLaunchGuard(engine);
  gameHealth::InstallLaunchGuard(engine);  // a second install adds no second guard
  engine.Frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "health");
  // One load for MainMenu and one for health. A second guard acting on the same scene could push
  // this to three.
  EXPECT_EQ(engine.scenes().loadsDone(), 2);
}

TEST(HealthNotice, TheChannelDecidesNoticeHandOverAndLanguage) {
  struct Row {
    const char* channel;
    bool noticeShown;
    const char* lang;
  };
  // The channel is matched with its case: "overseas" skips the notice and picks English, while
  // "Overseas" is treated like any ordinary channel, as is the empty string.
  const std::vector<Row> rows = {
      {"none", false, "zh"},  {"overseas", false, "en"}, {"hwedu", false, "zh"},
      {"oppo", true, "zh"},   {"", true, "zh"},          {"Overseas", true, "zh"},
      {"xiaomi", true, "zh"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("channel '") + row.channel + "'");
    Engine engine;
    // Last launch's choice never survives into this one.
    engine.prefs().SetString(keys::lang, row.noticeShown ? "en" : "fr");
    NoticeScene scene;
    addHealthScenes(engine, scene, std::string(row.channel));
    engine.StartFirstScene();
    engine.Frame();
    ASSERT_TRUE(scene.notice);
    EXPECT_EQ(scene.notice->activeSelf(), row.noticeShown);
    EXPECT_EQ(engine.prefs().GetString(keys::lang), row.lang);
    if (!row.noticeShown) {
      // With no notice there is no wait, so the first frame is enough to reach the loading scene.
      EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
      continue;
    }
    // The two runs bracket the three-second wait: still on the notice at about 2.9 s, handed over
    // by about 3.1 s.
    engine.RunSeconds(2.9);
    EXPECT_EQ(engine.scenes().activeSceneName(), "health");
    engine.RunSeconds(0.2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
  }
}

TEST(HealthNotice, WithoutABridgeTheNoticeShowsAndTheErrorNamesTheComponent) {
  Engine engine;
  // The log does not belong to an engine, so lines from earlier tests are dropped before this one
  // searches it.
  eng::Debug::clear();
  NoticeScene scene;
  addHealthScenes(engine, scene, std::nullopt);
  engine.StartFirstScene();
  engine.Frame();
  EXPECT_TRUE(eng::Debug::contains("gameHealth: no publisher bridge", true));
  EXPECT_TRUE(scene.notice->activeSelf());
  EXPECT_EQ(engine.prefs().GetString(keys::lang), "zh");
  engine.RunSeconds(3.1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
}

TEST(HealthNotice, AMissingNoticeObjectIsReportedAndTheChainGoesOn) {
  Engine engine;
  eng::Debug::clear();
  engine.scenes().addScene("health", [](Engine& e) {
    addBridge(e, "overseas");
    // The notice field stays unset on purpose. With "overseas" there is no wait either, so the
    // hand-over is due in the first frame, and the "en" below shows that the channel was still
    // read.
    e.CreateObject("GameHealth")->AddComponent<gameHealth>();
  });
  engine.scenes().addScene("LoadingScene", [](Engine&) {});
  engine.StartFirstScene();
  engine.Frame();
  EXPECT_TRUE(eng::Debug::contains("gameHealth: the notice object 'health' is not set", true));
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
  EXPECT_EQ(engine.prefs().GetString(keys::lang), "en");
}

namespace {

// What the store holds before a launch. The date counts only when present is true, so {false, {}}
// stands for an empty store.
struct StoredDay {
  bool present;  // "newday" and the date keys were written by an earlier launch
  LocalDate date;
};

}  // namespace

TEST(DailyKeys, TheFirstLaunchOfACalendarDayIsMarkedNew) {
  struct Row {
    const char* name;
    StoredDay stored;
    LocalDate today;
    int newday;
  };
  // The month and year rows keep the day number at 23, so comparing the day alone would miss them.
  // The last row goes from the 23rd back to the 22nd and still counts as new: the rule is a
  // different date, not a later one.
  const std::vector<Row> rows = {
      {"first launch ever", {false, {}}, {2026, 12, 23}, 1},
      {"again the same day", {true, {2026, 12, 23}}, {2026, 12, 23}, 0},
      {"the next day", {true, {2026, 12, 23}}, {2026, 12, 24}, 1},
      {"same day number, next month", {true, {2026, 11, 23}}, {2026, 12, 23}, 1},
      {"same day and month, next year", {true, {2025, 12, 23}}, {2026, 12, 23}, 1},
      {"clock set back a day", {true, {2026, 12, 23}}, {2026, 12, 22}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine;
    LocalDate today = row.today;
    // The lambda holds its own copy of the date, so the installed source does not refer to a local
    // that has gone.
    LocalClock::setSource([today] { return today; });
    if (row.stored.present) {
      // Stored as 1, so the same-day row passes only if the launch turns it to 0.
      engine.prefs().SetInt(keys::newday, 1);
      engine.prefs().SetInt(keys::year, row.stored.date.year);
      engine.prefs().SetInt(keys::month, row.stored.date.month);
      engine.prefs().SetInt(keys::day, row.stored.date.day);
    }
    engine.Build([](Engine& e) { e.CreateObject("Health")->AddComponent<Health>(); });
    engine.Frame();
    EXPECT_EQ(engine.prefs().GetInt(keys::newday), row.newday);
    // The stored date is always today's afterwards: rewritten on a new day, equal otherwise.
    EXPECT_EQ(engine.prefs().GetInt(keys::year), row.today.year);
    EXPECT_EQ(engine.prefs().GetInt(keys::month), row.today.month);
    EXPECT_EQ(engine.prefs().GetInt(keys::day), row.today.day);
  }
}

TEST(DailyKeys, LaunchesAcrossTwoDaysMarkOnlyTheFirstOfEachDay) {
  const testsupport::TempDir dir("dino-daily-keys");
  std::vector<int> marks;
  // 2026 is not a leap year, so 1 March directly follows 28 February. The day number drops from 28
  // to 1 here, which a test for a larger number would miss.
  for (LocalDate day : {LocalDate{2026, 2, 28}, LocalDate{2026, 2, 28}, LocalDate{2026, 3, 1}, LocalDate{2026, 3, 1}}) {
    Engine engine(eng::EngineOptions{.dataDir = dir.path().string()});  // one launch each, one store on disk
    LocalClock::setSource([day] { return day; });
    engine.Build([](Engine& e) { e.CreateObject("Health")->AddComponent<Health>(); });
    engine.Frame();
    marks.push_back(engine.prefs().GetInt(keys::newday));
    // The next pass opens a new engine on the same directory, so the date has to be on disk before
    // this one goes.
    ASSERT_TRUE(engine.prefs().Save());
  }
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 0}));
}

TEST(DailyKeys, TheHealthNoticeHandsOverToLoadingAfterThreeSeconds) {
  Engine engine;
  LocalClock::setSource([] { return LocalDate{2026, 12, 23}; });
  // Only Health is in this scene, so the wait measured below is its own and not that of
  // gameHealth.
  engine.scenes().addScene("health", [](Engine& e) { e.CreateObject("Health")->AddComponent<Health>(); });
  engine.scenes().addScene("LoadingScene", [](Engine&) {});
  engine.StartFirstScene();
  engine.RunSeconds(2.9);
  EXPECT_EQ(engine.scenes().activeSceneName(), "health");
  engine.RunSeconds(0.2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
}
