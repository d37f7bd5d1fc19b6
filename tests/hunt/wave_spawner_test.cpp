// The wave spawner: countdown, release at the wave's rate, search once a second, looping waves.
#include <gtest/gtest.h>

#include "hunt/GameMaster.h"
#include "hunt/WaveSpawner.h"
#include "platform/engine.h"

using namespace eng;

namespace {

// The name is what the spawner logs on release. The "Enemy" tag is what enemies() and killAll()
// search by, so a template without it would go uncounted.
WaveSpawner::EnemyTemplate raptor() {
  return {"Raptor", [](Engine& e) {
            GameObject* o = e.CreateObject("Raptor");
            o->setTag("Enemy");
            return o;
          }};
}

class WaveSpawnerTest : public ::testing::Test {
 protected:
  // Waves and spawn points are set inside the build callback, before the spawner starts. A
  // spawnPointCount of 0 gives the scene without points.
  void build(std::vector<WaveSpawner::Wave> waves, int spawnPointCount = 2) {
    engine.Build([&](Engine& e) {
      manager = e.CreateObject("GameManager")->AddComponent<GameMaster>();
      manager->setEnabled(false);  // only its PanelName matters here
      spawner = e.CreateObject("Spawner")->AddComponent<WaveSpawner>();
      spawner->waves = std::move(waves);
      for (int i = 0; i < spawnPointCount; ++i) {
        GameObject* p = e.CreateObject("SpawnPoint" + std::to_string(i));
        p->transform().setPosition(Vec3(10.0f * i, 0, 0));
        spawner->spawnPoints.emplace_back(p);
      }
    });
  }
  int enemies() const { return static_cast<int>(engine.FindGameObjectsWithTag("Enemy").size()); }
  void killAll() {
    for (GameObject* o : engine.FindGameObjectsWithTag("Enemy")) engine.Destroy(o);
  }

  Engine engine;
  GameMaster* manager = nullptr;
  WaveSpawner* spawner = nullptr;
};

}  // namespace

TEST_F(WaveSpawnerTest, FirstWaveComesAfterTheCountdownAtItsRate) {
  build({{"First", raptor(), 3, 2.0f}});
  // The countdown lasts five seconds, so the checks sit just either side of it, at 4.9 and 5.1.
  engine.RunSeconds(4.9);
  EXPECT_EQ(enemies(), 0);
  EXPECT_EQ(spawner->State(), WaveSpawner::SpawnState::COUNTING);
  engine.RunSeconds(0.2);
  EXPECT_EQ(enemies(), 1);
  EXPECT_TRUE(Debug::contains("Spawning Wave: First"));
  EXPECT_TRUE(Debug::contains("Spawning Enemy: Raptor"));
  EXPECT_EQ(spawner->State(), WaveSpawner::SpawnState::SPAWNING);
  // At a rate of 2 the enemies come at about 5.0, 5.5 and 6.0 seconds. This stops near 6.2, inside
  // the half second that follows the third; the wave ends near 6.5.
  engine.RunSeconds(1.1);  // one enemy every half second
  EXPECT_EQ(enemies(), 3);
  EXPECT_EQ(spawner->State(), WaveSpawner::SpawnState::SPAWNING) << "the pause after the last enemy still belongs to the wave";
  engine.RunSeconds(0.5);
  EXPECT_EQ(spawner->State(), WaveSpawner::SpawnState::WAITING);
}

TEST_F(WaveSpawnerTest, ClearedWaveCompletesTheLevelWithinASecondAndCountsTheWave) {
  build({{"Only", raptor(), 1, 1.0f}});
  // Five seconds of countdown and one second after the single enemy end near 6.0, so at 6.5 the
  // spawner is waiting for the kill.
  engine.RunSeconds(6.5);
  ASSERT_EQ(spawner->State(), WaveSpawner::SpawnState::WAITING);
  killAll();
  // The search for living enemies runs once a second, so a little over a second is sure to contain
  // one.
  engine.RunSeconds(1.05);
  EXPECT_EQ(manager->PanelName, "LevelCompletPanel");
  EXPECT_EQ(spawner->State(), WaveSpawner::SpawnState::COUNTING);
  // On an empty store, one finished wave leaves the counter at 2.
  EXPECT_EQ(engine.prefs().GetInt("CURRENTWAVE"), 2);
  EXPECT_TRUE(Debug::contains("ALL WAVES COMPLETE! Looping..."));
  EXPECT_EQ(spawner->nextWave, 0);
  // One wave comes back again and again, each after the pause.
  engine.RunSeconds(5.1);
  // killAll() removed the first enemy, so this one belongs to the repeated wave, released after
  // another five-second countdown.
  EXPECT_EQ(enemies(), 1);
}

TEST_F(WaveSpawnerTest, WavesAdvanceInOrderAndEmptyWaveCompletesAtTheNextSearch) {
  build({{"Empty", raptor(), 0, 1.0f}, {"Second", raptor(), 1, 1.0f}});
  engine.RunSeconds(5.1);
  // With a count of 0 there is no enemy and no pause between enemies, so the wave is waiting as
  // soon as the countdown ends. The next search finds nobody and completes it without a kill.
  EXPECT_EQ(spawner->State(), WaveSpawner::SpawnState::WAITING);
  engine.RunSeconds(1.05);
  EXPECT_EQ(spawner->nextWave, 1);
  // nextWave is an index from 0, while NextWave() gives the number counted from 1.
  EXPECT_EQ(spawner->NextWave(), 2);
}

TEST_F(WaveSpawnerTest, NoSpawnPointsLogsAndCreatesNothing) {
  // The error is logged while the scene is built, so the log has to be cleared before build(), not
  // after.
  Debug::clear();
  build({{"First", raptor(), 2, 1.0f}}, 0);
  EXPECT_TRUE(Debug::contains("No spawn points referenced.", true));
  // Long enough for both enemies, due at about 5 and 6 seconds, to have appeared if there were
  // points.
  engine.RunSeconds(8);
  EXPECT_EQ(enemies(), 0);
}

// Released one a frame, not all at once: counted frame by frame from the first one.
TEST_F(WaveSpawnerTest, RateOfZeroReleasesOneEnemyPerFrame) {
  // The pause is one over the rate, which has no finite value at 0, so this rate needs a case of
  // its own.
  build({{"Swarm", raptor(), 3, 0.0f}});
  engine.RunSeconds(4.9);
  ASSERT_EQ(enemies(), 0);
  // Steps to the exact frame of the first release; the limit of 60 ends the loop if none comes.
  for (int frame = 0; frame < 60 && enemies() == 0; ++frame) engine.RunFrames(1);
  EXPECT_EQ(enemies(), 1);
  engine.RunFrames(1);
  EXPECT_EQ(enemies(), 2);
  engine.RunFrames(1);
  EXPECT_EQ(enemies(), 3);
  engine.RunFrames(5);
  EXPECT_EQ(enemies(), 3);
}

// The wave counter comes from the store: at the top of an int it stays there instead of wrapping
// round to a negative wave.
TEST_F(WaveSpawnerTest, TheWaveCounterSaturatesAtTheLargestInt) {
  // Stored before build() so the spawner starts from it. Adding one to this value would overflow a
  // signed int, which is undefined in C++.
  engine.prefs().SetInt("CURRENTWAVE", 2147483647);
  build({{"Only", raptor(), 1, 1.0f}});
  engine.RunSeconds(6.5);
  ASSERT_EQ(spawner->State(), WaveSpawner::SpawnState::WAITING);
  killAll();
  engine.RunSeconds(1.05);
  // Proves that the wave was completed; without it, an unchanged counter could just mean that
  // nothing was counted.
  ASSERT_EQ(manager->PanelName, "LevelCompletPanel");
  EXPECT_EQ(engine.prefs().GetInt("CURRENTWAVE"), 2147483647);
}
