// Debug log with two levels. Lines are plain text as the game gives them; tests capture them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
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

  // The newest lines since the last clear, every call one line (kept for tests and scenario
  // checks). A long session keeps only a tail: once kKeptLines are held, the oldest quarter goes.
  static constexpr std::size_t kKeptLines = 20000;
  static const std::vector<LogLine>& lines();
  static void clear();
  static bool contains(std::string_view text, bool errorsOnly = false);
  static int count(std::string_view text);
  // Echo every line to stderr, a run of identical lines folded (the art demos turn it on; tests
  // keep it quiet).
  static void setEcho(bool echo);
  // Called with every line, as it is logged.
  using Sink = std::function<void(const LogLine&)>;
  static void setSink(Sink sink);
  // A sink for a terminal: the lines of `levels` (all, or errors only) written to `out` through a
  // RepeatFoldingWriter, which the sink keeps until it is replaced or the program ends.
  static Sink terminalSink(std::FILE* out, bool errorsOnly);
};

// Text from outside the program (a saved key, a value) made safe for one terminal line: a
// backslash, a control character (newlines, escape sequences, C1 controls) and a byte that is no
// part of valid UTF-8 are written as escapes (\\, \n, \r, \t, \xNN, \u0085), a double quote too
// when `quotes` is set; printable UTF-8 stays as it is. Past `limit` bytes the text is cut at a
// whole character and "... (N bytes)" names its full length.
inline constexpr std::size_t kWholeText = static_cast<std::size_t>(-1);
std::string printable(std::string_view text, std::size_t limit = kWholeText, bool quotes = false);
// printable() in double quotes, cut at 120 bytes: how log lines name a key.
std::string quotedForLog(std::string_view text);

// Writes log lines to a stream, "error: " before error lines. A run of identical consecutive
// lines is written once; when the run ends (a different line, flush() or the writer's end) one
// line "... repeated N times" follows, N counting the lines left out.
class RepeatFoldingWriter {
 public:
  explicit RepeatFoldingWriter(std::FILE* out) : out_(out) {}
  ~RepeatFoldingWriter() { flush(); }
  RepeatFoldingWriter(const RepeatFoldingWriter&) = delete;
  RepeatFoldingWriter& operator=(const RepeatFoldingWriter&) = delete;

  void write(const LogLine& line);
  void flush();

 private:
  void print(LogLevel level, std::string_view text);
  std::FILE* out_;
  std::optional<LogLine> last_;
  long long leftOut_ = 0;
};

}  // namespace eng
