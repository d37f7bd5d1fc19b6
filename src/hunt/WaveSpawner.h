// Releases enemies in waves at fixed spawn points; a cleared wave completes the level, counts
// "CURRENTWAVE" and, after a pause, the next wave comes (back to the first after the last).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/routine.h"

class WaveSpawner : public eng::Component {
  ENG_COMPONENT(WaveSpawner)
 public:
  enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2 };

  // An enemy template with the name the log lines give it.
  struct EnemyTemplate {
    std::string name;
    eng::Prefab make;
  };

  struct Wave {
    std::string name;
    EnemyTemplate enemy;
    int count = 0;
    float rate = 1.0f;  // enemies per second
  };

  std::vector<Wave> waves;
  int nextWave = 0;
  std::vector<eng::Ref<eng::GameObject>> spawnPoints;
  float timeBetweenWaves = 5.0f;
  float waveCountdown = 0.0f;
  float searchCountdown = 1.0f;
  SpawnState state = SpawnState::COUNTING;

  int NextWave() const { return nextWave + 1; }
  float WaveCountdown() const { return waveCountdown; }
  SpawnState State() const { return state; }

  void Awake() override;
  void Update() override;

 private:
  bool EnemyIsAlive();
  void WaveCompleted();
  eng::Routine SpawnWave(Wave wave);
  void SpawnEnemy(const EnemyTemplate& enemy);
  bool reportedNoWaves_ = false;
};
