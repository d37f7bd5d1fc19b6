// The coin wallet: loads the balance at creation and writes it back every frame.
#include "economy/ScoreManager.h"

#include <algorithm>
#include <limits>

#include "economy/SoundSwitchPause.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Keys.h"

const eng::OperationTable* ScoreManager::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<ScoreManager>({
      {"AddScore", &ScoreManager::AddScore},
      {"MinusScore", &ScoreManager::MinusScore},
      {"UpdateScore", &ScoreManager::UpdateScore},
      {"yes", &ScoreManager::yes},
      {"no", &ScoreManager::no},
      {"clickGetCoin", &ScoreManager::clickGetCoin},
      {"getCoin", &ScoreManager::getCoin},
  });
  return &table;
}

// Wake-up rather than start: the prey and the buttons of the scene may pay coins in their own
// first steps, and they must find the stored balance already loaded.
void ScoreManager::Awake() {
  score = eng::PlayerPrefs::GetInt(keys::HightScore, 0);
  applySoundSwitchPause();
}

void ScoreManager::Update() { UpdateScore(); }

int ScoreManager::saturatedAdd(int balance, long long amount) {
  // Every amount of the game is an int, so the sum fits a long long.
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ScoreManager::AddScore(int newScoreValue) {
  changeBalance(newScoreValue);
  UpdateScore();
}

void ScoreManager::MinusScore(int newvalue) {
  changeBalance(-static_cast<long long>(newvalue));
  UpdateScore();
}

// Runs every frame, so it must stay cheap when nothing changed: the label is only rewritten when
// its text differs, and the store touches no disk for an unchanged value.
void ScoreManager::UpdateScore() {
  if (eng::Text* label = scoreText.get()) {
    std::string shown = eng::toText(score);
    if (label->text != shown) label->text = std::move(shown);
  }
  eng::PlayerPrefs::SetInt(keys::HightScore, score);
  eng::PlayerPrefs::Save();
}

namespace {
// A toggle face the scene forgot is reported, and the toggle still flips.
void showFace(const eng::Ref<eng::GameObject>& face, bool shown, const char* fieldName) {
  if (eng::GameObject* object = face.get()) {
    object->SetActive(shown);
  } else {
    eng::Debug::LogError(std::string("ScoreManager: ") + fieldName + " is not set");
  }
}
}  // namespace

void ScoreManager::yes() {
  showFace(no_btn, true, "no_btn");
  showFace(yes_btn, false, "yes_btn");
  watchVideo = false;
}

void ScoreManager::no() {
  showFace(yes_btn, true, "yes_btn");
  showFace(no_btn, false, "no_btn");
  watchVideo = true;
}

void ScoreManager::clickGetCoin() {
  if (watchVideo) return;
  changeBalance(2000);
  UpdateScore();
  eng::Debug::Log("clickGetCoin");
}

void ScoreManager::getCoin() {
  changeBalance(4000);
  UpdateScore();
}
