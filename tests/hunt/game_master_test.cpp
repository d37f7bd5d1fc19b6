// The hunting level manager: level set-up by mode, the clock and health labels, the outcome
// checks, the panels and their muting, the late back buttons, placement 3 and the unlocking.
#include <gtest/gtest.h>

#include "hunt_scene.h"
#include "platform/time.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"

using namespace eng;

// Each test builds a fresh HuntScene, steers the level manager from outside and reads back its
// state. The mode goes in with the options, the level numbers are written next, and start()
// follows, because the first frame is where the manager picks the prey group and sets the clock.
// After that a test changes hit points, clock, prey or PanelName, lets frames or seconds run, and
// checks PanelName, the panels' own switches, the labels and the stored unlock keys. PanelName
// links the two halves: the outcome checks write it and the panels follow it.
TEST(HuntSetUp, TheChosenModernDayLevelSwitchesOnItsPreyGroupWithFiveHundredSeconds) {
  HuntScene hunt;
  LockingManagementModren::LevelNumberMMD = 2;
  hunt.start();
  // Level numbers count from 1 and the groups from 0, so level 2 must leave just groups[1] on.
  EXPECT_FALSE(hunt.groups[0]->activeSelf());
  EXPECT_TRUE(hunt.groups[1]->activeSelf());
  EXPECT_FALSE(hunt.groups[2]->activeSelf());
  // The level's 500 seconds replace the 120 the scene was built with; the tolerance leaves room
  // for the frame start() has already run.
  EXPECT_NEAR(hunt.master->TimeLeft, 500.0f, 0.1f);
  // Only the prey of the active group counts: 2, not the 6 of all three groups.
  EXPECT_EQ(hunt.master->totalEnemy, 2);
  EXPECT_EQ(hunt.master->modrenLevelDay, 1);
  EXPECT_TRUE(Debug::contains("modernLevel1"));
  EXPECT_TRUE(Debug::contains("开始游戏"));
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel");
  EXPECT_FALSE(hunt.splash->activeSelf());
}

TEST(HuntSetUp, EachModeUsesItsOwnLevelNumber) {
  // In each row the mode's own number points to a different group than the other two numbers do.
  // In the first, day 3 gives index 2 while night and ancient at 1 would give index 0, so reading
  // the wrong number shows up at once.
  struct Case {
    const char* mode;
    int day, night, ancient;
    int activeGroup;
    const char* logLine;
  };
  const Case cases[] = {
      {"modernDay", 3, 1, 1, 2, "modernLevel1"},
      {"modernNight", 1, 2, 3, 1, "ancient"},
      {"ancient", 2, 2, 1, 0, "ancient"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HuntScene hunt(HuntOptions{.mode = c.mode});
    LockingManagementModren::LevelNumberMMD = c.day;
    LockingManagementModrenNight::LevelNumberMMN = c.night;
    LockingManagementAncient::LevelNumberAncient = c.ancient;
    hunt.start();
    for (int g = 0; g < 3; ++g) EXPECT_EQ(hunt.groups[g]->activeSelf(), g == c.activeGroup) << "group " << g;
    EXPECT_TRUE(Debug::contains(c.logLine));
  }
}

TEST(HuntSetUp, AModeWithoutLevelsKeepsTheScenesClockAndGroups) {
  HuntScene hunt(HuntOptions{.mode = "notModern"});
  hunt.start();
  for (GameObject* g : hunt.groups) EXPECT_TRUE(g->activeSelf());
  // No level is prepared here, so the clock is still near the scene's 120 seconds and all 3 x 2
  // prey are counted.
  EXPECT_NEAR(hunt.master->TimeLeft, 120.0f, 0.1f);
  EXPECT_EQ(hunt.master->totalEnemy, 6);
}

TEST(HuntSetUp, ALevelBeyondTheScenesGroupsSwitchesEveryGroupOff) {
  HuntScene hunt;
  // Level 9 would need index 8 in a list of three. The groups still go off, but the clock stays at
  // 120 because no level was set up.
  LockingManagementModren::LevelNumberMMD = 9;
  hunt.start();
  for (GameObject* g : hunt.groups) EXPECT_FALSE(g->activeSelf());
  EXPECT_NEAR(hunt.master->TimeLeft, 120.0f, 0.1f);
}

TEST(HuntSetUp, AMissingPreyGroupOrPlayerIsReportedAndTheHuntGoesOn) {
  HuntScene hunt(HuntOptions{.player = false});
  LockingManagementModren::LevelNumberMMD = 1;
  // start() is taken apart here: the references can be cleared only once the scene is built, and
  // must be gone before the first frame runs the manager's start.
  hunt.engine.StartFirstScene();
  hunt.master->enemyLevels[1] = nullptr;
  hunt.master->CrossPromo = nullptr;
  hunt.engine.RunFrames(3);
  // Three frames have run, so a count of one shows that the missing panel is reported once and not
  // per frame.
  EXPECT_EQ(Debug::count("GameMaster: CrossPromo is not set"), 1);
  EXPECT_TRUE(Debug::contains("Assign fps player script to game manager", true));
  EXPECT_TRUE(Debug::contains("GameMaster: prey group 1 is not set", true));
  EXPECT_TRUE(hunt.groups[0]->activeSelf());
}

TEST(HuntSetUp, TheLevelMusicFollowsTheMusicSwitch) {
  for (const char* musicOn : {"True", "False"}) {
    SCOPED_TRACE(musicOn);
    HuntScene hunt;
    // The HuntScene constructor stores "True", so the switch has to be overwritten after it and
    // before start().
    hunt.engine.prefs().SetString(keys::MusicOn, musicOn);
    hunt.start();
    EXPECT_EQ(hunt.music->isPlaying(), std::string(musicOn) == "True");
  }
}

TEST(HuntLabels, TheClockShowsWholeMinutesAndSeconds) {
  struct Case {
    float secondsLeft;
    const char* shown;
  };
  // Fractions are cut off, not rounded: 299.6 counts as 299 s = 4 x 60 + 59, and 59.6 stays
  // "00:59" instead of turning into "01:00".
  const Case cases[] = {{299.6f, "04:59"}, {65.0f, "01:05"}, {59.6f, "00:59"}, {0.4f, "00:00"}, {600.0f, "10:00"}};
  HuntScene hunt;
  hunt.start();
  Time::setTimeScale(0.0f);  // frames run, the clock stands still
  for (const Case& c : cases) {
    hunt.master->TimeLeft = c.secondsLeft;
    hunt.engine.Frame();
    EXPECT_EQ(hunt.timer->text, c.shown) << c.secondsLeft << " s";
  }
}

TEST(HuntLabels, HitPointsShowRoundedDownAndThePreyCountFollowsTheScene) {
  struct Case {
    float hitPoints;
    const char* shown;
  };
  // 5.5 is still above the 5.1 limit, while 0 loses the hunt; the label must be written in that
  // frame too.
  const Case cases[] = {{100.0f, "100"}, {99.9f, "99"}, {5.5f, "5"}, {0.0f, "0"}};
  HuntScene hunt;
  hunt.start();
  EXPECT_EQ(hunt.enemies->text, "2");
  hunt.engine.Destroy(hunt.groups[0]->child(0));
  hunt.engine.Frame();
  EXPECT_EQ(hunt.enemies->text, "1");
  for (const Case& c : cases) {
    hunt.player->hitPoints = c.hitPoints;
    hunt.engine.Frame();
    EXPECT_EQ(hunt.healthText->text, c.shown) << c.hitPoints;
  }
}

TEST(HuntLabels, TheClockRunsInScaledTimeAndStopsWhilePaused) {
  HuntScene hunt;
  hunt.start();
  float before = hunt.master->TimeLeft;
  hunt.engine.RunSeconds(1.0);
  EXPECT_NEAR(hunt.master->TimeLeft, before - 1.0f, 0.05f);
  hunt.master->PausedHere();
  float paused = hunt.master->TimeLeft;
  hunt.engine.RunSeconds(5.0);
  // The comparison is exact because a paused hunt may not lose even a fraction of a frame.
  EXPECT_FLOAT_EQ(hunt.master->TimeLeft, paused);
}

TEST(HuntOutcome, TheHuntEndsAsItsEdgeCasesSay) {
  struct Case {
    const char* name;
    float hitPoints;
    float secondsLeft;
    bool preyLeft;
    const char* stateAfterThreeSeconds;
  };
  // Losing needs prey left and either hit points under 5.1 or the time gone. Winning needs no
  // prey, hit points above 5.1 and time left. The fourth and fifth rows fall between the two, so
  // neither result comes.
  const Case cases[] = {
      {"prey left, the player falls below 5.1", 5.0f, 100.0f, true, "GameOverPanel"},
      {"prey left, the time runs out", 80.0f, -0.5f, true, "GameOverPanel"},
      {"no prey, time and hit points left", 80.0f, 100.0f, false, "LevelCompletPanel"},
      {"no prey, hit points exactly 5.1", 5.1f, 100.0f, false, "GamePlayPanel"},
      {"no prey, the time ran out with the last prey", 80.0f, -0.5f, false, "GamePlayPanel"},
      {"prey left, all well", 80.0f, 100.0f, true, "GamePlayPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HuntScene hunt;
    hunt.start();
    // Set after start(), which would otherwise put the level's 500 seconds over the row's clock.
    hunt.player->hitPoints = c.hitPoints;
    hunt.master->TimeLeft = c.secondsLeft;
    if (!c.preyLeft) hunt.killAllPrey();
    // Three seconds outlast the two-second wait before a completion, so a row that expects
    // "GamePlayPanel" would reveal a late result.
    hunt.engine.RunSeconds(3.0);
    EXPECT_EQ(hunt.master->PanelName, c.stateAfterThreeSeconds);
  }
}

namespace {
// Shoots every remaining prey in the frame the manager's clock first shows less than zero.
class LastShotAtTheBuzzer : public Component {
  ENG_COMPONENT(LastShotAtTheBuzzer)
 public:
  GameMaster* master = nullptr;
  void Update() override {
    // Idle while the clock is at or above zero. In later frames the search finds no more prey and
    // nothing happens.
    if (master->TimeLeft >= 0.0f) return;
    for (GameObject* prey : engine().FindGameObjectsWithTag("Flesh")) engine().Destroy(prey);
  }
};
}  // namespace

TEST(HuntOutcome, TheLastPreyFallingAsTheTimeRunsOutOpensNeitherResult) {
  HuntScene hunt;
  hunt.start();
  // A quarter of a second is left, so the clock passes zero early in the five seconds below and a
  // delayed result would have time to appear.
  hunt.master->TimeLeft = 0.25f;
  hunt.master->gameObject()->AddComponent<LastShotAtTheBuzzer>()->master = hunt.master;
  hunt.engine.RunSeconds(5.0);
  EXPECT_EQ(hunt.master->totalEnemy, 0);
  EXPECT_LT(hunt.master->TimeLeft, 0.0f);
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel") << "the hunt goes on until the player leaves";
  EXPECT_FALSE(hunt.complete->activeSelf());
  EXPECT_FALSE(hunt.gameOver->activeSelf());
  // A clock below zero is shown as zero, without a minus sign.
  EXPECT_EQ(hunt.timer->text, "00:00");
}

TEST(HuntOutcome, TheLevelIsCompleteTwoSecondsAfterTheLastPreyFalls) {
  HuntScene hunt;
  hunt.start();
  hunt.killAllPrey();
  // The checks at 1.9 and 2.1 seconds enclose the two-second wait from both sides.
  hunt.engine.RunSeconds(1.9);
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel");
  hunt.engine.RunSeconds(0.2);
  EXPECT_EQ(hunt.master->PanelName, "LevelCompletPanel");
  hunt.engine.Frame();
  EXPECT_TRUE(hunt.complete->activeSelf());
  EXPECT_TRUE(hunt.crossPromo->activeSelf());
  EXPECT_FALSE(hunt.gamePlay->activeSelf());
}

TEST(HuntOutcome, APendingCompletionReplacesALostHunt) {
  HuntScene hunt;
  hunt.start();
  hunt.killAllPrey();
  hunt.engine.RunSeconds(1.0);
  // One second into the wait the state is set to lost by hand; at two seconds the running
  // completion writes over it.
  hunt.master->PanelName = "GameOverPanel";
  hunt.engine.RunSeconds(1.5);
  EXPECT_EQ(hunt.master->PanelName, "LevelCompletPanel");
}

TEST(HuntPanels, EachStateShowsItsPanelsAndAResultMutesTheSoundOnce) {
  HuntScene hunt;
  hunt.start();
  EXPECT_TRUE(hunt.gamePlay->activeSelf());
  EXPECT_FALSE(hunt.crossPromo->activeSelf());
  hunt.player->hitPoints = 2.0f;
  hunt.engine.Frame();
  EXPECT_EQ(hunt.master->PanelName, "GameOverPanel");
  EXPECT_TRUE(hunt.gameOver->activeSelf());
  EXPECT_TRUE(hunt.crossPromo->activeSelf());
  EXPECT_FALSE(hunt.gamePlay->activeSelf());
  EXPECT_TRUE(hunt.music->mute);
  EXPECT_TRUE(hunt.birds->mute);
  EXPECT_FALSE(hunt.master->togle);
  // Unmuting by hand makes a second muting visible: if the manager muted in every result frame,
  // the next one would silence the birds again.
  hunt.birds->mute = false;
  hunt.engine.Frame();
  EXPECT_FALSE(hunt.birds->mute) << "the result mutes once, not every frame";

  // Prey is still left, so with hit points at 2 the loss check would put "GameOverPanel" back over
  // the state written next.
  hunt.player->hitPoints = 80.0f;
  hunt.master->PanelName = "Waiting";  // only scene content ever writes this state
  hunt.engine.Frame();
  EXPECT_TRUE(hunt.complete->activeSelf());
  EXPECT_FALSE(hunt.gameOver->activeSelf());
}

TEST(HuntPanels, TheBackButtonsShowThreeScaledSecondsAfterAResultPanel) {
  HuntScene hunt;
  hunt.start();
  hunt.player->hitPoints = 0.0f;
  hunt.engine.Frame();
  ASSERT_TRUE(hunt.gameOver->activeSelf());
  hunt.engine.RunSeconds(2.9);
  EXPECT_FALSE(hunt.backBtn->activeSelf());
  hunt.engine.RunSeconds(0.2);
  EXPECT_TRUE(hunt.backBtn->activeSelf());
  // activeSelf reads the object's own switch. This button hangs under the complete panel, yet it
  // is switched on after a loss as well.
  EXPECT_TRUE(hunt.backBtn1->activeSelf());
}

TEST(HuntPanels, TheBackButtonsWaitWhileTimeStandsStill) {
  HuntScene hunt;
  hunt.start();
  hunt.player->hitPoints = 0.0f;
  hunt.engine.Frame();
  // Time is stopped only after the panel has opened, so the wait for the buttons is already under
  // way when it freezes.
  Time::setTimeScale(0.0f);
  hunt.engine.RunSeconds(10.0);
  EXPECT_FALSE(hunt.backBtn->activeSelf());
}

TEST(HuntPanels, TheResultPlacementIsReportedOncePerLevel) {
  HuntScene hunt;
  hunt.start();
  EXPECT_EQ(hunt.placementLogs(2), 1);
  hunt.player->hitPoints = 0.0f;
  hunt.engine.RunFrames(3);
  EXPECT_EQ(hunt.placementLogs(3), 1);
  // The resumed hunt holds for three frames, and the second loss is then forced by lowering the
  // hit points again. It opens the panel, but the count for placement 3 stays at one.
  hunt.master->GameOverResume();
  hunt.engine.RunFrames(3);
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel");
  hunt.player->hitPoints = 1.0f;
  hunt.engine.RunFrames(3);
  EXPECT_EQ(hunt.master->PanelName, "GameOverPanel");
  EXPECT_EQ(hunt.placementLogs(3), 1);
  EXPECT_TRUE(hunt.master->showad);
}

TEST(HuntUnlocking, CompletingALevelOpensTheNextLevelOfEveryMode) {
  HuntScene hunt;
  LockingManagementModren::LevelNumberMMD = 3;
  hunt.start();
  hunt.killAllPrey();
  hunt.engine.RunSeconds(2.5);
  ASSERT_EQ(hunt.master->PanelName, "LevelCompletPanel");
  // The key written is the played level plus one: day 3 opens 4, while night and ancient, both at
  // 1, open 2. The played level itself gets no key.
  EXPECT_EQ(hunt.engine.prefs().GetInt(keys::levelKey(keys::MMLD, 4)), 1);
  EXPECT_EQ(hunt.engine.prefs().GetInt(keys::levelKey(keys::MMLN, 2)), 1);
  EXPECT_EQ(hunt.engine.prefs().GetInt(keys::levelKey(keys::AL, 2)), 1);
  EXPECT_FALSE(hunt.engine.prefs().HasKey(keys::levelKey(keys::MMLD, 3)));
}

TEST(HuntUnlocking, AModesLevelBeyondTheScenesGroupsUnlocksNothingForThatMode) {
  HuntScene hunt;
  LockingManagementModren::LevelNumberMMD = 3;
  // Night level 4 has no group in a scene of three, so key 5 is not written; day 3 and ancient 1
  // lie within the groups and still unlock.
  LockingManagementModrenNight::LevelNumberMMN = 4;
  hunt.start();
  hunt.killAllPrey();
  hunt.engine.RunSeconds(2.5);
  EXPECT_EQ(hunt.engine.prefs().GetInt(keys::levelKey(keys::MMLD, 4)), 1);
  EXPECT_FALSE(hunt.engine.prefs().HasKey(keys::levelKey(keys::MMLN, 5)));
  EXPECT_EQ(hunt.engine.prefs().GetInt(keys::levelKey(keys::AL, 2)), 1);
}

TEST(HuntUnlocking, ALostHuntUnlocksNothing) {
  HuntScene hunt;
  hunt.start();
  hunt.player->hitPoints = 0.0f;
  // Longer than the completion wait, so an unlock that came late would be caught too.
  hunt.engine.RunSeconds(3.0);
  EXPECT_FALSE(hunt.engine.prefs().HasKey(keys::levelKey(keys::MMLD, 2)));
}
