// Debug log with two levels. Lines are plain text as the game gives them; tests capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogError(std::string_view text);

  // Every line since the last clear (kept for tests and scenario checks).
  static const std::vector<LogLine>& lines();
  static void clear();
  static bool contains(std::string_view text, bool errorsOnly = false);
  static int count(std::string_view text);
  // Echo to stderr (the players' binaries turn it on; tests keep it quiet).
  static void setEcho(bool echo);
  using Sink = std::function<void(const LogLine&)>;
  static void setSink(Sink sink);
};

}  // namespace eng
