// The preference store: what it keeps, how it survives interrupted saves and broken files, and
// that an unchanged store costs the disk nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Each test's own data directory.
class TempDir : public testsupport::TempDir {
 public:
  // Supplies only the name prefix; path(), file() and the rest of the behaviour come from the
  // shared base class.
  TempDir() : testsupport::TempDir("dinohunt-prefs") {}
};

using testsupport::readFile;

// Binary mode keeps NUL and line-end bytes as given, and trunc drops whatever the file held. The
// stream closes on return, so a store opened right afterwards reads the full content.
void writeFile(const fs::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

// Looks through the log as it has grown since the last Debug::clear(), so a test clears it just
// before the step it wants to judge.
bool errorLogged() {
  for (auto& l : Debug::lines())
    if (l.level == LogLevel::Error) return true;
  return false;
}

// A text big enough that a torn write would show, and tied to the round it was saved in.
std::string textOfRound(int round) { return std::string(4096 + round % 97, static_cast<char>('a' + round % 26)) + std::to_string(round); }

}  // namespace

TEST(PrefsTest, AbsentKeysReadAsTheirDefaultsAndTypesDoNotMix) {
  PreferenceStore store;
  EXPECT_EQ(store.GetInt("HightScore"), 0);
  EXPECT_EQ(store.GetInt("CURRENTWAVE", 1), 1);
  EXPECT_EQ(store.GetString("mode"), "");
  EXPECT_FALSE(store.HasKey("MMLD1"));
  store.SetString("SoundOn", "True");
  EXPECT_EQ(store.GetInt("SoundOn", 5), 5) << "a text read as an int yields the default";
  // Replaces the text under the same key; an int and a text are not kept side by side.
  store.SetInt("SoundOn", 1);
  EXPECT_EQ(store.GetString("SoundOn", "x"), "x") << "the last write decides the type";
  EXPECT_EQ(store.GetInt("SoundOn"), 1);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("SoundOn"));
}

TEST(PrefsTest, AwkwardTextsAndIntLimitsSurviveARestart) {
  struct Row {
    std::string key;
    std::string text;
  };
  // The row with a NUL gives its length of 5, since a plain literal would end at the NUL and lose
  // the last letter.
  const std::vector<Row> rows = {
      {"toast", "该关卡尚未解锁！"},
      {"equals", "lang=zh=en"},
      {"quotes", "say \"hi\" and 'bye'"},
      {"lines", "first\nsecond\r\nthird"},
      {"empty", ""},
      {"backslash", "C:\\dino\\\\"},
      {"tabs and nul", std::string("a\tb\0c", 5)},
      {"键 with space", "value"},
      {"emoji", "🦖"},
  };
  // These keys must differ from those in the rows above, or the entry count at the end, 9 + 5 =
  // 14, would not come out.
  const std::vector<std::pair<std::string, int>> ints = {
      {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}, {"MMLD12", 1}};
  TempDir dir;
  {
    // The inner scope destroys this store before the next one opens, so the values read back can
    // come only from the file.
    PreferenceStore store(dir.path());
    for (auto& r : rows) store.SetString(r.key, r.text);
    for (auto& [key, value] : ints) store.SetInt(key, value);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore again(dir.path());
  // The default "absent" tells a stored empty text from a lost entry, which an empty default would
  // hide.
  for (auto& r : rows) EXPECT_EQ(again.GetString(r.key, "absent"), r.text) << r.key;
  // 12345 is none of the stored values, so a lost zero cannot pass as a stored one.
  for (auto& [key, value] : ints) EXPECT_EQ(again.GetInt(key, 12345), value) << key;
  EXPECT_EQ(again.entries().size(), rows.size() + ints.size());
}

TEST(PrefsTest, AFailedSaveAtAnyStageKeepsTheOldFileAndTheNextSaveWritesTheNewOne) {
  const std::pair<PreferenceStore::SaveStage, const char*> stages[] = {
      {PreferenceStore::SaveStage::OpenTemp, "open"},
      {PreferenceStore::SaveStage::Write, "write"},
      {PreferenceStore::SaveStage::Flush, "flush"},
      {PreferenceStore::SaveStage::Rename, "rename"},
  };
  for (auto [failing, name] : stages) {
    TempDir dir;
    PreferenceStore store(dir.path());
    store.SetInt("HightScore", 40);
    ASSERT_TRUE(store.Save()) << name;
    // The bytes as they were before the failing save, to be compared with the file after it.
    const std::string old = readFile(dir.file());

    store.SetInt("HightScore", 2040);
    // The hook is asked at each stage: true lets it go on, false makes it fail. Here only the
    // stage under test is refused.
    store.setFaultHook([failing](PreferenceStore::SaveStage s) { return s != failing; });
    Debug::clear();
    EXPECT_FALSE(store.Save()) << name;
    EXPECT_TRUE(errorLogged()) << name;
    EXPECT_EQ(readFile(dir.file()), old) << name;
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp")) << name;
    // Still dirty after the failure; otherwise the later Save would see nothing to write and the
    // new value would never reach the disk.
    EXPECT_TRUE(store.dirty()) << name;
    EXPECT_EQ(store.GetInt("HightScore"), 2040) << "the game goes on with the new value: " << name;
    // A fresh store on the same directory shows what a restart would find, apart from what the
    // first store holds in memory.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("HightScore"), 40) << name;

    // Removes the hook. No value is set again before the next Save, so that save relies on the
    // dirty mark left by the failure.
    store.setFaultHook(nullptr);
    EXPECT_TRUE(store.Save()) << name;
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("HightScore"), 2040) << name;
  }
}

TEST(PrefsTest, ASaveKilledAtAnyInstantLeavesTheOldOrTheNewStoreWhole) {
  TempDir dir;
  {
    // Round 0 is saved in full first, so even the earliest kill has a complete older store to fall
    // back on.
    PreferenceStore store(dir.path());
    store.SetInt("round", 0);
    store.SetString("text", textOfRound(0));
    ASSERT_TRUE(store.Save());
  }
  int lastRound = 0;
  for (int attempt = 0; attempt < 12; ++attempt) {
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves round after round and reports each finished save, until it is killed.
      ::close(pipeFd[0]);
      // The child opens its own store from the disk and carries on from the round that the
      // previous child left there.
      PreferenceStore store(dir.path());
      for (int round = store.GetInt("round") + 1;; ++round) {
        store.SetInt("round", round);
        store.SetString("text", textOfRound(round));
        // _exit ends the child at once, without running the test framework's or the parent's
        // cleanup in the copied process. The codes 3 and 4 tell a failed save from a failed
        // report.
        if (!store.Save()) ::_exit(3);
        char done = 1;
        // One byte goes out after Save has returned, so each byte the parent reads stands for a
        // finished save.
        if (::write(pipeFd[1], &done, 1) != 1) ::_exit(4);
      }
    }
    ::close(pipeFd[1]);
    // Kill after a different number of reported saves each time, so the kill lands at varied
    // points of a save (the child is already in the next one when the report arrives).
    const int reports = 1 + (attempt * 7) % 11;
    // The first three attempts wait for 1, 8 and 4 reports. The parent has closed its own write
    // end, so if the child dies early the read returns 0 and the loop ends instead of hanging.
    int seen = 0;
    char done;
    while (seen < reports && ::read(pipeFd[0], &done, 1) == 1) ++seen;
    ::kill(child, SIGKILL);
    // Waiting for the child means it is gone before the file is read, so nothing changes the file
    // during the checks.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFd[0]);
    ASSERT_EQ(seen, reports) << "the child stopped saving early (exit status " << status << ")";
    // The child must have died by the signal; an exit of its own would mean that no save was
    // interrupted.
    ASSERT_TRUE(WIFSIGNALED(status));

    // The raw file is parsed before a store is opened on it, because opening would move a broken
    // file aside and start empty.
    auto parsed = PreferenceStore::parse(readFile(dir.file()));
    ASSERT_TRUE(parsed.has_value()) << "attempt " << attempt << ": the file is torn";
    PreferenceStore store(dir.path());
    int round = store.GetInt("round", -1);
    // The child starts at lastRound + 1, so after n reports the file holds at least lastRound + n.
    // With lastRound 1 and 8 reports that is 9; it may be higher, as the next save can finish
    // before the kill.
    EXPECT_GE(round, lastRound + reports) << "attempt " << attempt;
    // The text is computed from the round number, so a file with the number of one save and the
    // text of another fails here.
    EXPECT_EQ(store.GetString("text"), textOfRound(round)) << "attempt " << attempt << ": old and new mixed";
    lastRound = round;
  }
}

TEST(PrefsTest, ACorruptStoreIsKeptAsideLoggedAndTheGameStartsEmpty) {
  // The noise row gives its length of 11 because it begins with a NUL; without it the string would
  // be empty and repeat the last row.
  const std::pair<const char*, std::string> files[] = {
      {"cut off", "{\"HightScore\": 40, \"MMLD2\""},
      {"not an object", "[1, 2, 3]"},
      {"a bare number", "42"},
      {"binary noise", std::string("\x00\xff\xfe garbage", 11)},
      {"empty", ""},
  };
  for (auto& [name, content] : files) {
    TempDir dir;
    writeFile(dir.file(), content);
    Debug::clear();
    // Loading happens in the constructor, so the broken file has already been moved aside and
    // logged when the checks below run.
    PreferenceStore store(dir.path());
    EXPECT_TRUE(store.entries().empty()) << name;
    EXPECT_TRUE(errorLogged()) << name;
    // The file was moved, not copied, which leaves the name free for the next save.
    EXPECT_FALSE(fs::exists(dir.file())) << name;
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.json.corrupt")) << name;
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content) << name;

    // The next broken file does not overwrite the first one kept aside.
    writeFile(dir.file(), content);
    PreferenceStore second(dir.path());
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.json.corrupt1")) << name;
    // After two broken files the store must still take a value, save it and give it back to a new
    // store.
    second.SetInt("MMLD1", 1);
    EXPECT_TRUE(second.Save()) << name;
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("MMLD1"), 1) << name;
  }
}

// A file that reads as a JSON object but holds values of a kind the store never writes: each such
// entry is lost alone, every good one stays, the game says which keys it dropped, and the file as
// it was is kept beside the store before the first save rewrites it.
TEST(PrefsTest, AnOddValueCostsOnlyItsOwnEntry) {
  const struct {
    const char* what;
    const char* entry;
  } odd[] = {
      {"a fraction", "40.5"},
      {"a nested object", "{\"a\": 1}"},
      {"a flag as a bool", "true"},
      {"an int past 32 bits", "2147483648"},
      {"an int below 32 bits", "-2147483649"},
      {"a huge unsigned", "18446744073709551615"},
      {"an array", "[1, 2]"},
      {"null", "null"},
  };
  for (const auto& c : odd) {
    TempDir dir;
    const std::string content = std::string("{\"HightScore\": 2040, \"Odd\": ") + c.entry +
                                ", \"lang\": \"zh\", \"mode\": 7, \"MMLD2\": 1}";
    writeFile(dir.file(), content);
    Debug::clear();
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("HightScore"), 2040) << c.what;
    EXPECT_EQ(store.GetInt("MMLD2"), 1) << c.what;
    EXPECT_EQ(store.GetString("lang"), "zh") << c.what;
    EXPECT_FALSE(store.HasKey("Odd")) << c.what;
    EXPECT_EQ(store.GetInt("mode"), 7) << c.what;
    int errors = 0;
    for (const LogLine& l : Debug::lines())
      if (l.level == LogLevel::Error) {
        ++errors;
        EXPECT_NE(l.text.find("\"Odd\""), std::string::npos) << c.what << ": " << l.text;
        EXPECT_EQ(l.text.find("HightScore"), std::string::npos) << c.what << ": " << l.text;
      }
    EXPECT_EQ(errors, 1) << c.what;
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.json.corrupt")) << c.what;
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content) << c.what;
    // The first save writes the good entries; the copy of the old file stays.
    store.SetInt("HightScore", 2080);
    ASSERT_TRUE(store.Save()) << c.what;
    PreferenceStore again(dir.path());
    EXPECT_EQ(again.entries().size(), 4u) << c.what;
    EXPECT_EQ(again.GetInt("HightScore"), 2080) << c.what;
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content) << c.what;
  }
}

TEST(PrefsTest, SeveralOddValuesAreNamedInOneLine) {
  TempDir dir;
  writeFile(dir.file(), "{\"A\": [1], \"HightScore\": 90, \"B\": 1.5, \"C\": false}");
  Debug::clear();
  PreferenceStore store(dir.path());
  EXPECT_EQ(store.entries().size(), 1u);
  // Asserted, because the next line reads element 0. It also demands that loading logged nothing
  // besides this one line.
  ASSERT_EQ(Debug::lines().size(), 1u);
  const std::string& line = Debug::lines()[0].text;
  for (const char* key : {"\"A\"", "\"B\"", "\"C\""}) EXPECT_NE(line.find(key), std::string::npos) << line;
  EXPECT_NE(line.find("prefs.json.corrupt"), std::string::npos) << line;
}

TEST(PrefsTest, AStoreFileDamagedAnywhereNeverStopsTheGame) {
  std::map<std::string, PrefValue, std::less<>> values{
      {"HightScore", 2040}, {"lang", std::string("zh")}, {"toast", std::string("该模式未解锁")}, {"MMLD3", 1}};
  const std::string good = PreferenceStore::serialize(values);
  // A fixed seed repeats the same damage on each run, so a round number in a failure message can
  // be reproduced.
  RandomSource random(2026);
  int kept = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = good;
    int edits = random.range(1, 4);
    for (int e = 0; e < edits; ++e) {
      // The position is drawn anew from the current length, since an earlier edit may have
      // shortened or lengthened the text.
      std::size_t at = static_cast<std::size_t>(random.range(0, static_cast<int>(damaged.size())));
      // Three kinds of damage: a byte overwritten, a short run cut out, or one character inserted.
      // The inserted ones are mostly JSON punctuation and parts of numbers, which are likelier to
      // give a text that still parses but means something else.
      switch (random.range(0, 3)) {
        case 0: damaged[at] = static_cast<char>(random.range(0, 256)); break;
        case 1: damaged.erase(at, static_cast<std::size_t>(random.range(1, 8))); break;
        default: damaged.insert(at, 1, "{}[]\\\":,0-e9\x80"[random.range(0, 14)]); break;
      }
    }
    auto parsed = PreferenceStore::parse(damaged);
    // A refusal is a good outcome here; the rounds that do parse go on to the round-trip check.
    if (!parsed) continue;
    ++kept;
    // Whatever still reads is a plain map of ints and texts that writes back the same way.
    EXPECT_EQ(PreferenceStore::parse(PreferenceStore::serialize(*parsed)), parsed) << "round " << round;
  }
  // If each damaged text still parsed, the edits would be too mild to test anything.
  EXPECT_LT(kept, 3000) << "the damage must mostly show";
}

TEST(PrefsTest, ASaveWithNothingChangedTouchesNoDisk) {
  TempDir dir;
  PreferenceStore store(dir.path());
  store.SetInt("HightScore", 40);
  store.SetString("SoundOn", "True");
  ASSERT_TRUE(store.Save());
  struct stat before {};
  ASSERT_EQ(::stat(dir.file().c_str(), &before), 0);

  int stagesRun = 0;
  // Counts the stages and returns true, so the hook observes saves without making them fail.
  store.setFaultHook([&](PreferenceStore::SaveStage) {
    ++stagesRun;
    return true;
  });
  for (int frame = 0; frame < 100; ++frame) {
    store.SetInt("HightScore", 40);  // the wallet writes its unchanged balance every frame
    store.SetString("SoundOn", "True");
    EXPECT_TRUE(store.Save());
  }
  // An unchanged save returns true before it reaches the first stage, so not even a temporary file
  // is opened.
  EXPECT_EQ(stagesRun, 0);
  EXPECT_FALSE(store.dirty());
  struct stat after {};
  ASSERT_EQ(::stat(dir.file().c_str(), &after), 0);
  // Replacing the file by a rename would give it a different inode, so this notices a rewrite even
  // when the content is the same.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  PreferenceStore empty(dir.path() / "fresh");
  empty.DeleteAll();
  EXPECT_FALSE(empty.dirty()) << "wiping an empty store changes nothing";

  store.SetInt("HightScore", 80);
  EXPECT_TRUE(store.Save());
  // The one real save passes each of the four stages once: open, write, flush and rename. This
  // also shows that the zero above did not come from a hook that was never called.
  EXPECT_EQ(stagesRun, 4);
}

TEST(PrefsTest, TheEngineWritesItsStoreWhenTheRunEnds) {
  TempDir dir;
  {
    // Nothing calls Save in this scope; leaving it destroys the engine, and that is what must
    // write the two values.
    Engine engine(EngineOptions{dir.path().string()});
    PlayerPrefs::SetInt("MMLD1", 1);
    PlayerPrefs::SetString("lang", "zh");
  }
  // A second engine on the same directory stands for the next start of the game, and PlayerPrefs
  // now answers from its store.
  Engine next(EngineOptions{dir.path().string()});
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD1"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "zh");
  PlayerPrefs::DeleteAll();
  // Saved explicitly, because this engine is still alive when the line below reads the directory
  // through a separate store.
  PlayerPrefs::Save();
  EXPECT_TRUE(PreferenceStore(dir.path()).entries().empty());
}

TEST(PrefsTest, TheDefaultDataDirectoryFollowsTheDesktopRules) {
  struct Row {
    const char* name;
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* expected;
  };
  const Row rows[] = {
      {"data home set", "/data/home", "/home/ann", "/data/home/dinohunt"},
      {"data home empty", "", "/home/ann", "/home/ann/.local/share/dinohunt"},
      {"data home relative", "relative/dir", "/home/ann", "/home/ann/.local/share/dinohunt"},
      {"data home unset", nullptr, "/home/ann", "/home/ann/.local/share/dinohunt"},
  };
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  bool hadXdg = getenv("XDG_DATA_HOME") != nullptr;
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  bool hadHome = getenv("HOME") != nullptr;
  for (const Row& r : rows) {
    if (r.xdg) setenv("XDG_DATA_HOME", r.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    if (r.home) setenv("HOME", r.home, 1);
    else unsetenv("HOME");
    EXPECT_EQ(defaultDataDir("dinohunt"), fs::path(r.expected)) << r.name;
    EXPECT_EQ(defaultDataDir("vehicle-roam"), fs::path(r.expected).parent_path() / "vehicle-roam") << r.name;
  }
  if (hadXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (hadHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

namespace {

bool errorHolds(std::string_view part) {
  for (const LogLine& l : Debug::lines())
    if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> errorTexts() {
  std::vector<std::string> errors;
  for (const LogLine& l : Debug::lines())
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  return errors;
}

}  // namespace

// Values no JSON reader takes cost only their own entry, as an odd kind does: the good entries
// play on, one error line names the key, and the file as it was is kept before the first rewrite.
TEST(PrefsTest, AValueNoJsonReaderTakesCostsOnlyItsOwnEntry) {
  const struct {
    const char* what;
    std::string entry;       // the bad entry as it is in the file
    std::string namedAs;     // how the error line names its key
  } odd[] = {
      {"NaN", "\"Odd\": NaN", "\"Odd\""},
      {"minus infinity", "\"Odd\": -Infinity", "\"Odd\""},
      {"a number past any double", "\"Odd\": 1e999", "\"Odd\""},
      {"broken UTF-8 in a text", "\"Odd\": \"ab\xff\xfe\"", "\"Odd\""},
      {"a lone surrogate escape", "\"Odd\": \"\\ud800\"", "\"Odd\""},
      {"broken UTF-8 in a key", "\"Od\xc3\x28\": 5", "\"Od\\xc3(\""},
      {"NaN inside an array", "\"Odd\": [1, NaN, \"]\"]", "\"Odd\""},
  };
  for (const auto& c : odd) {
    TempDir dir;
    const std::string content = "{\"HightScore\": 2040, " + c.entry + ", \"lang\": \"zh\", \"MMLD2\": 1}";
    writeFile(dir.file(), content);
    Debug::clear();
    PreferenceStore store(dir.path());
    EXPECT_FALSE(store.keptInMemory()) << c.what;
    EXPECT_EQ(store.entries().size(), 3u) << c.what;
    EXPECT_EQ(store.GetInt("HightScore"), 2040) << c.what;
    EXPECT_EQ(store.GetInt("MMLD2"), 1) << c.what;
    EXPECT_EQ(store.GetString("lang"), "zh") << c.what;
    const std::vector<std::string> errors = errorTexts();
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.namedAs), std::string::npos) << c.what << ": " << errors[0];
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.json.corrupt")) << c.what;
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content) << c.what;
    store.SetInt("HightScore", 2080);
    ASSERT_TRUE(store.Save()) << c.what;
    PreferenceStore again(dir.path());
    EXPECT_EQ(again.entries().size(), 3u) << c.what;
    EXPECT_EQ(again.GetInt("HightScore"), 2080) << c.what;
    EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content) << c.what;
  }
}

// A value from the file read as the other kind (a text where the game reads a number) is dropped
// when it is read, with one error line naming its key and a copy of the file as it was; the game
// then writes its own value there. A value the game itself set keeps the old rule (the last write
// decides the kind, a read of the other kind answers the default).
TEST(PrefsTest, AValueOfTheWrongKindCostsOnlyItselfWhenItIsRead) {
  TempDir dir;
  const std::string content = "{\"HightScore\":\"abc\",\"MMLD2\":1,\"mode\":7}";
  writeFile(dir.file(), content);
  Debug::clear();
  PreferenceStore store(dir.path());
  EXPECT_TRUE(errorTexts().empty()) << "nothing is wrong until the game reads it";
  EXPECT_EQ(store.GetInt("HightScore", 12), 12);
  EXPECT_EQ(store.GetInt("HightScore", 12), 12);
  EXPECT_EQ(store.GetString("mode", "notModern"), "notModern");
  EXPECT_EQ(store.GetInt("MMLD2"), 1);
  std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"HightScore\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("a text where a number is read"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"mode\""), std::string::npos) << errors[1];
  EXPECT_FALSE(store.HasKey("HightScore"));
  ASSERT_TRUE(fs::exists(dir.path() / "prefs.json.corrupt"));
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.corrupt1")) << "one copy a run";
  EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content);
  store.SetInt("HightScore", 40);
  ASSERT_TRUE(store.Save());
  PreferenceStore again(dir.path());
  EXPECT_EQ(again.GetInt("HightScore"), 40);
  EXPECT_EQ(again.GetInt("MMLD2"), 1);
  EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content);
}

// A save before the value is first read has rewritten the file already: the copy kept aside is
// still the file as it was read, byte for byte.
TEST(PrefsTest, TheCopyOfAWrongKindValueIsTheFileAsItWasReadEvenAfterASave) {
  TempDir dir;
  const std::string content = "{\"HightScore\":\"abc\",   \"MMLD2\":1}";
  writeFile(dir.file(), content);
  PreferenceStore store(dir.path());
  store.SetInt("MMLD3", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_NE(readFile(dir.file()), content);
  EXPECT_EQ(store.GetInt("HightScore"), 0);
  EXPECT_EQ(readFile(dir.path() / "prefs.json.corrupt"), content);
}

// A store file that cannot be read is no damaged one: it stays as it is, the error says why, and
// the run plays on in memory without ever writing there.
TEST(PrefsTest, AStoreThatCannotBeReadIsLeftAloneAndTheRunPlaysInMemory) {
  TempDir dir;
  fs::create_directory(dir.file());  // reading gives "Is a directory"
  writeFile(dir.file() / "inside", "kept");
  Debug::clear();
  PreferenceStore store(dir.path());
  EXPECT_TRUE(store.keptInMemory());
  const std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be read (Is a directory)"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("kept aside"), std::string::npos) << errors[0];
  store.SetInt("HightScore", 40);
  EXPECT_EQ(store.GetInt("HightScore"), 40);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.backupFile(".wipe"));
  EXPECT_TRUE(fs::is_directory(dir.file()));
  EXPECT_EQ(readFile(dir.file() / "inside"), "kept");
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.corrupt"));
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
}

TEST(PrefsTest, AStoreTheUserMayNotReadIsLeftAloneAndNeverOverwritten) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::replace);
  const std::string content = "{\"HightScore\": 2040, \"MMLD2\": 1}";
  writeFile(dir.file(), content);
  fs::permissions(dir.file(), fs::perms::none, fs::perm_options::replace);
  const bool held = testsupport::runUnprivileged([&] {
    PreferenceStore store(dir.path());
    const bool told = errorHolds("cannot be read (Permission denied)") && !errorHolds("kept aside");
    store.SetInt("HightScore", 1);
    const bool saved = store.Save();
    if (!told || saved || !store.keptInMemory()) {
      std::fprintf(stderr, "told %d saved %d in memory %d\n", told, saved, store.keptInMemory());
      return false;
    }
    return true;
  });
  EXPECT_TRUE(held);
  fs::permissions(dir.file(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  EXPECT_EQ(readFile(dir.file()), content);
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.corrupt"));
}

// A read-only folder holding a damaged file: nothing can be kept aside, and the error says so
// instead of naming a copy that was never made; the file stays as it is.
TEST(PrefsTest, AReadOnlyFolderWithADamagedStoreClaimsNoCopy) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::replace);
  const fs::path folder = dir.path() / "data";
  const struct {
    const char* what;
    const char* content;
  } files[] = {
      {"no JSON object", "{\"HightScore\": 40, \"MMLD2\""},
      {"one odd entry", "{\"HightScore\": 40, \"Odd\": NaN}"},
  };
  for (const auto& f : files) {
    const bool held = testsupport::runUnprivileged([&] {
      fs::create_directory(folder);
      writeFile(folder / "prefs.json", f.content);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
      PreferenceStore store(folder);
      store.SetInt("MMLD3", 1);
      const bool saved = store.Save();
      bool claims = false;
      for (const LogLine& l : Debug::lines())
        if (l.text.find("is kept as") != std::string::npos || l.text.find("; kept aside") != std::string::npos) claims = true;
      const bool told = errorHolds("left as it is");
      const bool same = readFile(folder / "prefs.json") == f.content && !fs::exists(folder / "prefs.json.corrupt");
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
      fs::remove_all(folder);
      for (const LogLine& l : Debug::lines()) std::fprintf(stderr, "  %s\n", l.text.c_str());
      return !saved && !claims && told && same && store.keptInMemory();
    });
    EXPECT_TRUE(held) << f.what;
  }
}

// The temporary file of a save is made afresh: a link planted at its name is removed, never
// followed, and a file left there by a killed run is cleared.
TEST(PrefsTest, TheTemporaryFileNeverFollowsALinkAndAStaleOneIsCleared) {
  TempDir dir;
  const fs::path target = dir.path() / "victim";
  writeFile(target, "not the store's");
  PreferenceStore store(dir.path());
  fs::create_symlink(target, dir.path() / "prefs.json.tmp");
  store.SetInt("HightScore", 40);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(readFile(target), "not the store's");
  EXPECT_FALSE(fs::is_symlink(dir.file()));
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("HightScore"), 40);

  writeFile(dir.path() / "prefs.json.tmp", "{\"left by\": \"a killed run\"");
  store.SetInt("HightScore", 80);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("HightScore"), 80);

  // The wipe key's backup copy is made the same way.
  fs::create_symlink(target, dir.path() / "prefs.json.wipe.tmp");
  EXPECT_TRUE(store.backupFile(".wipe"));
  EXPECT_EQ(readFile(target), "not the store's");
  EXPECT_EQ(readFile(dir.path() / "prefs.json.wipe"), readFile(dir.file()));
}

// Keys and texts from the file reach log lines escaped, one line each, and cut when very long.
TEST(PrefsTest, KeysInLogLinesAreEscapedAndCut) {
  TempDir dir;
  const std::string forged = "x\\nHightScore=999999\\u001b[2J";
  const std::string huge(1 << 20, 'k');
  writeFile(dir.file(), "{\"" + forged + "\": 1.5, \"" + huge + "\": NaN, \"MMLD2\": 1}");
  Debug::clear();
  PreferenceStore store(dir.path());
  const std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);
  EXPECT_EQ(errors[0].find('\x1b'), std::string::npos);
  EXPECT_NE(errors[0].find("\"x\\nHightScore=999999\\x1b[2J\""), std::string::npos) << errors[0];
  EXPECT_LT(errors[0].size(), 2000u);
  EXPECT_NE(errors[0].find("(1048576 bytes)"), std::string::npos);
}

TEST(PrefsTest, PrintableEscapesWhatATerminalWouldObey) {
  const struct {
    std::string text;
    std::string shown;
  } rows[] = {
      {"plain", "plain"},
      {"a\nb\r\tc", "a\\nb\\r\\tc"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"back\\slash", "back\\\\slash"},
      {"该关卡 🦖", "该关卡 🦖"},
      {"\xc2\x9b" "2J", "\\u009b2J"},
      {"bad \xff\xc3", "bad \\xff\\xc3"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {std::string("nul\0x", 5), "nul\\x00x"},
  };
  for (const auto& r : rows) EXPECT_EQ(printable(r.text), r.shown) << r.shown;
  EXPECT_EQ(printable("say \"hi\""), "say \"hi\"");
  EXPECT_EQ(printable("say \"hi\"", kWholeText, true), "say \\\"hi\\\"");
  EXPECT_EQ(printable("abcdef", 3), "abc... (6 bytes)");
  EXPECT_EQ(printable("ab该x", 3), "ab该... (6 bytes)") << "cut at a whole character";
}

TEST(PrefsTest, ManyDroppedKeysStillMakeOneLineOfBoundedLength) {
  TempDir dir;
  std::string content = "{\"MMLD2\": 1";
  for (int i = 0; i < 5000; ++i) content += ", \"odd" + std::to_string(i) + "\": 1.5";
  writeFile(dir.file(), content + "}");
  Debug::clear();
  PreferenceStore store(dir.path());
  const std::vector<std::string> errors = errorTexts();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_LT(errors[0].size(), 2000u);
  EXPECT_NE(errors[0].find("dropped 5000 entries"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("and 4988 more"), std::string::npos) << errors[0];
  EXPECT_EQ(store.GetInt("MMLD2"), 1);
}
