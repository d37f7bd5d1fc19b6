// The hunting level manager: creation, the per-frame hunt, the completion routine and the buttons.
#include "hunt/GameMaster.h"

#include <cmath>
#include <functional>
#include <limits>

#include "economy/ScoreManager.h"
#include "economy/SoundSwitchPause.h"
#include "hunt/LevelGround.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "shared/Constant.h"
#include "shared/Keys.h"

const eng::OperationTable* GameMaster::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<GameMaster>({
      {"PausedHere", &GameMaster::PausedHere},
      {"Resume", &GameMaster::Resume},
      {"SettingClicked", &GameMaster::SettingClicked},
      {"SettingBackClicked", &GameMaster::SettingBackClicked},
      {"ClickHereToContinue", &GameMaster::ClickHereToContinue},
      {"Continue", &GameMaster::Continue},
      {"Restart", &GameMaster::Restart},
      {"MenuBack", &GameMaster::MenuBack},
      {"Next", &GameMaster::Next},
      {"Home", &GameMaster::Home},
      {"HealthAdd", &GameMaster::HealthAdd},
      {"GameOverResume", &GameMaster::GameOverResume},
      {"ShowBackBtn", &GameMaster::ShowBackBtn},
      {"ShowBackBtn_1", &GameMaster::ShowBackBtn_1},
      {"NextReward", &GameMaster::NextReward},
      {"OnGun", &GameMaster::OnGun},
  });
  return &table;
}

namespace {

constexpr float kLevelSeconds = 500.0f;
// The player counts as alive above this many hit points.
constexpr float kAliveHitPoints = 5.1f;
constexpr int kCoinsForAnAdvert = 2000;

void show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* o = object.get()) o->SetActive(shown);
}

bool isActive(const eng::Ref<eng::GameObject>& object) {
  eng::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

void setText(const eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* t = label.get())
    if (t->text != text) t->text = std::move(text);
}

// Every audio source loaded, active or not.
void muteAllAudio(bool muted) {
  for (eng::AudioSource* source : eng::Engine::current().FindObjectsOfType<eng::AudioSource>(true)) source->mute = muted;
}

void enableAllListeners() {
  for (eng::AudioListener* listener : eng::Engine::current().FindObjectsOfType<eng::AudioListener>(true))
    listener->setEnabled(true);
}

// Hit points as the health label shows them: rounded down, and kept inside an int for a player
// whose hit points have gone wild.
int wholeHitPoints(float hitPoints) {
  if (std::isnan(hitPoints)) return 0;
  double down = std::floor(static_cast<double>(hitPoints));
  if (down <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (down >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(down);
}

// "mm:ss" from the whole minutes and the whole seconds of the remaining time. Once the clock has
// run past zero (the level goes on when the last prey fell as it ran out) it stays at 00:00.
std::string clockText(float secondsLeft) {
  if (!(secondsLeft > 0.0f)) return "00:00";
  int minutes = static_cast<int>(std::floor(secondsLeft / 60.0f));
  int seconds = static_cast<int>(std::floor(std::fmod(secondsLeft, 60.0f)));
  return eng::pad2(minutes) + ":" + eng::pad2(seconds);
}

Constant* bridgeFor(const char* purpose) {
  Constant* bridge = Constant::get();
  if (!bridge) eng::Debug::LogError(std::string("GameMaster: no publisher bridge for ") + purpose);
  return bridge;
}

}  // namespace

// ---- creation --------------------------------------------------------------------------------

void GameMaster::Awake() {
  if (!PlayerHealth) eng::Debug::LogError("Assign fps player script to game manager");
  playLevelMusic();
  eng::Time::setTimeScale(1.0f);
  applySoundSwitchPause();
  eng::Debug::Log("开始游戏");
  reportPlacement(2);
}

void GameMaster::Start() {
  showad = false;
  modrenLevelDay = LockingManagementModren::LevelNumberMMD - 1;
  modernLevelNight = LockingManagementModrenNight::LevelNumberMMN - 1;
  ancientLevel = LockingManagementAncient::LevelNumberAncient - 1;
  PanelName = "GamePlayPanel";
  show(LoadingSplash, false);
  togle = true;
  reportMissingSceneParts();
  prepareLevelOfMode();
}

// Panels and labels the scene forgot are skipped every frame; they are named once here.
void GameMaster::reportMissingSceneParts() {
  const std::pair<const char*, bool> parts[] = {
      {"GamePlayPanel", bool(GamePlayPanel)}, {"PausePanel", bool(PausePanel)},
      {"GameOverPanel", bool(GameOverPanel)}, {"LevelCompletPanel", bool(LevelCompletPanel)},
      {"CrossPromo", bool(CrossPromo)},       {"LoadingSplash", bool(LoadingSplash)},
      {"enemyLeft", bool(enemyLeft)},         {"TimerTex", bool(TimerTex)},
      {"HealthText", bool(HealthText)},       {"StartPoint", bool(StartPoint)},
      {"BackBtn", bool(BackBtn)},             {"BackBtn_1", bool(BackBtn_1)},
  };
  for (const auto& [field, set] : parts)
    if (!set) eng::Debug::LogError(std::string("GameMaster: ") + field + " is not set");
}

void GameMaster::playLevelMusic() {
  auto* music = gameObject()->GetComponent<eng::AudioSource>();
  if (!music) {
    eng::Debug::LogError("GameMaster: no level music on '" + gameObject()->name() + "'");
    return;
  }
  if (eng::PlayerPrefs::GetString(keys::MusicOn) == keys::True) {
    music->Play();
  } else {
    music->Stop();
  }
}

void GameMaster::reportPlacement(int num) {
  if (Constant* bridge = bridgeFor("an advert placement")) bridge->changeState(num);
}

// Modes other than the three hunting modes keep the scene's own clock and prey groups.
void GameMaster::prepareLevelOfMode() {
  std::string mode = eng::PlayerPrefs::GetString(keys::mode);
  if (mode == keys::modeModernDay) {
    activateLevelGroup(modrenLevelDay, "modernLevel1");
  } else if (mode == keys::modeAncient) {
    activateLevelGroup(ancientLevel, "ancient");
  } else if (mode == keys::modeModernNight) {
    activateLevelGroup(modernLevelNight, "ancient");
  }
}

// The prey count is taken before the chosen group comes on, as the level always did; the next
// frame counts again anyway.
void GameMaster::activateLevelGroup(int level, const char* logLine) {
  for (int i = 0; i < static_cast<int>(enemyLevels.size()); ++i) {
    eng::GameObject* group = enemyLevels[i].get();
    if (i == level) {
      eng::Debug::Log(logLine);
      TimeLeft = kLevelSeconds;
      totalEnemy = countPrey();
      if (group) group->SetActive(true);
      if (LevelGround* ground = group ? group->GetComponent<LevelGround>() : nullptr) ground->apply();
    } else if (group) {
      group->SetActive(false);
    }
    if (!group) eng::Debug::LogError("GameMaster: prey group " + eng::toText(i) + " is not set");
  }
}

// ---- each frame ------------------------------------------------------------------------------

void GameMaster::Update() {
  totalEnemy = countPrey();
  readHitPoints();
  checkOutcome();
  scheduleBackButtons();
  applyPanels();
}

int GameMaster::countPrey() const { return static_cast<int>(engine().FindGameObjectsWithTag("Flesh").size()); }

// Without a player the scene is broken (reported at wake-up); `health` then keeps its value.
void GameMaster::readHitPoints() {
  eng::kit::FPSPlayer* player = PlayerHealth.get();
  if (!player) return;
  health = player->hitPoints;
  setText(HealthText, eng::toText(wholeHitPoints(health)));
}

// Time is the clock as the previous frame left it. With no prey left but the player dying or the
// clock run out, neither result opens: the hunt goes on until the player leaves.
void GameMaster::checkOutcome() {
  const float h = health;
  const float t = TimeLeft;
  const int e = totalEnemy;
  if ((h < kAliveHitPoints || t < 0.0f) && e > 0) {
    PanelName = "GameOverPanel";
  } else if (t > 0.0f && e <= 0 && h > kAliveHitPoints) {
    StartCoroutine(CompleteLevel());
  }
}

// The back buttons come 3 s (scaled) after a result panel, so the player sees the result first.
// One call pending per button is enough: a fresh one each frame would show them no sooner.
void GameMaster::scheduleBackButtons() {
  if (!isActive(LevelCompletPanel) && !isActive(GameOverPanel)) return;
  if (!isActive(BackBtn) && !IsInvoking("ShowBackBtn")) Invoke("ShowBackBtn", 3.0f);
  if (!isActive(BackBtn_1) && !IsInvoking("ShowBackBtn_1")) Invoke("ShowBackBtn_1", 3.0f);
  if (!showad) {
    reportPlacement(3);
    showad = true;
  }
}

void GameMaster::applyPanels() {
  if (PanelName == "GamePlayPanel") {
    show(GamePlayPanel, true);
    show(PausePanel, false);
    show(GameOverPanel, false);
    show(LevelCompletPanel, false);
    show(CrossPromo, false);
    runClock();
  } else if (PanelName == "PausePanel") {
    show(PausePanel, true);
    show(CrossPromo, true);
    show(GamePlayPanel, false);
    show(GameOverPanel, false);
    show(LevelCompletPanel, false);
  } else if (PanelName == "GameOverPanel") {
    show(GameOverPanel, true);
    show(CrossPromo, true);
    show(GamePlayPanel, false);
    show(PausePanel, false);
    show(LevelCompletPanel, false);
    muteOnce();
  } else if (PanelName == "LevelCompletPanel") {
    show(LevelCompletPanel, true);
    show(CrossPromo, true);
    show(GamePlayPanel, false);
    show(PausePanel, false);
    show(GameOverPanel, false);
    muteOnce();
    unlockNextLevels();
  } else if (PanelName == "Waiting") {
    show(GamePlayPanel, false);
    show(PausePanel, false);
    show(GameOverPanel, false);
    show(LevelCompletPanel, true);
  }
}

// Scaled time, so a pause stops the clock.
void GameMaster::runClock() {
  TimeLeft -= eng::Time::deltaTime();
  setText(TimerTex, clockText(TimeLeft));
  setText(enemyLeft, eng::toText(totalEnemy));
}

void GameMaster::muteOnce() {
  if (!togle) return;
  muteAllAudio(true);
  togle = false;
}

// Every mode's next level opens on any completion, each from its own last chosen level, as long
// as that level exists in this scene.
void GameMaster::unlockNextLevels() {
  const int levelCount = static_cast<int>(enemyLevels.size());
  const std::pair<keys::Key, int> modes[] = {
      {keys::MMLD, modrenLevelDay}, {keys::MMLN, modernLevelNight}, {keys::AL, ancientLevel}};
  for (const auto& [prefix, level] : modes)
    if (level >= 0 && level < levelCount) eng::PlayerPrefs::SetInt(keys::levelKey(prefix, level + 2), 1);
}

eng::Routine GameMaster::CompleteLevel() {
  co_await eng::WaitSeconds(2.0);
  PanelName = "LevelCompletPanel";
}

// ---- buttons ---------------------------------------------------------------------------------

void GameMaster::PausedHere() {
  muteAllAudio(true);
  eng::Time::setTimeScale(0.0f);
  PanelName = "PausePanel";
  eng::Debug::Log("insert 暂停");
  reportPlacement(4);
}

void GameMaster::Resume() {
  muteAllAudio(false);
  if (isActive(PausePanel)) PanelName = "GamePlayPanel";
  eng::Time::setTimeScale(1.0f);
  togle = true;
}

void GameMaster::SettingClicked() {
  eng::Time::setTimeScale(0.0f);
  muteAllAudio(true);
}

void GameMaster::SettingBackClicked() {
  eng::Time::setTimeScale(1.0f);
  muteAllAudio(false);
}

void GameMaster::ClickHereToContinue() { eng::Time::setTimeScale(1.0f); }

void GameMaster::Continue() { eng::Time::setTimeScale(1.0f); }

void GameMaster::Restart() {
  enableAllListeners();
  eng::Time::setTimeScale(1.0f);
  show(LoadingSplash, true);
  eng::SceneManagement::LoadScene(eng::SceneManagement::activeSceneIndex());
}

void GameMaster::MenuBack() {
  enableAllListeners();
  show(LoadingSplash, true);
  eng::Time::setTimeScale(1.0f);
  eng::SceneManagement::LoadScene("MainMenu");
  eng::Debug::Log("banner 返回菜单");
}

void GameMaster::Next() {
  show(LoadingSplash, true);
  eng::Time::setTimeScale(1.0f);
  eng::PlayerPrefs::SetInt(keys::BackMainMenu, 1);
  eng::SceneManagement::LoadScene("MainMenu");
  eng::Debug::Log("banner 返回菜单");
}

void GameMaster::Home() { eng::SceneManagement::LoadScene("MainMenu"); }

void GameMaster::HealthAdd() {
  Constant* bridge = bridgeFor("the health refill");
  if (!bridge || !bridge->getReward()) return;
  // The video may end after this scene is gone: the player is held weakly.
  bridge->openVideo([player = PlayerHealth] {
    if (eng::kit::FPSPlayer* p = player.get()) {
      p->hitPoints = 100.0f;
    } else {
      eng::Debug::LogError("GameMaster: the player is gone, hit points not refilled");
    }
  });
}

// The clock is not refilled: after a time-out the next frame's check brings the result back.
void GameMaster::GameOverResume() {
  eng::kit::FPSPlayer* player = PlayerHealth.get();
  if (player) player->hitPoints = 100.0f;
  muteAllAudio(true);
  eng::Time::setTimeScale(1.0f);
  if (player && StartPoint) {
    player->transform().setPosition(StartPoint->transform().position());
  } else {
    eng::Debug::LogError("GameMaster: no player or StartPoint to continue from");
  }
  if (isActive(GameOverPanel)) PanelName = "GamePlayPanel";
}

void GameMaster::ShowBackBtn() { show(BackBtn, true); }

void GameMaster::ShowBackBtn_1() { show(BackBtn_1, true); }

namespace {

ScoreManager* walletFor(const char* purpose) {
  ScoreManager* wallet = ScoreManager::Instance();
  if (!wallet)
    eng::Debug::LogError(std::string("GameMaster: no coin wallet in the scene, ") + purpose + " not paid");
  return wallet;
}

}  // namespace

void GameMaster::NextReward() {
  Constant* bridge = bridgeFor("the next-with-reward video");
  if (!bridge) return;
  bridge->openVideo([splash = LoadingSplash] {
    show(splash, true);
    eng::Time::setTimeScale(1.0f);
    eng::PlayerPrefs::SetInt(keys::BackMainMenu, 1);
    eng::SceneManagement::LoadScene("MainMenu");
    eng::Debug::Log("banner 返回菜单");
    if (ScoreManager* wallet = walletFor("2000 coins")) wallet->AddScore(kCoinsForAnAdvert);
  });
}

// The coins go into the balance and straight on to "HightScore": the weapon room opens before
// the wallet of this scene would store them in a frame of its own.
void GameMaster::OnGun() {
  Constant* bridge = bridgeFor("the new-gun video");
  if (!bridge) return;
  bridge->openVideo([splash = LoadingSplash] {
    eng::Time::setTimeScale(1.0f);
    eng::PlayerPrefs::SetInt(keys::GetANewGun, 1);
    show(splash, true);
    eng::Time::setTimeScale(1.0f);
    eng::PlayerPrefs::SetInt(keys::BackMainMenu, 1);
    eng::SceneManagement::LoadScene("Inventory");
    if (ScoreManager* wallet = walletFor("2000 coins")) {
      wallet->changeBalance(kCoinsForAnAdvert);
      wallet->UpdateScore();
    }
    eng::Debug::Log("banner 返回菜单");
  });
}
