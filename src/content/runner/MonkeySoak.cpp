// The monkey soak: random taps on whatever the program shows, and the checks that coins, the
// saved file and the way out of every scene survive them.
#include "content/runner/MonkeySoak.h"

#include <filesystem>
#include <vector>

#include "content/runner/ProgramStart.h"
#include "platform/ui/Button.h"

namespace play {
namespace {

constexpr double kStrandedLimit = 60.0;  // seconds of game time with nothing to tap
constexpr int kMaxFramesPerStep = 20;
constexpr std::size_t kLogKept = 4096;   // lines of log scanned before it is cleared
constexpr std::size_t kErrorsKept = 20;  // distinct error lines named in the summary

}  // namespace

MonkeySoak::MonkeySoak(HeadlessRun& run, MonkeyRules& rules, std::uint32_t seed, std::FILE* out)
    : run_(run), rules_(rules), seed_(seed), out_(out), random_(seed) {}

bool MonkeySoak::run(double seconds) {
  lastBalance_ = rules_.balance();
  lastScene_ = run_.engine().scenes().activeSceneName();
  tally_.scenes.insert(lastScene_);
  logRead_ = eng::Debug::lines().size();
  while (gameTime_ < seconds && !failure_ && !stopRequested()) step(seconds);
  if (failure_) return false;
  printSummary();
  return true;
}

// One monkey action, then a random handful of frames for the game to answer it.
void MonkeySoak::step(double endTime) {
  rules_.beforeAction(random_);
  Causes causes;
  act(causes);
  const int frames = std::uniform_int_distribution<int>(1, kMaxFramesPerStep)(random_);
  const double frameTime = run_.engine().options().frameTime;
  for (int i = 0; i < frames && gameTime_ < endTime && !failure_; ++i) {
    frame(causes);
    gameTime_ += frameTime;
  }
  run_.engine().input().setAxis("Mouse X", 0.0f);
  run_.engine().input().setAxis("Mouse Y", 0.0f);
}

void MonkeySoak::act(Causes& causes) {
  std::uniform_int_distribution<int> percent(0, 99);
  if (const int own = rules_.ownActionShare(); own > 0 && percent(random_) < own && rules_.ownAction(random_, tally_))
    return;
  // The shared actions: 55 in 100 presses, 20 keys, 20 pointer moves and 5 idle looks.
  const int roll = percent(random_);
  if (roll < 55) pressRandomButton(causes);
  else if (roll < 75) tapRandomKey();
  else if (roll < 95) movePointer();
  // else: the monkey looks on for a moment
}

void MonkeySoak::pressRandomButton(Causes& causes) {
  std::vector<eng::Button*> shown;
  for (eng::Button* button : run_.engine().FindObjectsOfType<eng::Button>())
    if (button->pressable()) shown.push_back(button);
  if (shown.empty()) return;
  eng::Button* button = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
  if (rules_.movesCoins(*button)) causes.coinButton = true;
  if (button->press()) ++tally_.presses;
}

void MonkeySoak::tapRandomKey() {
  const std::vector<std::string_view> keys = rules_.keys();
  const std::size_t which = std::uniform_int_distribution<std::size_t>(0, keys.size())(random_);
  if (which == keys.size()) run_.engine().input().tapMouse(0);  // a shot or a tap
  else run_.engine().input().tapKey(keys[which]);
  ++tally_.keys;
}

void MonkeySoak::movePointer() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> swing(-3.0f, 3.0f);
  eng::InputState& input = run_.engine().input();
  input.setMousePosition(eng::Vec2(unit(random_) * 1280.0f, unit(random_) * 720.0f));
  input.setAxis("Mouse X", swing(random_));
  input.setAxis("Mouse Y", swing(random_));
  ++tally_.pointerMoves;
}

void MonkeySoak::frame(Causes& causes) {
  run_.frame();
  ++tally_.frames;
  scanLog(causes);
  checkStoreFile();
  if (!failure_) checkCoins(causes);
  // A kill, a pick-up or a watched video pays in the frame it is seen, never later.
  causes.pay = {};
  if (!failure_) checkSoftLock();
  if (!failure_ && run_.quitRequested()) restartAfterQuit();
}

// A quit ends the run; a player would start the game again on the same store.
void MonkeySoak::restartAfterQuit() {
  run_.restart();
  ++tally_.restarts;
  rules_.restarted();
  const std::optional<int> now = rules_.balance();
  if (run_.engine().prefs().fileBacked() && now.value_or(0) != lastBalance_.value_or(0)) {
    fail("the coins changed across a restart from " + std::to_string(lastBalance_.value_or(0)) + " to " +
         std::to_string(now.value_or(0)));
    return;
  }
  lastBalance_ = now;
  lastScene_ = run_.engine().scenes().activeSceneName();
  strandedSince_ = gameTime_;
}

// Error lines are counted and the first distinct ones kept; the program reads the frame's lines
// for what paid coins.
void MonkeySoak::scanLog(Causes& causes) {
  const std::vector<eng::LogLine>& lines = eng::Debug::lines();
  // A log cleared by someone else starts again from its first line.
  const std::size_t first = logRead_ <= lines.size() ? logRead_ : 0;
  const std::span<const eng::LogLine> fresh(lines.data() + first, lines.size() - first);
  for (const eng::LogLine& line : fresh) {
    if (line.level != eng::LogLevel::Error) continue;
    ++tally_.errorLines;
    if (tally_.errors.size() < kErrorsKept) tally_.errors.insert(line.text);
  }
  const FramePay pay = rules_.framePay(fresh, tally_);
  causes.pay.anyAmount = causes.pay.anyAmount || pay.anyAmount;
  causes.pay.exact += pay.exact;
  logRead_ = lines.size();
  if (logRead_ > kLogKept) {
    eng::Debug::clear();
    logRead_ = 0;
  }
}

void MonkeySoak::checkStoreFile() {
  const eng::PreferenceStore& store = run_.engine().prefs();
  if (!store.fileBacked()) return;
  std::error_code ec;
  if (!std::filesystem::exists(store.filePath(), ec)) return;
  if (!eng::PreferenceStore::readFile(store.filePath()))
    fail("the store file " + store.filePath().string() + " does not read as a store");
}

// Coins move only through a coin button, a pay of unknown amount or the exact pay of counted events.
void MonkeySoak::checkCoins(const Causes& causes) {
  const std::optional<int> now = rules_.balance();
  if (now.value_or(0) == lastBalance_.value_or(0)) {
    lastBalance_ = now;  // a first wallet reading an absent key shows the same zero
    return;
  }
  const int change = now.value_or(0) - lastBalance_.value_or(0);
  const bool explained =
      causes.coinButton || causes.pay.anyAmount || (causes.pay.exact != 0 && change == causes.pay.exact);
  if (!explained) {
    fail("the coins went from " + std::to_string(lastBalance_.value_or(0)) + " to " + std::to_string(now.value_or(0)) +
         " with no coin button, paid video or counted pay (play paid " + std::to_string(causes.pay.exact) + ")");
    return;
  }
  lastBalance_ = now;
}

void MonkeySoak::checkSoftLock() {
  const std::string scene = run_.engine().scenes().activeSceneName();
  if (scene != lastScene_) {
    lastScene_ = scene;
    tally_.scenes.insert(scene);
    strandedSince_ = gameTime_;
    return;
  }
  if (somethingToTap() || run_.engine().scenes().loadPending() || rules_.playGoingOn()) {
    strandedSince_ = gameTime_;
    return;
  }
  if (gameTime_ - strandedSince_ >= kStrandedLimit)
    fail("nothing to tap in scene \"" + scene + "\" for " + std::to_string(static_cast<int>(kStrandedLimit)) +
         " s and no scene change coming");
}

bool MonkeySoak::somethingToTap() const {
  for (eng::Button* button : run_.engine().FindObjectsOfType<eng::Button>())
    if (button->pressable()) return true;
  return false;
}

void MonkeySoak::printSummary() const {
  std::string counts;
  for (const auto& [what, count] : tally_.counts) counts += ", " + std::to_string(count) + " " + what;
  std::string scenes;
  for (const std::string& scene : tally_.scenes) scenes += (scenes.empty() ? "" : " ") + scene;
  std::fprintf(out_,
               "monkey: %s, seed %u, %.0f s of game time, %ld frames, %ld presses, %ld keys, %ld pointer moves%s, "
               "%ld restarts, %ld error lines, scenes: %s\n",
               stopRequested() ? ("stopped by " + stopSignalName()).c_str() : "passed", seed_, gameTime_, tally_.frames, tally_.presses, tally_.keys,
               tally_.pointerMoves, counts.c_str(), tally_.restarts, tally_.errorLines, scenes.c_str());
  for (const std::string& error : tally_.errors) std::fprintf(out_, "monkey: logged error: %s\n", error.c_str());
}

void MonkeySoak::fail(const std::string& what) {
  if (failure_) return;
  failure_ = "monkey: failed, seed " + std::to_string(seed_) + ", frame " + std::to_string(tally_.frames) + ", scene \"" +
             run_.engine().scenes().activeSceneName() + "\": " + what;
  std::fprintf(out_, "%s\n", failure_->c_str());
}

int runMonkeySoak(HeadlessRun& run, MonkeyRules& rules, double seconds, std::uint32_t seed, std::FILE* out) {
  MonkeySoak monkey(run, rules, seed, out);
  if (!monkey.run(seconds)) return 1;
  return stopRequested() ? stoppedStatus() : 0;
}

}  // namespace play
