// Platform services: links, quality presets, the host activity and its callbacks.
#include "platform/application.h"

#include <algorithm>
#include <cctype>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

bool ApplicationState::isSafeLink(std::string_view url) {
  static const char* kSchemes[] = {"http://", "https://", "market://", "itms-apps://", "appmarket://"};
  if (url.empty() || url.size() > 2048) return false;
  // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, pass this test, whereas as
  // negative chars they would fall under 0x20 and be refused.
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7F || ch == '"' || ch == '\'' || ch == '\\' || ch == '`') return false;
  std::string lower(url.substr(0, 16));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* scheme : kSchemes) {
    std::string_view s(scheme);
    if (lower.compare(0, s.size(), s) == 0) return url.size() > s.size();
  }
  return false;
}

// True means the link was accepted and recorded; without a launcher nothing is started, yet the
// result is the same.
bool ApplicationState::OpenURL(std::string_view url) {
  if (!isSafeLink(url)) {
    Debug::LogError("Refused to open link '" + std::string(url) + "': only http, https and app-store links are opened");
    return false;
  }
  opened_.emplace_back(url);
  if (launcher_) launcher_(std::string(url));
  return true;
}

void ApplicationState::setQualityLevel(int level) {
  // Six preset names allow levels 0 to 5; any other level is logged and the current one stays.
  if (level < 0 || level >= static_cast<int>(qualityNames_.size())) {
    Debug::LogError("Quality level " + std::to_string(level) + " does not exist");
    return;
  }
  qualityLevel_ = level;
}

// The argument always travels as text, so a number from the host arrives as a string.
bool ApplicationState::sendToReceiver(std::string_view objectName, std::string_view operation, std::string_view argument) {
  GameObject* receiver = engine_.Find(objectName);
  if (!receiver) {
    Debug::LogError("Host callback " + std::string(operation) + ": no receiver object '" + std::string(objectName) + "'");
    return false;
  }
  return receiver->SendMessage(operation, Arg(std::string(argument)), true);
}

HostValue ScriptedHost::call(const std::string& method, const HostArgument& argument) {
  // Recorded before the lookup, so calls that end in HostError also show up in calls() and
  // count().
  calls_.push_back({method, argument});
  // Searched from the newest entry back, so a later answer, handle or failOn for the same method
  // overrides the earlier one.
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
    if (it->first == method) return it->second(argument);
  throw HostError{"the host has no method " + method};
}

void ScriptedHost::answer(const std::string& method, HostValue value) {
  handlers_.emplace_back(method, [value](const HostArgument&) { return value; });
}

void ScriptedHost::handle(const std::string& method, std::function<HostValue(const HostArgument&)> handler) {
  handlers_.emplace_back(method, std::move(handler));
}

void ScriptedHost::failOn(const std::string& method) {
  // The return type is spelled out because a lambda that only throws would deduce void, which
  // doesn't convert to HostValue.
  handlers_.emplace_back(method, [method](const HostArgument&) -> HostValue { throw HostError{"host failure in " + method}; });
}

int ScriptedHost::count(std::string_view method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace eng
