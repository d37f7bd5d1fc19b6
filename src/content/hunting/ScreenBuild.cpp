// Reading, building and watching the hunting screens.
#include "content/hunting/ScreenBuild.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/PanelOpener.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/ScreenFile.h"
#include "platform/ui/ScreenReload.h"
#include "shared/LocalizationText.h"

// The screen files' copies built into the program (generated from assets/screens).
const std::map<std::string, std::string_view>& embeddedScreenFiles();

namespace content {
namespace {

// An empty folder means no replacement: screenText then goes straight to the later sources.
std::string& screenFolder() {
  static std::string folder;
  return folder;
}

struct ScreenText {
  std::string text;
  std::string label;     // how errors name the file
  std::string diskPath;  // the file on disk, when it was read from one
};

// Nothing means the file could not be opened; an empty file still counts as found and gives an
// empty text.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The screen's text: a replacement folder first, then (desktop) the source tree, then the copy
// built in.
std::optional<ScreenText> screenText(const std::string& name) {
  const std::string file = name + ".json";
  if (!screenFolder().empty()) {
    const std::filesystem::path path = std::filesystem::path(screenFolder()) / file;
    // A file the folder lacks falls through to the next source, so the folder may replace just
    // some of the screens.
    if (auto text = readFile(path)) return ScreenText{*text, path.string(), path.string()};
  }
#ifdef DINO_SCREENS_SOURCE_DIR
  const std::filesystem::path path = std::filesystem::path(DINO_SCREENS_SOURCE_DIR) / file;
  if (auto text = readFile(path)) return ScreenText{*text, "assets/screens/" + file, path.string()};
#endif
  const auto& built = embeddedScreenFiles();
  // The empty disk path tells build that there is no file to watch.
  if (auto it = built.find(name); it != built.end()) return ScreenText{std::string(it->second), "assets/screens/" + file, ""};
  return std::nullopt;
}

eng::ui::ScreenVocabulary vocabulary() {
  eng::ui::ScreenVocabulary words;
  words.addTarget("PanelOpener", [](eng::GameObject* canvas) -> eng::Component* { return canvas->GetComponent<PanelOpener>(); });
  // The set is shared because the lambda holding it is copied along with the vocabulary; the
  // copies then use one set instead of duplicating every key.
  auto keys = std::make_shared<std::set<std::string>>();
  for (const std::string& key : stringTableKeys()) keys->insert(key);
  words.setTextKeys([keys](const std::string& key) { return keys->count(key) != 0; },
                    [](eng::GameObject* widget, const std::string& key) {
                      auto* text = widget->GetComponent<LocalizationText>();
                      // A component already there is used again, so placing a screen a second time
                      // does not stack another on the widget.
                      if (!text) text = widget->AddComponent<LocalizationText>();
                      text->key = key;
                    });
  return words;
}

const eng::ui::ScreenVocabulary& screenWords() {
  static const eng::ui::ScreenVocabulary words = vocabulary();
  return words;
}

// Runs once with `first` set, from buildScreen, and again without it from the file watcher.
void build(eng::GameObject* canvas, const std::string& screen, bool first) {
  std::vector<eng::ui::ScreenError> errors;
  std::optional<ScreenText> text = screenText(screen);
  if (!text) {
    eng::ui::reportScreenErrors({{"assets/screens/" + screen + ".json", "", "", "no such screen file"}});
    return;
  }
  const eng::ui::ScreenFile file = eng::ui::ScreenFile::parse(text->text, text->label, screenTheme(), screenWords(), errors);
  // A text with parse errors never reaches the canvas, so a file saved half-edited leaves the
  // screen as it stands until the next good save.
  if (errors.empty()) file.build(canvas, screenTheme(), screenWords(), first, errors);
  eng::ui::reportScreenErrors(errors);
  // Only the first build sets up the watcher; otherwise each change on disk would add one more.
  if (!first || text->diskPath.empty()) return;
#ifndef __EMSCRIPTEN__
  auto* reload = canvas->AddComponent<eng::ui::ScreenReload>();
  // The watcher's callback keeps a Ref and tests it, since the canvas may be gone by the time the
  // file changes.
  eng::Ref<eng::GameObject> held(canvas);
  reload->watch(text->diskPath, [held, screen] {
    if (!held) return;
    eng::Debug::Log("screen " + screen + " changed on disk: placed again");
    build(held.get(), screen, false);
  });
#endif
}

// The theme is found like a screen named "theme", so a replacement folder can supply it too. When
// it is missing, a default theme is used after the error line.
eng::ui::Theme readTheme() {
  std::vector<eng::ui::ScreenError> errors;
  std::optional<ScreenText> text = screenText("theme");
  if (!text) {
    eng::ui::reportScreenErrors({{"assets/screens/theme.json", "", "", "no such theme file"}});
    return {};
  }
  eng::ui::Theme theme = eng::ui::Theme::parse(text->text, text->label, errors);
  eng::ui::reportScreenErrors(errors);
  return theme;
}

}  // namespace

// The first call fixes the theme for the whole run, so setScreenFolder must come before it to
// affect the theme, and a later edit of the theme file is not picked up.
const eng::ui::Theme& screenTheme() {
  static const eng::ui::Theme theme = readTheme();
  return theme;
}

void buildScreen(eng::GameObject* canvas, const std::string& screen) {
  if (!canvas) {
    eng::ui::reportScreenErrors({{"assets/screens/" + screen + ".json", "", "", "the scene has no canvas to build the screen on"}});
    return;
  }
  build(canvas, screen, true);
}

eng::GameObject* screenWidget(eng::GameObject* canvas, const std::string& path) {
  // A missing canvas takes the same way out as a missing widget: an error line and null, which the
  // caller must expect.
  eng::GameObject* o = canvas ? canvas->FindChild(path) : nullptr;
  if (!o) eng::ui::reportScreenErrors({{canvas ? canvas->name() : std::string("(no canvas)"), path, "", "the scene's behaviour needs this widget, and the screen has none"}});
  return o;
}

std::vector<std::string> screenNodePaths(const std::string& screen) {
  std::vector<eng::ui::ScreenError> errors;
  std::optional<ScreenText> text = screenText(screen);
  if (!text) errors.push_back({"assets/screens/" + screen + ".json", "", "", "no such screen file"});
  std::vector<std::string> paths;
  if (text) paths = eng::ui::ScreenFile::parse(text->text, text->label, screenTheme(), screenWords(), errors).paths();
  eng::ui::reportScreenErrors(errors);
  // Paths gathered from a faulty file are dropped, so a caller never works with part of a screen.
  return errors.empty() ? paths : std::vector<std::string>{};
}

void setScreenFolder(const std::string& folder) { screenFolder() = folder; }

}  // namespace content
