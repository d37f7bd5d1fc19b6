// The coins of a won hunt, shown in the result box.
#include "content/hunting/ResultBoxTally.h"

#include <algorithm>
#include <limits>

#include "economy/MagicBox.h"
#include "economy/ScoreManager.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Start records the wallet's balance, and the first Update that finds the complete panel active in
// the hierarchy shows the difference since then, once.
void ResultBoxTally::Start() {
  if (ScoreManager* coins = wallet.get()) {
    startBalance_ = coins->score;
  } else {
    eng::Debug::LogError("ResultBoxTally: no coin wallet; the result box shows no coins");
  }
  if (!box || !completePanel) eng::Debug::LogError("ResultBoxTally: the result box or its panel is not set");
}

void ResultBoxTally::Update() {
  if (shown_ || !completePanel || !completePanel->activeInHierarchy()) return;
  // Set before the tally, so a missing box or wallet is not tried again every frame.
  shown_ = true;
  showTally();
}

void ResultBoxTally::showTally() {
  MagicBox* result = box.get();
  ScoreManager* coins = wallet.get();
  if (!result || !coins) return;
  result->call("AnimateBox");
  // Widened before subtracting, so the difference cannot overflow: 150 at the start and 400 now
  // gives 250.
  const long long earned = static_cast<long long>(coins->score) - startBalance_;
  result->DisplayScore(static_cast<int>(
      std::clamp<long long>(earned, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}
