// Debug log lines, kept for tests and echoed to stderr by the players.
#include "platform/log.h"

#include <cstdio>

namespace eng {

namespace {
std::vector<LogLine>& store() {
  static std::vector<LogLine> lines;
  return lines;
}
bool gEcho = false;
Debug::Sink& sink() {
  static Debug::Sink s;
  return s;
}
constexpr std::size_t kMaxKept = 200000;

void add(LogLevel level, std::string_view text) {
  auto& lines = store();
  if (lines.size() >= kMaxKept) lines.erase(lines.begin(), lines.begin() + kMaxKept / 2);
  lines.push_back({level, std::string(text)});
  if (gEcho) std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()), text.data());
  if (sink()) sink()(lines.back());
}
}  // namespace

void Debug::Log(std::string_view text) { add(LogLevel::Info, text); }
void Debug::LogError(std::string_view text) { add(LogLevel::Error, text); }
const std::vector<LogLine>& Debug::lines() { return store(); }
void Debug::clear() { store().clear(); }
void Debug::setEcho(bool echo) { gEcho = echo; }
void Debug::setSink(Sink s) { sink() = std::move(s); }

bool Debug::contains(std::string_view text, bool errorsOnly) {
  for (auto& l : store())
    if (l.text == text && (!errorsOnly || l.level == LogLevel::Error)) return true;
  return false;
}

int Debug::count(std::string_view text) {
  int n = 0;
  for (auto& l : store())
    if (l.text == text) ++n;
  return n;
}

}  // namespace eng
