// The wave spawner.
#include "hunt/WaveSpawner.h"

#include "hunt/GameMaster.h"
#include "platform/engine.h"
#include "shared/Keys.h"
#include "economy/ScoreManager.h"

using namespace eng;

// Runs a cycle from Update: count down, release a wave through a coroutine, wait until no enemy is
// found, count down again. Update and the coroutine share the state field: SpawnWave sets SPAWNING
// and at its end WAITING, and WaveCompleted returns it to COUNTING.
void WaveSpawner::Awake() {
  if (spawnPoints.empty()) Debug::LogError("No spawn points referenced.");
  waveCountdown = timeBetweenWaves;
}

void WaveSpawner::Update() {
  if (state == SpawnState::WAITING) {
    if (EnemyIsAlive()) return;
    WaveCompleted();
  }
  if (waveCountdown > 0) {
    waveCountdown -= Time::deltaTime();
    return;
  }
  if (state == SpawnState::SPAWNING) return;
  if (nextWave < 0 || nextWave >= static_cast<int>(waves.size())) {
    if (!reportedNoWaves_) Debug::LogError("WaveSpawner: no wave at index " + std::to_string(nextWave) + "; nothing is released");
    reportedNoWaves_ = true;
    return;
  }
  StartCoroutine(SpawnWave(waves[nextWave]));
}

// The scene is searched for enemies at most once a second.
bool WaveSpawner::EnemyIsAlive() {
  searchCountdown -= Time::deltaTime();
  // Between searches the answer is a plain true, so a cleared wave may be noticed up to a second
  // late.
  if (searchCountdown > 0) return true;
  searchCountdown = 1.0f;
  return engine().FindWithTag("Enemy") != nullptr;
}

void WaveSpawner::WaveCompleted() {
  Debug::Log("Wave Completed!");
  if (GameMaster* manager = engine().FindObjectOfType<GameMaster>()) manager->PanelName = "LevelCompletPanel";
  else Debug::LogError("WaveSpawner: no GameMaster in the scene to report the cleared wave to");
  state = SpawnState::COUNTING;
  waveCountdown = timeBetweenWaves;
  // With three waves, index 1 tests 2 > 2 and moves on to 2, while index 2 tests 3 > 2 and returns
  // to 0.
  if (nextWave + 1 > static_cast<int>(waves.size()) - 1) {
    nextWave = 0;
    Debug::Log("ALL WAVES COMPLETE! Looping...");
  } else {
    nextWave = nextWave + 1;
  }
  PlayerPrefs::SetInt(keys::CURRENTWAVE, ScoreManager::saturatedAdd(PlayerPrefs::GetInt(keys::CURRENTWAVE, keys::CURRENTWAVEDefault), 1));
}

// The wave is taken by value, so the coroutine keeps its own copy across its pauses.
Routine WaveSpawner::SpawnWave(Wave wave) {
  Debug::Log("Spawning Wave: " + wave.name);
  state = SpawnState::SPAWNING;
  if (!(wave.rate > 0))
    Debug::LogError("WaveSpawner: wave \"" + wave.name + "\" has no positive rate; its enemies come one per frame");
  for (int i = 0; i < wave.count; ++i) {
    SpawnEnemy(wave.enemy);
    // A rate of 2 waits 0.5 seconds, after the last enemy too, so WAITING begins one interval
    // after that enemy.
    if (wave.rate > 0) co_await WaitSeconds(1.0 / wave.rate);
    else co_await NextFrame();
  }
  state = SpawnState::WAITING;
}

void WaveSpawner::SpawnEnemy(const EnemyTemplate& enemy) {
  Debug::Log("Spawning Enemy: " + enemy.name);
  std::vector<GameObject*> points;
  // Empty entries are left out first, so the random pick falls only on points that exist.
  for (auto& p : spawnPoints)
    if (p) points.push_back(p.get());
  if (points.empty() || !enemy.make) return;
  GameObject* at = points[Random::Range(0, static_cast<int>(points.size()))];
  engine().Instantiate(enemy.make, at->transform().position(), at->transform().rotation());
}
