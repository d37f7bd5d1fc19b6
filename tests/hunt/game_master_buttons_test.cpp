// The buttons of the pause and result panels of a hunt.
#include <gtest/gtest.h>

#include "hunt_scene.h"
#include "platform/audio/AudioListener.h"
#include "platform/time.h"

using namespace eng;

// Presses a hunt's buttons by calling GameMaster's methods directly and reads back panel, time
// scale, sound and hit points. PanelName and the time scale change within the call, while panel
// objects and scenes change in the next Frame, so the order of checks and frames matters. Losses
// are also found in a frame, from the hit points or the time left. Offers pass through the
// publisher bridge, and on the phone they pay only when the host reports a watched video.
TEST(HuntButtons, PausingStopsTimeMutesTheSoundAndTellsTheHost) {
  HuntScene hunt;
  hunt.start();
  hunt.master->PausedHere();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(hunt.master->PanelName, "PausePanel");
  EXPECT_TRUE(hunt.music->mute);
  EXPECT_TRUE(hunt.birds->mute);
  EXPECT_TRUE(Debug::contains("insert 暂停"));
  EXPECT_EQ(hunt.placementLogs(4), 1);
  // PausedHere has only set PanelName so far; this frame switches the panel objects to match it.
  hunt.engine.Frame();
  EXPECT_TRUE(hunt.pause->activeSelf());
  EXPECT_TRUE(hunt.crossPromo->activeSelf());
  EXPECT_FALSE(hunt.gamePlay->activeSelf());

  hunt.master->Resume();
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(hunt.birds->mute);
  EXPECT_TRUE(hunt.master->togle);
}

TEST(HuntButtons, ResumeLeavesAResultPanelAlone) {
  HuntScene hunt;
  hunt.start();
  hunt.player->hitPoints = 0.0f;
  // The loss is noticed during a frame and not when the hit points are written, so GameOverPanel
  // is not up before this.
  hunt.engine.Frame();
  hunt.master->Resume();
  EXPECT_EQ(hunt.master->PanelName, "GameOverPanel");
}

TEST(HuntButtons, TheSettingsButtonsStopAndRestartTimeAndSound) {
  HuntScene hunt;
  hunt.start();
  hunt.master->SettingClicked();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(hunt.birds->mute);
  hunt.master->SettingBackClicked();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(hunt.birds->mute);
  // Stopped by hand before each call, so that the 1 afterwards can only come from the button.
  Time::setTimeScale(0.0f);
  hunt.master->Continue();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Time::setTimeScale(0.0f);
  hunt.master->ClickHereToContinue();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(HuntButtons, RestartReloadsTheHuntWithTheListenersOn) {
  HuntScene hunt;
  hunt.start();
  auto* listener = hunt.player->gameObject()->AddComponent<AudioListener>();
  listener->setEnabled(false);
  // Held as a Ref, so that it can be asked after the reload whether its object is gone.
  Ref<GameMaster> first = hunt.master;
  hunt.master->PausedHere();
  hunt.master->Restart();
  // Checked before the frame, because this raw pointer leads into the old hunt, which the frame
  // takes down.
  EXPECT_TRUE(listener->enabled());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(hunt.splash->activeSelf());
  hunt.engine.Frame();
  EXPECT_FALSE(first) << "the old hunt is gone";
  EXPECT_EQ(hunt.engine.scenes().activeSceneName(), "Jungle");
  EXPECT_NE(hunt.master, nullptr);
}

TEST(HuntButtons, TheMenuButtonsGoBackToTheMainMenu) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop press all three buttons.
    void (GameMaster::*press)();
    bool backToModes;
    bool logged;
  };
  const Case cases[] = {
      {"MenuBack", &GameMaster::MenuBack, false, true},
      {"Next", &GameMaster::Next, true, true},
      {"Home", &GameMaster::Home, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HuntScene hunt;
    hunt.start();
    // Pausing first sets the time scale to 0, so a 1 afterwards is the button's doing.
    hunt.master->PausedHere();
    (hunt.master->*c.press)();
    if (c.logged) {
      EXPECT_TRUE(hunt.splash->activeSelf());
      EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(Debug::contains("banner 返回菜单"), c.logged);
    // Only Next leaves the key at 1; after the other two it reads 0.
    EXPECT_EQ(hunt.engine.prefs().GetInt(keys::BackMainMenu), c.backToModes ? 1 : 0);
    hunt.engine.Frame();
    EXPECT_EQ(hunt.engine.scenes().activeSceneName(), "MainMenu");
  }
}

TEST(HuntButtons, TheHealthOfferRefillsTheHitPointsOnlyForAWatchedVideo) {
  struct Case {
    const char* name;
    bool android;
    bool watched;
    float hitPointsAfter;
  };
  const Case cases[] = {
      {"off the phone the video counts as watched", false, true, 100.0f},
      {"on the phone, watched", true, true, 100.0f},
      {"on the phone, abandoned", true, false, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HuntScene hunt(HuntOptions{.android = c.android});
    hunt.start();
    hunt.player->hitPoints = 30.0f;
    hunt.master->HealthAdd();
    // On the phone HealthAdd only asks for the video, and the refill comes with this report.
    // Without it the player stays at 30. Off the phone HealthAdd refills at once.
    if (c.android && c.watched) hunt.hostReportsWatched();
    EXPECT_FLOAT_EQ(hunt.player->hitPoints, c.hitPointsAfter);
  }
}

TEST(HuntButtons, TheHealthOfferIsRefusedWhenNoVideosAreAvailable) {
  HuntScene hunt(HuntOptions{.android = true});
  hunt.host->answer("getReward", HostValue{false});
  hunt.start();
  hunt.player->hitPoints = 30.0f;
  hunt.master->HealthAdd();
  // A report arrives although no video was opened. It must pay nothing, since HealthAdd was
  // refused and left no refill waiting.
  hunt.hostReportsWatched();
  EXPECT_FLOAT_EQ(hunt.player->hitPoints, 30.0f);
  EXPECT_EQ(hunt.host->count("openVideo"), 0);
}

TEST(HuntButtons, ContinuingALostHuntRefillsThePlayerAndPutsHimAtTheStart) {
  HuntScene hunt;
  hunt.start();
  // Three hit points already count as a lost hunt, so the limit lies above zero.
  hunt.player->hitPoints = 3.0f;
  hunt.engine.Frame();
  ASSERT_EQ(hunt.master->PanelName, "GameOverPanel");
  hunt.master->GameOverResume();
  EXPECT_FLOAT_EQ(hunt.player->hitPoints, 100.0f);
  EXPECT_EQ(hunt.player->transform().position(), hunt.startPoint->transform().position());
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel");
  // Unlike Resume, this way back into play leaves the birds muted.
  EXPECT_TRUE(hunt.birds->mute);
  // The check for a loss runs again in these frames, so the hunt goes on only because the hit
  // points were refilled.
  hunt.engine.RunFrames(3);
  EXPECT_EQ(hunt.master->PanelName, "GamePlayPanel");
}

TEST(HuntButtons, ContinuingAfterATimeOutLosesAgainAtOnce) {
  HuntScene hunt;
  hunt.start();
  hunt.master->TimeLeft = -1.0f;
  hunt.engine.Frame();
  // Refills the hit points but does not give back any time. TimeLeft is still below zero, so the
  // next frame finds the hunt lost again.
  hunt.master->GameOverResume();
  hunt.engine.Frame();
  EXPECT_EQ(hunt.master->PanelName, "GameOverPanel");
}

TEST(HuntButtons, AHuntWithoutABridgeStillRunsAndItsOffersAreRefused) {
  HuntScene hunt(HuntOptions{.bridge = false});
  hunt.start();
  hunt.player->hitPoints = 30.0f;
  hunt.master->HealthAdd();
  // Pausing asks for an advert placement, which logs the first message below; HealthAdd logged the
  // second. Neither stops the hunt, and the hit points stay at 30.
  hunt.master->PausedHere();
  hunt.master->Resume();
  hunt.engine.RunFrames(3);
  EXPECT_FLOAT_EQ(hunt.player->hitPoints, 30.0f);
  EXPECT_TRUE(Debug::contains("GameMaster: no publisher bridge for an advert placement", true));
  EXPECT_TRUE(Debug::contains("GameMaster: no publisher bridge for the health refill", true));
}
