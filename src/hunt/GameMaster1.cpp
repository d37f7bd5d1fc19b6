// The mountain level manager.
#include "hunt/GameMaster1.h"

#include <cmath>

#include "economy/ScoreManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "progression/LockingManagementMountain.h"
#include "shared/Keys.h"

using namespace eng;

namespace {
// PanelName is the state that drives the level: Update shows the panel it names and does that
// screen's work, then looks for an ending while play is on. The buttons and the two delayed
// routines change screens by writing a new name, which a later Update acts on. endStarted_ lets
// one ending begin per level, and togle lets a result screen mute the sources once rather than
// every frame.
constexpr float kResultTimeScale = 0.2f;

void muteAllSources(bool mute) {
  for (AudioSource* s : Engine::current().FindObjectsOfType<AudioSource>()) s->mute = mute;
}
void enableAllListeners() {
  for (AudioListener* l : Engine::current().FindObjectsOfType<AudioListener>(true)) l->setEnabled(true);
}
}  // namespace

const OperationTable* GameMaster1::operations() const {
  static const OperationTable table = OperationTable::of<GameMaster1>({
      {"PausedHere", &GameMaster1::PausedHere},
      {"SettingClicked", &GameMaster1::SettingClicked},
      {"SettingBackClicked", &GameMaster1::SettingBackClicked},
      {"Resume", &GameMaster1::Resume},
      {"Restart", &GameMaster1::Restart},
      {"MenuBack", &GameMaster1::MenuBack},
      {"Next", &GameMaster1::Next},
      {"RateUS", &GameMaster1::RateUS},
      {"Continue", &GameMaster1::Continue},
  });
  return &table;
}

void GameMaster1::Awake() {
  if (auto* music = gameObject()->GetComponent<AudioSource>()) {
    if (PlayerPrefs::GetString(keys::MusicOn) == "True") music->Play();
    else music->Stop();
  }
  damage = 100.0f;
  TimeLeft = 1000.0f;
  // The result and pause screens slow the global time scale, so a level entered from one of them
  // has to put it back.
  Time::setTimeScale(1.0f);
}

void GameMaster1::Start() {
  // Copied once per scene, so the number Next raises takes effect when the reloaded scene starts.
  level = LockingManagementMountain::LevelNumberM;
  PanelName = "GamePlayPanel";
  if (LoadingSplash) LoadingSplash->SetActive(false);
  togle = true;
  // A player already set is kept; the tag search only fills a gap.
  if (!player) {
    GameObject* p = engine().FindWithTag("Player");
    player = p ? p->GetComponentInChildren<kit::FPSPlayer>() : nullptr;
    if (!player) Debug::LogError("GameMaster1: no player tagged \"Player\"; the level cannot be lost");
  }
}

void GameMaster1::Update() {
  if (PanelName == "GamePlayPanel") showPlaying();
  else if (PanelName == "PausePanel") showPaused();
  else if (PanelName == "GameOverPanel") showGameOver();
  else if (PanelName == "LevelCompletPanel") showLevelComplete();
  checkLevelEnd();
}

void GameMaster1::showOnly(const Ref<GameObject>& panel) {
  // An unset panel matches none of the set ones, so passing one hides them all.
  for (auto* p : {&GamePlayPanel, &PausePanel, &GameOverPanel, &LevelCompletPanel})
    if (*p) (*p)->SetActive(p->get() == panel.get());
}

void GameMaster1::showPlaying() {
  showOnly(GamePlayPanel);
  // The clock moves only on this screen and follows the time scale. The settings button leaves
  // PanelName alone but sets the scale to 0, which holds the countdown still.
  TimeLeft -= Time::deltaTime();
  // The countdown has no end of its own: it runs below zero without effect.
  int minutes = static_cast<int>(std::floor(TimeLeft / 60.0f));
  // The starting 1000 s reads 16:40, 16 whole minutes and a remainder of 40.
  int seconds = static_cast<int>(std::floor(std::fmod(TimeLeft, 60.0f)));
  if (TimerTex) TimerTex->text = pad2(minutes) + ":" + pad2(seconds);
  if (damageText) damageText->text = toText(damage);
}

void GameMaster1::showPaused() {
  showOnly(PausePanel);
  ScoreManager* wallet = ScoreManager::Instance();
  if (scoreText && wallet) scoreText->text = toText(wallet->score);
}

void GameMaster1::showGameOver() {
  showOnly(GameOverPanel);
  // Applied on every frame of the result screen, so a scale set elsewhere lasts only until the
  // next Update.
  Time::setTimeScale(kResultTimeScale);
  muteOnce();
  isOver = true;
}

void GameMaster1::showLevelComplete() {
  showOnly(LevelCompletPanel);
  Time::setTimeScale(kResultTimeScale);
  muteOnce();
  // Finishing level 3 writes 1 to the key of level 4. Past kLastUnlockingLevel nothing is written,
  // and repeating the write each frame stores the same value.
  if (level >= 0 && level <= kLastUnlockingLevel) PlayerPrefs::SetInt(keys::levelKey(keys::ML, level + 1), 1);
  isOver = true;
}

void GameMaster1::muteOnce() {
  if (!togle) return;
  muteAllSources(true);
  togle = false;
}

// The first of the two endings to start is the one that counts.
void GameMaster1::checkLevelEnd() {
  // The flag covers the two-second wait, when the name is still the playing one and each frame
  // would otherwise start another routine. A paused level cannot begin an ending.
  if (endStarted_ || PanelName != "GamePlayPanel") return;
  // Prey is checked before hit points, so if the last one is gone on the frame the player drops
  // too low, the level counts as won.
  if (engine().FindWithTag("Flesh") == nullptr) {
    endStarted_ = true;
    StartCoroutine(WaitFroWhile());
  } else if (player && player->hitPoints < kLosingHitPoints) {
    endStarted_ = true;
    StartCoroutine(WaitFroWhileOver());
  }
}

Routine GameMaster1::WaitFroWhile() {
  co_await WaitSeconds(2);
  PanelName = "LevelCompletPanel";
}

Routine GameMaster1::WaitFroWhileOver() {
  co_await WaitSeconds(2);
  PanelName = "GameOverPanel";
}

void GameMaster1::PausedHere() {
  muteAllSources(true);
  // Slow motion behind the pause panel, not frozen.
  Time::setTimeScale(kResultTimeScale);
  PanelName = "PausePanel";
}

void GameMaster1::SettingClicked() {
  Time::setTimeScale(0.0f);
  muteAllSources(true);
}

void GameMaster1::SettingBackClicked() {
  Time::setTimeScale(1.0f);
  muteAllSources(false);
}

void GameMaster1::Resume() {
  muteAllSources(false);
  // Play returns only from a visible pause panel; on any other screen the name stays as it is.
  if (PausePanel && PausePanel->activeInHierarchy()) PanelName = "GamePlayPanel";
  Time::setTimeScale(1.0f);
  // Sound is back on, so the next result screen must be able to mute it again.
  togle = true;
}

void GameMaster1::Restart() {
  enableAllListeners();
  Time::setTimeScale(1.0f);
  SceneManagement::LoadSceneAsync(SceneManagement::activeSceneIndex());
}

void GameMaster1::MenuBack() {
  enableAllListeners();
  Time::setTimeScale(1.0f);
  SceneManagement::LoadSceneAsync("MainMenu");
  Debug::Log("MenuBack: banner advert requested");
}

void GameMaster1::Next() {
  // The static number outlives the scene: the same scene is loaded again and its Start reads the
  // raised value.
  LockingManagementMountain::LevelNumberM += 1;
  SceneManagement::LoadSceneAsync(SceneManagement::activeSceneIndex());
  Time::setTimeScale(1.0f);
}

void GameMaster1::RateUS() { Application::OpenURL(rateUsLink); }

void GameMaster1::Continue() { Time::setTimeScale(1.0f); }
