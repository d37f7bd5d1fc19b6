// String tables: one key=value pair per line, cut at line feeds only, no trimming, so a resource
// saved with CR LF keeps a carriage return at the end of every value but the last.
#include "shared/LocalizationManagers.h"

#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/statics.h"

std::unique_ptr<LocalizationManagers> LocalizationManagers::_instance;
// A new run loads the tables again from its own resources, and starts in Chinese.
const bool LocalizationManagers::resetsEachRun_ = (eng::RunStatics::onReset([] { _instance.reset(); }), true);

namespace {

std::vector<std::string_view> cut(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  for (;;) {
    std::size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::string where(std::string_view resourceName, std::size_t lineNumber) {
  return "LocalizationManagers: resource " + std::string(resourceName) + " line " + std::to_string(lineNumber);
}
}  // namespace

LocalizationManagers::LocalizationManagers() : language(chinese) {
  dic1 = load(chinese);
  dic2 = load(english);
}

LocalizationManagers* LocalizationManagers::GetInstance() {
  (void)resetsEachRun_;
  if (!_instance) _instance.reset(new LocalizationManagers());
  return _instance.get();
}

std::optional<std::string> LocalizationManagers::GetValue(const std::string& key) const {
  const Table& table = language == chinese ? dic1 : dic2;
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

void LocalizationManagers::setLang(std::string lan) { language = std::move(lan); }

LocalizationManagers::Table LocalizationManagers::parse(std::string_view text, std::string_view resourceName) {
  Table table;
  std::vector<std::string_view> lines = cut(text, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string_view> pieces = cut(lines[i], '=');
    if (pieces.size() < 2) {
      eng::Debug::LogError(where(resourceName, i + 1) + (lines[i].empty() ? " is empty" : " has no \"=\"") + ", skipped");
      continue;
    }
    // Pieces after a second "=" are dropped, so a value never holds one.
    auto [it, added] = table.emplace(std::string(pieces[0]), std::string(pieces[1]));
    if (!added) eng::Debug::LogError(where(resourceName, i + 1) + " repeats the key " + it->first + ", the first value is kept");
  }
  return table;
}

LocalizationManagers::Table LocalizationManagers::load(std::string_view resourceName) {
  eng::Engine* engine = eng::Engine::currentOrNull();
  std::optional<std::string> text = engine ? engine->resources().text(resourceName) : std::nullopt;
  if (!text) {
    eng::Debug::LogError("LocalizationManagers: no text resource " + std::string(resourceName) + ", its table stays empty");
    return {};
  }
  return parse(*text, resourceName);
}
