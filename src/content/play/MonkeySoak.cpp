// The monkey soak: random taps on whatever the game shows, and the checks that coins, the saved
// file and the way out of every scene survive them.
#include "content/play/MonkeySoak.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/log.h"
#include "platform/ui/Button.h"
#include "shared/Keys.h"

namespace play {
namespace {

constexpr double kStrandedLimit = 60.0;  // seconds of game time with nothing to tap
constexpr int kMaxFramesPerStep = 20;
constexpr std::size_t kLogKept = 4096;  // lines of log scanned before it is cleared
constexpr std::size_t kErrorsKept = 20;  // distinct error lines named in the summary

// The operations a button can reach that move coins: the wallet's own, the advert rewards of the
// menu, the weapon room and the result panels, and a weapon purchase. With the desktop host a
// video pays inside the press, so the press is the cause.
constexpr std::array<std::string_view, 10> kCoinOperations{
    "AddScore", "MinusScore", "clickGetCoin", "getCoin", "AddCoins",
    "BuyObject", "NextReward", "OnGun", "ClickRewardCoins", "ClickRewardDoubleCoins"};

// Every key the game reads, and the screen's own back key.
constexpr std::array<std::string_view, 13> kKeys{"space", "left alt", "left shift", "f", "r", "q", "g", "e",
                                                "c", "w", "a", "d", "escape"};

bool movesCoins(const eng::Button& button) {
  for (const eng::WidgetBinding& binding : button.onClick)
    for (std::string_view op : kCoinOperations)
      if (binding.operation == op) return true;
  return false;
}

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

MonkeySoak::MonkeySoak(PlaySession& session, std::uint32_t seed, std::FILE* out)
    : session_(session), seed_(seed), out_(out), random_(seed) {}

bool MonkeySoak::run(double seconds) {
  lastBalance_ = balance();
  lastScene_ = session_.engine().scenes().activeSceneName();
  tally_.scenes.insert(lastScene_);
  logRead_ = eng::Debug::lines().size();
  while (gameTime_ < seconds && !failure_) step(seconds);
  if (failure_) return false;
  std::string scenes;
  for (const std::string& scene : tally_.scenes) scenes += (scenes.empty() ? "" : " ") + scene;
  std::fprintf(out_,
               "monkey: passed, seed %u, %.0f s of game time, %ld frames, %ld presses, %ld keys, %ld pointer moves, "
               "%ld videos watched, %ld abandoned, %ld kills, %ld restarts, %ld error lines, scenes: %s\n",
               seed_, gameTime_, tally_.frames, tally_.presses, tally_.keys, tally_.pointerMoves, tally_.videosWatched,
               tally_.videosAbandoned, tally_.kills, tally_.restarts, tally_.errorLines, scenes.c_str());
  for (const std::string& error : tally_.errors) std::fprintf(out_, "monkey: logged error: %s\n", error.c_str());
  return true;
}

// One monkey action, then a random handful of frames for the game to answer it.
void MonkeySoak::step(double endTime) {
  std::uniform_int_distribution<int> percent(0, 99);
  session_.host().watch = percent(random_) < 50;
  session_.host().rewards = percent(random_) < 90;
  Causes causes;
  act(causes);
  const int frames = std::uniform_int_distribution<int>(1, kMaxFramesPerStep)(random_);
  const double frameTime = session_.engine().options().frameTime;
  for (int i = 0; i < frames && gameTime_ < endTime && !failure_; ++i) {
    frame(causes);
    gameTime_ += frameTime;
  }
  session_.engine().input().setAxis("Mouse X", 0.0f);
  session_.engine().input().setAxis("Mouse Y", 0.0f);
}

void MonkeySoak::act(Causes& causes) {
  const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
  if (roll < 55) pressRandomButton(causes);
  else if (roll < 75) tapRandomKey();
  else if (roll < 95) movePointer();
  // else: the monkey looks on for a moment
}

void MonkeySoak::pressRandomButton(Causes& causes) {
  std::vector<eng::Button*> shown;
  for (eng::Button* button : session_.engine().FindObjectsOfType<eng::Button>())
    if (button->pressable()) shown.push_back(button);
  if (shown.empty()) return;
  eng::Button* button = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
  if (movesCoins(*button)) causes.coinButton = true;
  if (button->press()) ++tally_.presses;
}

void MonkeySoak::tapRandomKey() {
  const std::size_t which = std::uniform_int_distribution<std::size_t>(0, kKeys.size())(random_);
  if (which == kKeys.size()) session_.engine().input().tapMouse(0);  // a shot or a tap
  else session_.engine().input().tapKey(kKeys[which]);
  ++tally_.keys;
}

void MonkeySoak::movePointer() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> swing(-3.0f, 3.0f);
  eng::InputState& input = session_.engine().input();
  input.setMousePosition(eng::Vec2(unit(random_) * 1280.0f, unit(random_) * 720.0f));
  input.setAxis("Mouse X", swing(random_));
  input.setAxis("Mouse Y", swing(random_));
  ++tally_.pointerMoves;
}

void MonkeySoak::frame(Causes& causes) {
  session_.frame();
  ++tally_.frames;
  scanLog(causes);
  countKills(causes);
  checkStoreFile();
  if (!failure_) checkCoins(causes);
  // A kill or a watched video pays in the frame it is seen, never later.
  causes.bounties = 0;
  causes.videoPaid = false;
  if (!failure_) checkSoftLock();
  if (!failure_ && session_.quitRequested()) restartAfterQuit();
}

// The quit dialog's yes ends the run; a player would start the game again on the same store.
void MonkeySoak::restartAfterQuit() {
  session_.restart();
  ++tally_.restarts;
  deadSeen_.clear();
  const std::optional<int> now = balance();
  if (session_.engine().prefs().fileBacked() && now.value_or(0) != lastBalance_.value_or(0)) {
    fail("the coins changed across a restart from " + std::to_string(lastBalance_.value_or(0)) + " to " +
         std::to_string(now.value_or(0)));
    return;
  }
  lastBalance_ = now;
  lastScene_ = session_.engine().scenes().activeSceneName();
  strandedSince_ = gameTime_;
}

void MonkeySoak::scanLog(Causes& causes) {
  const std::vector<eng::LogLine>& lines = eng::Debug::lines();
  // A log cleared by someone else starts again from its first line.
  for (std::size_t i = logRead_ <= lines.size() ? logRead_ : 0; i < lines.size(); ++i) {
    if (lines[i].text == "host: the video was watched") {
      causes.videoPaid = true;
      ++tally_.videosWatched;
    } else if (lines[i].text == "host: the video was abandoned") {
      ++tally_.videosAbandoned;
    } else if (lines[i].level == eng::LogLevel::Error) {
      ++tally_.errorLines;
      if (tally_.errors.size() < kErrorsKept) tally_.errors.insert(lines[i].text);
    }
  }
  logRead_ = lines.size();
  if (logRead_ > kLogKept) {
    eng::Debug::clear();
    logRead_ = 0;
  }
}

// A creature's death is paid once, in the frame it is reported; an entry whose object has gone is
// dropped so a new creature made at the same address counts afresh.
void MonkeySoak::countKills(Causes& causes) {
  eng::Engine& engine = session_.engine();
  std::map<const void*, bool> seenNow;
  auto note = [&](const void* who, bool dead, int coins) {
    auto before = deadSeen_.find(who);
    if (dead && (before == deadSeen_.end() || !before->second)) {
      causes.bounties += coins;
      ++tally_.kills;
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
}

void MonkeySoak::checkStoreFile() {
  const eng::PreferenceStore& store = session_.engine().prefs();
  if (!store.fileBacked()) return;
  std::error_code ec;
  if (!std::filesystem::exists(store.filePath(), ec)) return;
  if (!eng::PreferenceStore::parse(readWhole(store.filePath())))
    fail("the store file " + store.filePath().string() + " does not read as a store");
}

// Coins move only through a coin button, a watched video or the exact bounties of the kills.
void MonkeySoak::checkCoins(const Causes& causes) {
  const std::optional<int> now = balance();
  if (now.value_or(0) == lastBalance_.value_or(0)) {
    lastBalance_ = now;  // a first wallet reading an absent key shows the same zero
    return;
  }
  const int change = now.value_or(0) - lastBalance_.value_or(0);
  const bool explained = causes.coinButton || causes.videoPaid || (causes.bounties != 0 && change == causes.bounties);
  if (!explained) {
    fail("the coins went from " + std::to_string(lastBalance_.value_or(0)) + " to " + std::to_string(now.value_or(0)) +
         " with no coin button, paid video or kill (kills paid " + std::to_string(causes.bounties) + ")");
    return;
  }
  lastBalance_ = now;
}

void MonkeySoak::checkSoftLock() {
  const std::string scene = session_.engine().scenes().activeSceneName();
  if (scene != lastScene_) {
    lastScene_ = scene;
    tally_.scenes.insert(scene);
    strandedSince_ = gameTime_;
    return;
  }
  if (somethingToTap() || session_.engine().scenes().loadPending() || huntRunning()) {
    strandedSince_ = gameTime_;
    return;
  }
  if (gameTime_ - strandedSince_ >= kStrandedLimit)
    fail("nothing to tap in scene \"" + scene + "\" for " + std::to_string(static_cast<int>(kStrandedLimit)) +
         " s and no scene change coming");
}

bool MonkeySoak::somethingToTap() const {
  for (eng::Button* button : session_.engine().FindObjectsOfType<eng::Button>())
    if (button->pressable()) return true;
  return false;
}

bool MonkeySoak::huntRunning() const {
  const eng::Engine& engine = session_.engine();
  const bool hunting = engine.FindObjectOfType<GameMaster>() || engine.FindObjectOfType<GameMaster1>();
  return hunting && !session_.resultShowing();
}

// The wallet's balance where a wallet runs, else the stored one.
std::optional<int> MonkeySoak::balance() const {
  eng::Engine& engine = session_.engine();
  if (ScoreManager* wallet = engine.FindObjectOfType<ScoreManager>()) return wallet->score;
  if (!engine.prefs().HasKey(keys::HightScore)) return std::nullopt;
  return engine.prefs().GetInt(keys::HightScore);
}

void MonkeySoak::fail(const std::string& what) {
  if (failure_) return;
  failure_ = "monkey: failed, seed " + std::to_string(seed_) + ", frame " + std::to_string(tally_.frames) + ", scene \"" +
             session_.engine().scenes().activeSceneName() + "\": " + what;
  std::fprintf(out_, "%s\n", failure_->c_str());
}

int runMonkeySoak(PlaySession& session, double seconds, std::uint32_t seed, std::FILE* out) {
  MonkeySoak monkey(session, seed, out);
  return monkey.run(seconds) ? 0 : 1;
}

}  // namespace play
