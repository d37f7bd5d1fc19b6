// The hunting game's side of the monkey soak.
#include "content/play/HuntMonkeyRules.h"

#include <array>

#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/ui/Button.h"
#include "shared/Keys.h"

namespace play {
namespace {

// The operations a button can reach that move coins: the wallet's own, the advert rewards of the
// menu, the weapon room and the result panels, and a weapon purchase. With the desktop host a
// video pays inside the press, so the press is the cause.
constexpr std::array<std::string_view, 10> kCoinOperations{
    "AddScore", "MinusScore", "clickGetCoin", "getCoin", "AddCoins",
    "BuyObject", "NextReward", "OnGun", "ClickRewardCoins", "ClickRewardDoubleCoins"};

// Every key the game reads, and the screen's own back key.
constexpr std::array<std::string_view, 13> kKeys{"space", "left alt", "left shift", "f", "r", "q", "g",
                                                "e",     "c",        "w",          "a", "d", "escape"};

}  // namespace

std::vector<std::string_view> HuntMonkeyRules::keys() const { return {kKeys.begin(), kKeys.end()}; }

// Half of the adverts are watched to the end; one in ten times the host offers none.
void HuntMonkeyRules::beforeAction(std::mt19937& random) {
  std::uniform_int_distribution<int> percent(0, 99);
  session_.host().watch = percent(random) < 50;
  session_.host().rewards = percent(random) < 90;
}

// The wallet's balance where a wallet runs, else the stored one.
std::optional<int> HuntMonkeyRules::balance() const {
  eng::Engine& engine = session_.engine();
  if (ScoreManager* wallet = engine.FindObjectOfType<ScoreManager>()) return wallet->score;
  if (!engine.prefs().HasKey(keys::HightScore)) return std::nullopt;
  return engine.prefs().GetInt(keys::HightScore);
}

bool HuntMonkeyRules::movesCoins(const eng::Button& button) const { return play::boundToAny(button, kCoinOperations); }

FramePay HuntMonkeyRules::framePay(std::span<const eng::LogLine> newLines, MonkeyTally& tally) {
  FramePay pay;
  for (const eng::LogLine& line : newLines) {
    if (line.text == "host: the video was watched") {
      pay.anyAmount = true;
      ++tally.counts["videos watched"];
    } else if (line.text == "host: the video was abandoned") {
      ++tally.counts["videos abandoned"];
    }
  }
  pay.exact = killBounties(tally);
  return pay;
}

// A creature's death is paid once, in the frame it is reported; an entry whose object has gone is
// dropped so a new creature made at the same address counts afresh.
int HuntMonkeyRules::killBounties(MonkeyTally& tally) {
  eng::Engine& engine = session_.engine();
  std::map<const void*, bool> seenNow;
  int bounties = 0;
  auto note = [&](const void* who, bool dead, int coins) {
    auto before = deadSeen_.find(who);
    if (dead && (before == deadSeen_.end() || !before->second)) {
      bounties += coins;
      ++tally.counts["kills"];
    }
    seenNow[who] = dead;
  };
  for (DinoAi* dino : engine.FindObjectsOfType<DinoAi>(true)) note(dino, !dino->togle, 40);
  for (DeerAi* deer : engine.FindObjectsOfType<DeerAi>(true)) note(deer, !deer->togle, 50);
  // A kit damage receiver on a dinosaur or a deer only measures its health bar and pays nothing.
  for (eng::kit::DamageReceiver* enemy : engine.FindObjectsOfType<eng::kit::DamageReceiver>(true)) {
    eng::GameObject* body = enemy->gameObject();
    if (body->GetComponent<DinoAi>() || body->GetComponent<DeerAi>()) continue;
    note(enemy, enemy->dead(), eng::kit::DamageReceiver::kKillBounty);
  }
  deadSeen_ = std::move(seenNow);
  return bounties;
}

bool HuntMonkeyRules::playGoingOn() const {
  const eng::Engine& engine = session_.engine();
  const bool hunting = engine.FindObjectOfType<GameMaster>() || engine.FindObjectOfType<GameMaster1>();
  return hunting && !session_.resultShowing();
}

}  // namespace play
