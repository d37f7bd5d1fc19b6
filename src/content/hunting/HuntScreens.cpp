// The hunting screens' behaviour.
#include "content/hunting/HuntScreens.h"

#include <string>

#include "content/hunting/LossReason.h"
#include "content/hunting/ScreenBuild.h"
#include "content/hunting/SettingsFreeze.h"
#include "content/hunting/ViewRules.h"
#include "economy/ScoreManager.h"
#include "platform/engine.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

// Returns the canvas's one ViewRules, adding it on first use, so all coin lines share a single
// component.
ViewRules* viewRules(eng::GameObject* canvas) {
  if (auto* rules = canvas->GetComponent<ViewRules>()) return rules;
  return canvas->AddComponent<ViewRules>();
}

// Passes a missing object on as null, so callers can chain a lookup and test just the result.
eng::Text* textOf(eng::GameObject* o) { return o ? o->GetComponent<eng::Text>() : nullptr; }

// A result card's coin line: a copy of the HUD's balance, or, where the HUD shows none, the wallet's.
void coinLine(eng::GameObject* canvas, const std::string& card, eng::Text* balance) {
  eng::Text* value = textOf(screenWidget(canvas, card + "/CoinSummary/Value"));
  if (!value) return;
  if (balance) {
    // Fills the line at once, then leaves a rule to copy the balance into it.
    value->text = balance->text;
    viewRules(canvas)->copyText(value, balance);
    return;
  }
  // The wallet is looked up each time the text is asked for, not captured, so none has to exist
  // yet; without one the line reads 0.
  viewRules(canvas)->showText(value, [] {
    ScoreManager* wallet = ScoreManager::Instance();
    return std::to_string(wallet ? wallet->score : 0);
  });
}

}  // namespace

void wireHuntScreen(eng::GameObject* canvas) {
  if (!canvas) return;
  // Null in a scene whose HUD has no coin counter, which makes the coin lines below use the
  // wallet.
  eng::Text* balance = textOf(canvas->FindChild("GamePlayPanel/Coins/CoinsText"));
  coinLine(canvas, "PausePanel/Card", balance);
  coinLine(canvas, "GameOverPanel/Card/ResultLine", balance);
  // A won hunt shows its own total in the result box; a scene without the box shows the balance.
  if (!canvas->FindChild("LevelCompletPanel/ResultBox")) coinLine(canvas, "LevelCompletPanel", balance);
  for (const char* name : {"HealthCaption", "HealthText", "TimeCaption", "Timer", "PreyCaption", "EnemyLeft"})
    if (eng::Text* t = textOf(screenWidget(canvas, std::string("GamePlayPanel/") + name))) t->outline = true;
  auto* loss = canvas->AddComponent<LossReason>();
  loss->reason = textOf(screenWidget(canvas, "GameOverPanel/Card/ResultLine/Reason"));
  // Collects just the offers that exist, so reviveOffers may hold two, one or none.
  for (const char* offer : {"Revive", "Heal"})
    if (eng::GameObject* o = canvas->FindChild(std::string("GameOverPanel/Card/") + offer)) loss->reviveOffers.emplace_back(o);
}

// Passes no balance, so both cards read the wallet directly. Here the coin summary sits right
// under the panel, with no Card level in the path.
void wireMountainScreen(eng::GameObject* canvas) {
  if (!canvas) return;
  for (const char* card : {"GameOverPanel", "LevelCompletPanel"}) coinLine(canvas, card, nullptr);
  auto* freeze = canvas->AddComponent<SettingsFreeze>();
  freeze->settings = screenWidget(canvas, "GamePlayPanel/Settings");
  freeze->back = screenWidget(canvas, "GamePlayPanel/SettingsBack");
  freeze->pausePanel = screenWidget(canvas, "PausePanel");
}

}  // namespace content
