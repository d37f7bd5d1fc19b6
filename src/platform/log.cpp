// Debug log lines, kept for tests and written to the terminal by the players.
#include "platform/log.h"

#include <string>

namespace eng {

namespace {
// A function-local static is built on first use, so a line logged while other globals are still
// being constructed finds a ready store.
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
  // At 20000 kept lines the oldest 5000 go in one erase, so the cost of shifting the rest is paid
  // once per 5000 lines and not on every call.
  if (lines.size() >= Debug::kKeptLines) lines.erase(lines.begin(), lines.begin() + Debug::kKeptLines / 4);
  lines.push_back({level, std::string(text)});
}

void add(LogLevel level, std::string_view text) {
  keepInTail(level, text);
  // This reference points into the store and holds only until the store next changes; a sink that
  // needs the line later must copy it, as RepeatFoldingWriter does.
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
  // std::function needs a copyable callable and the writer cannot be copied, so copies of the sink
  // share one; when the last copy goes, its destructor flushes the pending repeat count.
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
  // The same line three times prints once and leaves leftOut_ at 2, reported as "... repeated 2
  // times" when the run ends.
  if (last_ && last_->level == line.level && last_->text == line.text) {
    ++leftOut_;
    return;
  }
  // Must come before last_ is replaced, since the repeat count belongs to the old run and takes
  // its level.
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

namespace {
// The length of the valid UTF-8 character at the start of `text`, or 0 when its first byte starts
// none (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF).
std::size_t utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned lowest = 0;
  // 0xc0 and 0xc1 could only begin overlong forms, and bytes above 0xf4 only code points past the
  // Unicode range.
  if (first >= 0xc2 && first <= 0xdf) length = 2, lowest = 0x80;
  else if (first >= 0xe0 && first <= 0xef) length = 3, lowest = 0x800;
  else if (first >= 0xf0 && first <= 0xf4) length = 4, lowest = 0x10000;
  else return 0;
  if (text.size() < length) return 0;
  // Keeps the payload bits of the first byte: 5, 4 or 3 for lengths 2, 3 and 4. For c3 a9 that is
  // 3, and the loop makes it (3 << 6) | 0x29 = 0xe9.
  unsigned code = first & (0x3f >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3f);
  }
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (int d = digits - 1; d >= 0; --d) out += kDigits[(value >> (4 * d)) & 0xf];
}
}  // namespace

std::string printable(std::string_view text, std::size_t limit, bool quotes) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // Tested only between characters and against input bytes, so a character begun before the
    // limit is written whole and escapes may make the output longer than the limit.
    if (at >= limit) {
      out += "... (" + std::to_string(text.size()) + " bytes)";
      break;
    }
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8Length(text.substr(at));
    if (length == 0) {
      appendHex(out, "\\x", c, 2);
      // Skips just the one bad byte, so a valid character right after it is still recognised.
      ++at;
      continue;
    }
    if (length == 1) {
      if (c == '\\') out += "\\\\";
      else if (c == '"' && quotes) out += "\\\"";
      else if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\t') out += "\\t";
      else if (c < 0x20 || c == 0x7f) appendHex(out, "\\x", c, 2);
      else out += static_cast<char>(c);
    } else if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) {
      appendHex(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);  // a C1 control
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

std::string quotedForLog(std::string_view text) { return "\"" + printable(text, 120, true) + "\""; }

}  // namespace eng
