// The mountain level manager: clock, pause in slow motion, results, unlock keys and endings.
#include <gtest/gtest.h>

#include "hunt/GameMaster1.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "progression/LockingManagementMountain.h"

using namespace eng;

namespace {

// Builds a minimal mountain scene around GameMaster1 and drives it by frames. SetUp() only builds;
// each test runs the first frame itself, so it can still change things before the manager starts.
// The one prey object keeps the win from starting until a test destroys it. Tests then change hit
// points, clock or PanelName and read the state, panels, sound and time scale.
class MountainLevel : public ::testing::Test {
 protected:
  void SetUp() override { build(); }

  void build(int levelNumber = 0) {
    // Written before the scene is built, so the manager never starts with a number left by another
    // test.
    LockingManagementMountain::LevelNumberM = levelNumber;
    engine.Build([&](Engine& e) {
      GameObject* managerObject = e.CreateObject("GameManager");
      music = managerObject->AddComponent<AudioSource>();
      manager = managerObject->AddComponent<GameMaster1>();
      auto panel = [&](const char* name) { return Ref<GameObject>(e.CreateObject(name)); };
      manager->GamePlayPanel = panel("GamePlayPanel");
      manager->PausePanel = panel("PausePanel");
      manager->GameOverPanel = panel("GameOverPanel");
      manager->LevelCompletPanel = panel("LevelCompletPanel");
      manager->TimerTex = e.CreateObject("Timer")->AddComponent<Text>();
      manager->damageText = e.CreateObject("Damage")->AddComponent<Text>();
      GameObject* playerObject = e.CreateObject("Player");
      playerObject->setTag("Player");
      player = playerObject->AddComponent<kit::FPSPlayer>();
      prey = e.CreateObject("Deer");
      prey->setTag("Flesh");
    });
  }

  bool shown(const Ref<GameObject>& panel) const { return panel->activeSelf(); }

  Engine engine;
  GameMaster1* manager = nullptr;
  AudioSource* music = nullptr;
  kit::FPSPlayer* player = nullptr;
  GameObject* prey = nullptr;
};

}  // namespace

TEST_F(MountainLevel, FirstFrameCountsDownFromAThousandSecondsWithFullDamageAndOnlyTheGameplayPanel) {
  engine.Frame();
  EXPECT_EQ(manager->PanelName, "GamePlayPanel");
  // 1000 s would read 16:40; just under it, 999 whole seconds remain, and 16 x 60 + 39 = 999.
  EXPECT_EQ(manager->TimerTex->text, "16:39") << "one frame has already run off the 1000 s";
  EXPECT_EQ(manager->damageText->text, "100");
  EXPECT_TRUE(shown(manager->GamePlayPanel));
  EXPECT_FALSE(shown(manager->PausePanel));
  EXPECT_FALSE(shown(manager->GameOverPanel));
  EXPECT_FALSE(shown(manager->LevelCompletPanel));
}

TEST_F(MountainLevel, TimerShowsWholeMinutesAndSeconds) {
  struct Row {
    float timeLeft;
    const char* shows;
  };
  for (Row row : {Row{59.6f, "00:59"}, Row{60.2f, "01:00"}, Row{1000.0f, "16:40"}, Row{0.5f, "00:00"}}) {
    engine.Frame();
    // The coming frame takes one frame time off the clock before the label is written, so that
    // much is added to make the label show the row's value.
    manager->TimeLeft = row.timeLeft + engine.time().deltaTime;
    engine.Frame();
    EXPECT_EQ(manager->TimerTex->text, row.shows) << row.timeLeft;
  }
}

TEST_F(MountainLevel, PauseRunsInSlowMotionWithSoundMutedAndResumeRestoresBoth) {
  engine.Frame();
  manager->PausedHere();
  engine.Frame();
  // The pause slows time to a fifth and does not stop it, so frames still move scaled time on.
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);
  EXPECT_TRUE(music->mute);
  EXPECT_TRUE(shown(manager->PausePanel));
  EXPECT_FALSE(shown(manager->GamePlayPanel));
  manager->Resume();
  engine.Frame();
  EXPECT_EQ(manager->PanelName, "GamePlayPanel");
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_FALSE(music->mute);
}

TEST(MountainLevelEndings, UnlockKeysOnlyForLevelsZeroToTwentySeven) {
  struct Row {
    int level;
    const char* key;
    bool stored;
  };
  // Level numbers start at 0 here and the key holds the number plus one: 0 gives ML1 and 27 gives
  // ML28. Level 28 is won like the others, but ML29 is not stored.
  for (Row row : {Row{0, "ML1", true}, Row{3, "ML4", true}, Row{27, "ML28", true}, Row{28, "ML29", false}}) {
    Engine engine;
    LockingManagementMountain::LevelNumberM = row.level;
    GameMaster1* manager = nullptr;
    engine.Build([&](Engine& e) {
      manager = e.CreateObject("GameManager")->AddComponent<GameMaster1>();
      manager->LevelCompletPanel = Ref<GameObject>(e.CreateObject("LevelCompletPanel"));
      GameObject* p = e.CreateObject("Player");
      p->setTag("Player");
      p->AddComponent<kit::FPSPlayer>();
    });
    engine.Frame();  // no prey at all: the win routine starts
    EXPECT_EQ(manager->PanelName, "GamePlayPanel");
    // Just past the two-second wait between the last prey and the result.
    engine.RunSeconds(2.1);
    EXPECT_EQ(manager->PanelName, "LevelCompletPanel") << row.level;
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.2f);
    EXPECT_EQ(engine.prefs().HasKey(row.key), row.stored) << row.level;
    EXPECT_TRUE(manager->isOver);
  }
}

TEST_F(MountainLevel, PlayerBelowFivePointOneLosesAndOnlyTheFirstEndingCounts) {
  engine.Frame();
  // Just under the 5.1 limit, with prey still left, so the loss starts in the next frame.
  player->hitPoints = 5.0f;
  engine.Frame();
  engine.Destroy(prey);  // the win comes too late: the loss already started
  // Long enough for a win routine to finish, had the destroyed prey started one.
  engine.RunSeconds(2.5);
  EXPECT_EQ(manager->PanelName, "GameOverPanel");
  EXPECT_TRUE(shown(manager->GameOverPanel));
  EXPECT_TRUE(music->mute);
}

TEST_F(MountainLevel, ResultPanelMutesOnceSoAPlayerCanUnmute) {
  engine.Frame();
  manager->PanelName = "GameOverPanel";
  engine.Frame();
  EXPECT_TRUE(music->mute);
  // Stands for the player switching the sound back on; the next frame must leave it alone.
  music->mute = false;
  engine.Frame();
  EXPECT_FALSE(music->mute);
}

TEST_F(MountainLevel, NextRaisesTheLevelNumberBeforeTheSceneReloads) {
  engine.scenes().addScene("Mountain", [](Engine&) {});
  LockingManagementMountain::LevelNumberM = 3;
  engine.Frame();
  manager->Next();
  // Read before another frame runs, so the raised number is already there when the scene loads
  // again.
  EXPECT_EQ(LockingManagementMountain::LevelNumberM.get(), 4);
}

TEST_F(MountainLevel, RateUsOpensTheStorePageThroughTheSafeLinkOpener) {
  engine.Frame();
  manager->RateUS();
  ASSERT_EQ(engine.app().openedLinks().size(), 1u);
  // A file link is refused, so the count of opened links stays at one.
  manager->rateUsLink = "file:///etc/passwd";
  manager->RateUS();
  EXPECT_EQ(engine.app().openedLinks().size(), 1u);
}
