// Debug log lines, kept for tests and written to the terminal by the players.
#include "platform/log.h"

#include <string>

namespace eng {

namespace {
// Stores each log line and passes it on to two optional sinks, the echo first. The store and both
// sinks are function statics, built on first use, so code that logs during static initialisation
// finds them ready. Terminal sinks write through RepeatFoldingWriter, which holds back repeats
// until the run ends.
std::vector<LogLine>& store() {
  static std::vector<LogLine> lines;
  return lines;
}
Debug::Sink& sink() {
  static Debug::Sink s;
  return s;
}
Debug::Sink& echo() {
  static Debug::Sink s;
  return s;
}

void keepInTail(LogLevel level, std::string_view text) {
  auto& lines = store();
  if (lines.size() >= Debug::kKeptLines) lines.erase(lines.begin(), lines.begin() + Debug::kKeptLines / 4);
  lines.push_back({level, std::string(text)});
}

void add(LogLevel level, std::string_view text) {
  keepInTail(level, text);
  const LogLine& line = store().back();
  if (echo()) echo()(line);
  if (sink()) sink()(line);
}
}  // namespace

void Debug::Log(std::string_view text) { add(LogLevel::Info, text); }
void Debug::LogError(std::string_view text) { add(LogLevel::Error, text); }
const std::vector<LogLine>& Debug::lines() { return store(); }
void Debug::clear() { store().clear(); }
void Debug::setEcho(bool on) { echo() = on ? terminalSink(stderr, false) : Sink(); }
void Debug::setSink(Sink s) { sink() = std::move(s); }

Debug::Sink Debug::terminalSink(std::FILE* out, bool errorsOnly) {
  // Shared because std::function copies its callable and the writer can't be copied; all copies of
  // the sink then fold into one run.
  auto writer = std::make_shared<RepeatFoldingWriter>(out);
  return [writer, errorsOnly](const LogLine& line) {
    if (!errorsOnly || line.level == LogLevel::Error) writer->write(line);
  };
}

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

void RepeatFoldingWriter::write(const LogLine& line) {
  if (last_ && last_->level == line.level && last_->text == line.text) {
    ++leftOut_;
    return;
  }
  // Closes the old run first: A, A, A, B prints A, "... repeated 2 times", then B.
  flush();
  print(line.level, line.text);
  last_ = line;
}

void RepeatFoldingWriter::flush() {
  if (last_ && leftOut_ > 0) print(last_->level, "... repeated " + std::to_string(leftOut_) + " times");
  leftOut_ = 0;
  std::fflush(out_);
}

void RepeatFoldingWriter::print(LogLevel level, std::string_view text) {
  std::fprintf(out_, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()), text.data());
}

}  // namespace eng
