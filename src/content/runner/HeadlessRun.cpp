// The headless run every program shares, and the scenario steps that mean the same in each.
#include "content/runner/HeadlessRun.h"

#include <charconv>
#include <cmath>

#include "content/runner/PointerSteps.h"
#include "content/runner/ProgramStart.h"
#include "platform/log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenError.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/Text.h"

namespace play {
namespace {

// The number has to fill the whole text: "12" gives 12 and "-3" gives -3, while an empty text,
// "12a", "+5" or a value too large for an int gives nullopt. call relies on this to keep such
// texts as texts instead of cutting them down to a number.
std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An operator that is none of the five tested falls through to >=, so a new one has to be handled
// before the last line.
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

// No argument and an empty one are the same here. press then accepts a binding with any argument,
// and call passes a default-built Arg.
std::optional<std::string> argumentOf(const ScenarioStep& step) {
  return step.rest.empty() ? std::nullopt : std::optional<std::string>(step.rest);
}

}  // namespace

bool HeadlessRun::quitRequested() const { return engine().app().quitRequested(); }

// Quit and stop are looked at before each frame, so no frame is started once either is set. A
// count of zero or less plays nothing.
void HeadlessRun::frames(int count) {
  for (int i = 0; i < count && !quitRequested() && !stopRequested(); ++i) frame();
}

int HeadlessRun::framesFor(double seconds) const {
  return static_cast<int>(std::ceil(seconds / static_cast<double>(engine().options().frameTime)));
}

// The scene is checked before a frame is played, so one that is already there costs no waiting.
// The timeout is turned into a number of frames and thus runs on game time, not on the clock.
bool HeadlessRun::untilScene(const std::string& name, double timeoutSeconds) {
  const int limit = framesFor(timeoutSeconds);
  for (int i = 0; i < limit && !stopRequested(); ++i) {
    // With a load still pending the active scene is about to be replaced, so its name alone does
    // not count as arrival.
    if (engine().scenes().activeSceneName() == name && !engine().scenes().loadPending()) {
      // framesInScene_ is zero only when no frame has run since noteSceneChange saw the load. A
      // scene that has already played frames gets no extra one.
      if (framesInScene_ == 0) frame();
      return true;
    }
    if (quitRequested()) return false;
    frame();
  }
  return engine().scenes().activeSceneName() == name;
}

// Looks for the binding on buttons that can be pressed now, so a button that cannot be pressed
// does not hide a usable one with the same binding. Without an argument, the class and the
// operation alone decide.
bool HeadlessRun::press(const std::string& className, const std::string& operation,
                        const std::optional<std::string>& argument) {
  for (eng::Button* button : engine().FindObjectsOfType<eng::Button>()) {
    if (!button->pressable()) continue;
    for (const eng::WidgetBinding& binding : button->onClick) {
      // The target may be gone while the button still lists the binding, hence the null check
      // before its type is asked.
      eng::Component* target = binding.target.get();
      if (!target || target->typeName() != className || binding.operation != operation) continue;
      // An argument reads as it would in a log line: a number, a text, or an object's name.
      if (argument && binding.argument.describe() != *argument) continue;
      // The first match settles the result: if its press() returns false, later buttons with the
      // same binding are not tried.
      return button->press();
    }
  }
  return false;
}

// Goes straight to the component and needs no button, unlike press. False can mean a missing
// component or a refused operation; runStep looks for the component itself first to tell the two
// apart.
bool HeadlessRun::call(const std::string& className, const std::string& operation,
                       const std::optional<std::string>& argument) {
  eng::Component* target = engine().FindComponentByTypeName(className);
  if (!target) return false;
  eng::Arg arg;
  if (argument) {
    // The order decides the type: "12" is passed as a number even if an object has that name, then
    // an object's name is passed as the object, and only what is left goes as text.
    if (auto number = wholeNumber(*argument))
      arg = *number;
    else if (eng::GameObject* object = findObject(*argument))
      arg = object;  // reads as its name where the operation wants a text
    else
      arg = *argument;
  }
  return target->call(operation, arg);
}

// The object is named, or its path ends with the given one ("ResultBox/WinLabel/Caption").
bool HeadlessRun::objectIs(const eng::GameObject* o, const std::string& nameOrPath) {
  // The path is matched from its end while o climbs to its parents. For
  // "ResultBox/WinLabel/Caption", o must be named Caption, its parent WinLabel and the next parent
  // ResultBox. No level may be skipped, but anything may lie above ResultBox.
  std::string_view rest = nameOrPath;
  for (; o; o = o->parent()) {
    const auto slash = rest.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    if (o->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    rest = rest.substr(0, slash);
  }
  // The parents ran out before the path did.
  return false;
}

eng::GameObject* HeadlessRun::findObject(const std::string& name) const {
  eng::GameObject* hidden = nullptr;
  for (eng::GameObject* o : engine().allObjects()) {
    if (!o->alive() || !objectIs(o, name)) continue;
    if (o->activeInHierarchy()) return o;
    // Only the first hidden match is kept, and the search goes on because a shown one may still
    // follow.
    if (!hidden) hidden = o;
  }
  return hidden;
}

// Compares the count of loads and not the scene's name, so loading the same scene again is
// reported too. Several loads between two calls print one line, for the scene active now. The -1
// set at the start and by forgetScenes makes the next call report the current scene.
bool HeadlessRun::noteSceneChange() {
  const int loads = engine().scenes().loadsDone();
  if (loads == seenLoads_) {
    // Counts calls, so the number is right only if this is called once per frame.
    ++framesInScene_;
    return false;
  }
  seenLoads_ = loads;
  framesInScene_ = 0;
  std::fprintf(out_, "scene: %s\n", engine().scenes().activeSceneName().c_str());
  return true;
}

namespace {
// Rebuilds the step for the stop message. The rest is added only when the words do not already end
// with it: the word Menu.Open with the rest 5 gives "press Menu.Open 5".
std::string stepText(const ScenarioStep& step) {
  std::string text = step.command;
  for (const std::string& word : step.words) text += " " + word;
  if (!step.rest.empty() && !text.ends_with(step.rest)) text += " " + step.rest;  // an optional tail
  return text;
}
}  // namespace

// Plays the steps in order up to the first failure, which returns 1. A stop returns
// stoppedStatus() instead, and a game that quits early ends the loop without counting as a
// failure.
int HeadlessRun::runScenario(const Scenario& scenario) {
  // The log steps search the whole log, so lines from before the scenario must not be in it.
  eng::Debug::clear();
  for (const ScenarioStep& step : scenario.steps) {
    std::string failure = runStep(step);
    if (stopRequested()) {
      // A step cut short by the stop proves nothing either way.
      std::fprintf(out_, "%s:%d: stopped by %s during \"%s\"; the steps after it are not played\n", scenario.file.c_str(),
                   step.line, stopSignalName().c_str(), eng::printable(stepText(step), 200, true).c_str());
      return stoppedStatus();
    }
    // A step's own failure goes first; screen faults are asked for only when the step itself held.
    if (failure.empty()) failure = screenFaults();
    if (!failure.empty()) {
      std::fprintf(out_, "%s:%d: %s\n", scenario.file.c_str(), step.line, failure.c_str());
      return 1;
    }
    if (quitRequested() && step.command != "restart") {
      // The game quit (a quit button's yes): the rest of the file has nothing to play on.
      if (&step != &scenario.steps.back())
        std::fprintf(out_, "%s:%d: the game quit here, the steps after it are not played\n", scenario.file.c_str(), step.line);
      break;
    }
  }
  std::fprintf(out_, "scenario passed: %s (%zu steps)\n", scenario.file.c_str(), scenario.steps.size());
  return 0;
}

// Names the first fault and counts the others: three faults give the first one's line and "(and 2
// more)".
std::string HeadlessRun::screenFaults() {
  const std::vector<eng::ui::ScreenError> faults = eng::ui::takeReportedScreenErrors();
  if (faults.empty()) return {};
  std::string text = "expected screens that build cleanly, found " + faults.front().line();
  if (faults.size() > 1) text += " (and " + std::to_string(faults.size() - 1) + " more)";
  return text;
}

// The end of the chain: a command that no shared group knows and that the program's override hands
// back, as PlaySession does, fails here.
std::string HeadlessRun::programStep(const ScenarioStep& step) { return "this program has no " + step.command + " step"; }

// Runs one step; empty when it held, else what was expected and what was found.
std::string HeadlessRun::runStep(const ScenarioStep& s) {
  // The steps index the words and convert numbers without checking, so each step must arrive with
  // the words its command needs.
  const std::string& c = s.command;
  const auto& w = s.words;
  const std::optional<std::string> arg = argumentOf(s);
  if (c == "frames") {
    frames(std::stoi(w[0]));
  } else if (c == "wait") {
    frames(framesFor(secondsOf(w[0]).value_or(0.0)));
  } else if (c == "until-scene") {
    const double timeout = arg ? secondsOf(*arg).value_or(kDefaultSceneTimeout) : kDefaultSceneTimeout;
    // The message spells out 30 s itself, so a change of kDefaultSceneTimeout has to be made here
    // as well.
    if (!untilScene(w[0], timeout))
      return "expected scene " + inQuotes(w[0]) + " within " + s.rest + (arg ? " s" : "30 s") + ", found " +
             inQuotes(engine().scenes().activeSceneName());
  } else if (c == "press") {
    auto target = splitTarget(w[0]);
    if (!press(target->first, target->second, arg))
      return "expected a shown, pressable button bound to " + w[0] + (arg ? " " + *arg : "") + " in scene " +
             inQuotes(engine().scenes().activeSceneName()) + ", found none";
    // The frame lets the game answer the press before the next step checks anything.
    frame();
  } else if (c == "call") {
    auto target = splitTarget(w[0]);
    if (!engine().FindComponentByTypeName(target->first))
      return "expected an active " + target->first + " in scene " + inQuotes(engine().scenes().activeSceneName()) + ", found none";
    if (!call(target->first, target->second, arg)) return "expected " + target->first + " to have the operation " + target->second;
    frame();
  } else if (c == "key") {
    engine().input().tapKey(w[0]);
    frame();
  } else if (c == "restart") {
    restart();
  } else if (auto pressed = pointerStep(*this, s)) {
    // Each group answers in three ways: nullopt when the command is not its own, an empty text
    // when the step held, else the failure. Only nullopt lets the next group look.
    return *pressed;
  } else if (auto stored = storeStep(s)) {
    return *stored;
  } else if (auto checked = checkStep(s)) {
    return *checked;
  } else if (auto screened = screenStep(s)) {
    return *screened;
  } else {
    return programStep(s);
  }
  return {};
}

// The store's steps: nothing when the command is not one of them.
std::optional<std::string> HeadlessRun::storeStep(const ScenarioStep& s) {
  const std::string& c = s.command;
  const auto& w = s.words;
  eng::PreferenceStore& store = engine().prefs();
  if (c == "set-int") {
    store.SetInt(w[0], std::stoi(w[1]));
  } else if (c == "set-text") {
    store.SetString(w[0], s.rest);
  } else if (c == "expect-int") {
    // The comparison uses whatever GetInt gives for an absent key, and HasKey only words the
    // failure. To test for the key itself there is expect-absent.
    const int found = store.GetInt(w[0]);
    // With 7 stored under Coins, "Coins >= 10" fails with "expected Coins >= 10, found 7".
    if (!compare(found, w[1], std::stoi(w[2])))
      return "expected " + w[0] + " " + w[1] + " " + w[2] + ", found " + (store.HasKey(w[0]) ? std::to_string(found) : "no such key");
  } else if (c == "expect-text") {
    const std::string found = store.GetString(w[0]);
    if (found != s.rest)
      return "expected " + w[0] + " = " + inQuotes(s.rest) + ", found " + (store.HasKey(w[0]) ? inQuotes(found) : "no such key");
  } else if (c == "expect-absent") {
    if (store.HasKey(w[0])) return "expected no key " + w[0] + ", found one";
  } else {
    return std::nullopt;
  }
  return std::string();
}

// The screen's steps: its size, a picture of it and the layout audit; nothing for other commands.
std::optional<std::string> HeadlessRun::screenStep(const ScenarioStep& s) {
  const std::string& c = s.command;
  eng::ScreenState& screen = eng::Screen::of(engine());
  if (c == "screen") {
    const auto size = screenSizeOf(s.words[0]);
    // screen refers to the engine's own state, so the new size stays for later steps, including
    // the layout audit.
    screen.width = size->first;
    screen.height = size->second;
  } else if (c == "screenshot") {
    // A skipped screenshot counts as held, so the same scenario can pass where no window exists.
    if (!screenshooter_) {
      std::fprintf(out_, "screenshot %s skipped: no window here (a display or SDL_VIDEODRIVER=offscreen is needed)\n", s.rest.c_str());
      return std::string();
    }
    if (std::string failed = screenshooter_(engine(), s.rest); !failed.empty()) return "expected a screenshot in " + s.rest + ", " + failed;
    std::fprintf(out_, "screenshot: %s\n", s.rest.c_str());
  } else if (c == "open-scene") {
    // A scene no button leads to (the snow mountain), opened as a load would.
    if (!engine().scenes().LoadScene(s.words[0])) return "expected a scene named " + inQuotes(s.words[0]) + ", found none";
    frame();
  } else if (c == "expect-layout-clean") {
    const std::vector<std::string> faults = eng::ui::LayoutAudit().check(engine(), screen.width, screen.height);
    if (faults.empty()) return std::string();
    std::string found = "expected a clean layout of scene " + inQuotes(engine().scenes().activeSceneName()) + " at " +
                        std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", found " + std::to_string(faults.size()) + " faults:";
    for (const std::string& fault : faults) found += "\n  " + fault;
    return found;
  } else {
    return std::nullopt;
  }
  return std::string();
}

// The checks on scenes, objects, labels and the log: nothing when the command is not one of them.
std::optional<std::string> HeadlessRun::checkStep(const ScenarioStep& s) {
  const std::string& c = s.command;
  const auto& w = s.words;
  if (c == "expect-scene") {
    if (engine().scenes().activeSceneName() != w[0])
      return "expected scene " + inQuotes(w[0]) + ", found " + inQuotes(engine().scenes().activeSceneName());
  } else if (c == "expect-active") {
    eng::GameObject* o = findObject(w[0]);
    // Any word other than "true" is read as false.
    const bool expected = w[1] == "true";
    // A missing object counts as not active, so expecting false holds when there is no such
    // object; only expecting true needs it to exist.
    const bool found = o && o->activeInHierarchy();
    if (!o && expected) return "expected object " + inQuotes(w[0]) + " to be active, found no such object";
    if (found != expected) return "expected object " + inQuotes(w[0]) + " active " + w[1] + ", found " + (found ? "true" : "false");
  } else if (c == "expect-shown-texts") {
    int found = 0;
    for (eng::Text* text : engine().FindObjectsOfType<eng::Text>(false))
      if (text->enabled() && text->gameObject()->activeInHierarchy() && text->text == s.rest) ++found;
    if (found != std::stoi(w[0])) return "expected " + w[0] + " shown texts " + inQuotes(s.rest) + ", found " + std::to_string(found);
  } else if (c == "expect-label") {
    eng::GameObject* o = findObject(w[0]);
    eng::Text* text = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
    if (!text) return "expected a label on " + inQuotes(w[0]) + ", found none";
    if (text->text != s.rest) return "expected label " + inQuotes(w[0]) + " = " + inQuotes(s.rest) + ", found " + inQuotes(text->text);
  } else if (c == "expect-log" || c == "expect-no-log") {
    // The search is not limited to the last step: expect-no-log also fails on a matching line that
    // an earlier step left in the log.
    const bool found = logHolds(s.rest);
    if (c == "expect-log" && !found) return "expected a log line containing " + inQuotes(s.rest) + ", found none";
    if (c == "expect-no-log" && found) return "expected no log line containing " + inQuotes(s.rest) + ", found one";
  } else {
    return std::nullopt;
  }
  return std::string();
}

}  // namespace play
