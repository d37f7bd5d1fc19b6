// Scripted play on a headless run: each command of the file, and what it reports when a check
// does not hold.
#include <string>

#include "content/play/PlaySession.h"
#include "platform/log.h"
#include "platform/ui/Text.h"

namespace play {
namespace {

bool compare(int found, const std::string& op, int expected) {
  if (op == "==") return found == expected;
  if (op == "!=") return found != expected;
  if (op == "<") return found < expected;
  if (op == "<=") return found <= expected;
  if (op == ">") return found > expected;
  return found >= expected;
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// A line holding the text anywhere counts.
bool logHolds(const std::string& text) {
  for (const eng::LogLine& line : eng::Debug::lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

int PlaySession::runScenario(const Scenario& scenario) {
  eng::Debug::clear();
  for (const ScenarioStep& step : scenario.steps) {
    std::string failure = runStep(step);
    if (!failure.empty()) {
      std::fprintf(out_, "%s:%d: %s\n", scenario.file.c_str(), step.line, failure.c_str());
      return 1;
    }
    if (quitRequested() && step.command != "restart") {
      // The game quit (the quit dialog's yes): the rest of the file has nothing to play on.
      if (&step != &scenario.steps.back())
        std::fprintf(out_, "%s:%d: the game quit here, the steps after it are not played\n", scenario.file.c_str(), step.line);
      break;
    }
  }
  std::fprintf(out_, "scenario passed: %s (%zu steps)\n", scenario.file.c_str(), scenario.steps.size());
  return 0;
}

// Runs one step; empty when it held, else what was expected and what was found.
std::string PlaySession::runStep(const ScenarioStep& s) {
  const std::string& c = s.command;
  const auto& w = s.words;
  const std::optional<std::string> arg = s.rest.empty() ? std::nullopt : std::optional<std::string>(s.rest);
  eng::PreferenceStore& store = engine_->prefs();
  if (c == "frames") {
    frames(std::stoi(w[0]));
  } else if (c == "wait") {
    frames(framesFor(secondsOf(w[0]).value_or(0.0)));
  } else if (c == "until-scene") {
    const double timeout = arg ? secondsOf(*arg).value_or(kDefaultSceneTimeout) : kDefaultSceneTimeout;
    if (!untilScene(w[0], timeout))
      return "expected scene " + inQuotes(w[0]) + " within " + s.rest + (arg ? " s" : "30 s") + ", found " +
             inQuotes(engine_->scenes().activeSceneName());
  } else if (c == "press") {
    auto target = splitTarget(w[0]);
    if (!press(target->first, target->second, arg)) {
      return "expected a shown, pressable button bound to " + w[0] + (arg ? " " + *arg : "") + " in scene " +
             inQuotes(engine_->scenes().activeSceneName()) + ", found none";
    }
    frame();
  } else if (c == "call") {
    auto target = splitTarget(w[0]);
    if (!engine_->FindComponentByTypeName(target->first))
      return "expected an active " + target->first + " in scene " + inQuotes(engine_->scenes().activeSceneName()) + ", found none";
    if (!call(target->first, target->second, arg)) return "expected " + target->first + " to have the operation " + target->second;
    frame();
  } else if (c == "key") {
    engine_->input().tapKey(w[0]);
    frame();
  } else if (c == "hunt") {
    const double timeout = arg ? secondsOf(*arg).value_or(kDefaultHuntTimeout) : kDefaultHuntTimeout;
    if (!hunt(timeout)) return "expected a result panel within " + std::to_string(int(timeout)) + " s of hunting, found none";
  } else if (c == "set-int") {
    store.SetInt(w[0], std::stoi(w[1]));
  } else if (c == "set-text") {
    store.SetString(w[0], s.rest);
  } else if (c == "expect-int") {
    const int found = store.GetInt(w[0]);
    if (!compare(found, w[1], std::stoi(w[2])))
      return "expected " + w[0] + " " + w[1] + " " + w[2] + ", found " + (store.HasKey(w[0]) ? std::to_string(found) : "no such key");
  } else if (c == "expect-text") {
    const std::string found = store.GetString(w[0]);
    if (found != s.rest)
      return "expected " + w[0] + " = " + inQuotes(s.rest) + ", found " + (store.HasKey(w[0]) ? inQuotes(found) : "no such key");
  } else if (c == "expect-absent") {
    if (store.HasKey(w[0])) return "expected no key " + w[0] + ", found one";
  } else if (c == "expect-scene") {
    if (engine_->scenes().activeSceneName() != w[0])
      return "expected scene " + inQuotes(w[0]) + ", found " + inQuotes(engine_->scenes().activeSceneName());
  } else if (c == "expect-active") {
    eng::GameObject* o = findObject(w[0]);
    const bool expected = w[1] == "true";
    const bool found = o && o->activeInHierarchy();
    if (!o && expected) return "expected object " + inQuotes(w[0]) + " to be active, found no such object";
    if (found != expected) return "expected object " + inQuotes(w[0]) + " active " + w[1] + ", found " + (found ? "true" : "false");
  } else if (c == "expect-label") {
    eng::GameObject* o = findObject(w[0]);
    eng::Text* text = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
    if (!text) return "expected a label on " + inQuotes(w[0]) + ", found none";
    if (text->text != s.rest) return "expected label " + inQuotes(w[0]) + " = " + inQuotes(s.rest) + ", found " + inQuotes(text->text);
  } else if (c == "expect-log" || c == "expect-no-log") {
    const bool found = logHolds(s.rest);
    if (c == "expect-log" && !found) return "expected a log line containing " + inQuotes(s.rest) + ", found none";
    if (c == "expect-no-log" && found) return "expected no log line containing " + inQuotes(s.rest) + ", found one";
  } else if (c == "advert") {
    hostSettings_.watch = w[0] == "watch";
  } else if (c == "rewards") {
    hostSettings_.rewards = w[0] == "on";
  } else if (c == "channel") {
    hostSettings_.channel = w[0];
  } else if (c == "age") {
    hostSettings_.age = std::stoi(w[0]);
  } else if (c == "restart") {
    restart();
  }
  return {};
}

}  // namespace play
