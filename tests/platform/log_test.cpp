// The log on a terminal: a run of identical lines is written once with its count, while the
// in-memory log and every sink still see each call, and a long session keeps only a tail.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/log.h"

using namespace eng;

namespace {

// Flushes pending output, then reads the whole file from its start, so a test compares every byte
// written so far. It leaves the file open; the caller closes it.
std::string contentOf(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  // The character stays an int until after the EOF test, because a char could not tell EOF from a
  // real byte in the UTF-8 text.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

}  // namespace

TEST(LogTerminalTest, IdenticalConsecutiveLinesAreWrittenOnceWithTheirCount) {
  const struct {
    const char* what;
    std::vector<LogLine> lines;
    const char* written;
  } cases[] = {
      {"one line", {{LogLevel::Error, "on nav mesh"}}, "error: on nav mesh\n"},
      {"a run of four",
       {{LogLevel::Error, "on nav mesh"}, {LogLevel::Error, "on nav mesh"}, {LogLevel::Error, "on nav mesh"},
        {LogLevel::Error, "on nav mesh"}, {LogLevel::Info, "Wave Completed!"}},
       "error: on nav mesh\nerror: ... repeated 3 times\nWave Completed!\n"},
      {"a run ends with the writer",
       {{LogLevel::Info, "开始游戏"}, {LogLevel::Info, "0"}, {LogLevel::Info, "0"}},
       "开始游戏\n0\n... repeated 1 times\n"},
      {"same text, other level",
       {{LogLevel::Info, "no wallet"}, {LogLevel::Error, "no wallet"}},
       "no wallet\nerror: no wallet\n"},
      {"alternating lines are all written",
       {{LogLevel::Info, "a"}, {LogLevel::Info, "b"}, {LogLevel::Info, "a"}, {LogLevel::Info, "b"}},
       "a\nb\na\nb\n"},
  };
  for (const auto& c : cases) {
    // A fresh file for each case keeps one case's output out of the next comparison.
    std::FILE* out = std::tmpfile();
    {
      // The inner scope ends the writer before the file is read. In the case with two "0" lines
      // nothing follows the run, so its count of 1 is written only when the writer is destroyed.
      RepeatFoldingWriter writer(out);
      for (const LogLine& line : c.lines) writer.write(line);
    }
    EXPECT_EQ(contentOf(out), c.written) << c.what;
    std::fclose(out);
  }
}

TEST(LogTerminalTest, ThePlayersErrorSinkFoldsWhileCaptureSeesEveryCall) {
  Debug::clear();
  std::FILE* out = std::tmpfile();
  std::vector<std::string> captured;
  Debug::Sink terminal = Debug::terminalSink(out, true);
  // The lambda holds the terminal sink by reference, so it is removed from Debug before that sink
  // is reset below.
  Debug::setSink([&](const LogLine& line) {
    captured.push_back(line.text);
    terminal(line);
  });
  // The first of 2697 calls is written as it stands and the other 2696 become the count. The Info
  // banner reaches the capture but not the terminal, giving 2697 + 1 + 1 = 2699 captured lines.
  for (int i = 0; i < 2697; ++i) Debug::LogError("on nav mesh");
  Debug::Log("banner 返回菜单");
  Debug::LogError("WaveSpawner: no wave at index 3; nothing is released");
  Debug::setSink(nullptr);
  terminal = nullptr;  // the writer ends with its sink
  EXPECT_EQ(contentOf(out),
            "error: on nav mesh\nerror: ... repeated 2696 times\n"
            "error: WaveSpawner: no wave at index 3; nothing is released\n");
  EXPECT_EQ(captured.size(), 2699u);
  EXPECT_EQ(Debug::count("on nav mesh"), 2697);
  EXPECT_EQ(Debug::lines().size(), 2699u);
  std::fclose(out);
  Debug::clear();
}

TEST(LogTerminalTest, ALongSessionKeepsABoundedTailOfTheNewestLines) {
  Debug::clear();
  // Three times the limit plus 17 overruns the log repeatedly and ends off a multiple of the
  // limit. The size may then lie anywhere from three quarters of the limit up to the limit.
  const int total = static_cast<int>(Debug::kKeptLines) * 3 + 17;
  for (int i = 0; i < total; ++i) Debug::Log(std::to_string(i));
  EXPECT_LE(Debug::lines().size(), Debug::kKeptLines);
  EXPECT_GE(Debug::lines().size(), Debug::kKeptLines * 3 / 4);
  EXPECT_EQ(Debug::lines().back().text, std::to_string(total - 1));
  // The tail is whole: the kept lines are the newest ones, in order.
  const int first = std::stoi(Debug::lines().front().text);
  // Starting from the oldest kept number, each entry must be one higher than the last, so a gap or
  // a swap in the tail fails here.
  for (std::size_t i = 0; i < Debug::lines().size(); ++i) ASSERT_EQ(Debug::lines()[i].text, std::to_string(first + static_cast<int>(i)));
  Debug::clear();
}
