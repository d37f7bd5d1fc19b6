// What the saved progress survives: a full disk or a directory that refuses writes, a save killed
// in the middle of any step, and a second game started on the same data directory.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

using namespace eng;
namespace fs = std::filesystem;
using Stage = PreferenceStore::SaveStage;

namespace {

// Each test's own data directory.
class TempDir : public testsupport::TempDir {
 public:
  TempDir() : testsupport::TempDir("dinohunt-faults") {}
};

using testsupport::readFile;

int linesAt(LogLevel level, const std::string& holding) {
  int n = 0;
  for (auto& l : Debug::lines())
    if (l.level == level && l.text.find(holding) != std::string::npos) ++n;
  return n;
}

int errorLines() { return linesAt(LogLevel::Error, ""); }

// A pipe between a test and its forked child, one byte per message.
struct Channel {
  int fd[2] = {-1, -1};
  Channel() {
    if (::pipe(fd) != 0) ADD_FAILURE() << "pipe failed";
  }
  ~Channel() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  // Each side keeps only its own end, so the reader sees the end of the pipe when the writer goes.
  void keepReadEnd() { closeEnd(1); }
  void keepWriteEnd() { closeEnd(0); }
  void closeEnd(int end) {
    if (fd[end] >= 0) ::close(fd[end]);
    fd[end] = -1;
  }
  bool send(char c) const { return ::write(fd[1], &c, 1) == 1; }
  bool receive(char& c) const { return ::read(fd[0], &c, 1) == 1; }
};

int exitCodeOf(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string textOfRound(int round) { return std::string(4096 + round % 89, static_cast<char>('a' + round % 26)) + std::to_string(round); }

}  // namespace

TEST(StorageFaultsTest, AFailingDiskIsLoggedOnceWhileTheWalletSavesEveryFrameAndItsRecoveryOnce) {
  const std::pair<Stage, const char*> faults[] = {
      {Stage::OpenTemp, "read-only directory"},
      {Stage::Write, "full disk"},
      {Stage::Flush, "lost device"},
      {Stage::Rename, "rename refused"},
  };
  for (auto [failing, name] : faults) {
    TempDir dir;
    Engine engine(EngineOptions{dir.path().string()});
    PreferenceStore& store = engine.prefs();
    store.SetInt("HightScore", 40);
    ASSERT_TRUE(store.Save()) << name;
    const std::string old = readFile(dir.file());

    bool diskBroken = true;
    store.setFaultHook([&](Stage s) { return !diskBroken || s != failing; });
    Debug::clear();
    // Five seconds of hunting with coins changing every frame: every save fails.
    for (int frame = 1; frame <= 300; ++frame) {
      store.SetInt("HightScore", 40 + frame);
      EXPECT_FALSE(store.Save()) << name;
    }
    EXPECT_EQ(errorLines(), 1) << name << ": the log must not grow by a line a frame";
    EXPECT_EQ(linesAt(LogLevel::Error, "the previous file is kept"), 1) << name;
    EXPECT_EQ(readFile(dir.file()), old) << name;
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp")) << name;
    EXPECT_EQ(store.GetInt("HightScore"), 340) << name << ": the game goes on with its coins in memory";

    diskBroken = false;
    store.SetInt("HightScore", 341);
    EXPECT_TRUE(store.Save()) << name;
    EXPECT_EQ(linesAt(LogLevel::Info, "works again"), 1) << name;
    EXPECT_EQ(PreferenceStore::parse(readFile(dir.file()))->at("HightScore"), PrefValue(341)) << name;
    store.SetInt("HightScore", 342);
    EXPECT_TRUE(store.Save()) << name;
    EXPECT_EQ(linesAt(LogLevel::Info, "works again"), 1) << name << ": a healthy save says nothing";

    // A new run of failures is news again.
    diskBroken = true;
    store.SetInt("HightScore", 343);
    EXPECT_FALSE(store.Save()) << name;
    EXPECT_EQ(errorLines(), 2) << name;
    store.setFaultHook(nullptr);
  }
}

// Faults the system itself raises, not the hook: a file size limit makes the write fail part way
// (as a full disk does), and a directory where the temporary file belongs makes its creation
// fail. Both work as root, which ignores permissions. Each runs in a forked child so the limit
// stays there.
TEST(StorageFaultsTest, ASaveTheSystemRefusesKeepsTheOldFileAndTheProgressInMemory) {
  enum class Fault { FileSizeLimit, TempIsADirectory };
  const std::pair<Fault, const char*> faults[] = {{Fault::FileSizeLimit, "file size limit"},
                                                  {Fault::TempIsADirectory, "temporary path taken"}};
  for (auto [fault, name] : faults) {
    TempDir dir;
    {
      PreferenceStore store(dir.path());
      store.SetInt("HightScore", 40);
      ASSERT_TRUE(store.Save()) << name;
    }
    const std::string old = readFile(dir.file());
    if (fault == Fault::TempIsADirectory) fs::create_directory(dir.path() / "prefs.json.tmp");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(dir.path());
      if (fault == Fault::FileSizeLimit) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
      }
      store.SetInt("HightScore", 2040);
      store.SetString("note", textOfRound(1));
      Debug::clear();
      if (store.Save()) ::_exit(11);
      if (errorLines() != 1) ::_exit(12);
      if (store.GetInt("HightScore") != 2040 || !store.dirty()) ::_exit(13);
      if (readFile(dir.file()) != old) ::_exit(14);
      ::_exit(0);
    }
    EXPECT_EQ(exitCodeOf(child), 0) << name;
    EXPECT_EQ(readFile(dir.file()), old) << name;
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("HightScore"), 40) << name;
  }
}

// Root writes into read-only directories, so the store runs in a child that has become an
// ordinary user (as a player is); the child owns a folder inside the test's own.
TEST(StorageFaultsTest, AReadOnlyDataDirectoryKeepsTheOldFileAndTheNextSaveAfterItOpensWrites) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::replace);
  const fs::path folder = dir.path() / "data";
  const bool held = testsupport::runUnprivileged([&] {
    std::string failed;
    auto check = [&](bool ok, const char* what) {
      if (!ok) failed += std::string(" ") + what + ";";
    };
    PreferenceStore store(folder);
    store.SetInt("HightScore", 40);
    check(store.Save(), "the first save");
    const std::string old = readFile(folder / "prefs.json");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    Debug::clear();
    store.SetInt("HightScore", 2040);
    check(!store.Save(), "a save into the read-only folder fails");
    store.SetInt("HightScore", 2080);
    check(!store.Save(), "the next one too");
    check(errorLines() == 1, "one error line");
    check(readFile(folder / "prefs.json") == old, "the old file kept");
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    check(store.Save(), "the save after the folder opens");
    check(PreferenceStore(folder).GetInt("HightScore") == 2080, "the new value read back");
    if (!failed.empty()) std::fprintf(stderr, "failed:%s\n", failed.c_str());
    return failed.empty();
  });
  EXPECT_TRUE(held);
}

// The child reports every step of every save as it reaches it; the test kills it right after a
// chosen step, a different one each attempt, so kills land inside each step in turn.
TEST(StorageFaultsTest, ASaveLoopKilledInsideEveryStepLeavesTheOldOrTheNewStoreWhole) {
  TempDir dir;
  {
    PreferenceStore store(dir.path());
    store.SetInt("round", 0);
    store.SetString("text", textOfRound(0));
    ASSERT_TRUE(store.Save());
  }
  int lastRound = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    // The child reports each step and waits for the go-ahead, so the kill lands exactly inside
    // the chosen step however slow the machine is.
    Channel steps, goAhead;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      steps.keepWriteEnd();
      goAhead.keepReadEnd();
      PreferenceStore store(dir.path());
      store.setFaultHook([&](Stage s) {
        steps.send(static_cast<char>(s));
        char go;
        if (!goAhead.receive(go)) ::_exit(4);
        return true;
      });
      for (int round = store.GetInt("round") + 1;; ++round) {
        store.SetInt("round", round);
        store.SetString("text", textOfRound(round));
        if (!store.Save()) ::_exit(3);
      }
    }
    steps.keepReadEnd();
    goAhead.keepWriteEnd();
    // Whole saves first (1 to 3 of them), then the chosen step of the next one.
    const int wholeSaves = 1 + attempt % 3;
    const int stepsBeforeKill = wholeSaves * 4 + attempt % 4 + 1;
    int seen = 0;
    char step;
    while (seen < stepsBeforeKill && steps.receive(step)) {
      ++seen;
      if (seen < stepsBeforeKill) goAhead.send('g');
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(seen, stepsBeforeKill) << "the child stopped saving early (status " << status << ")";

    auto parsed = PreferenceStore::parse(readFile(dir.file()));
    ASSERT_TRUE(parsed.has_value()) << "attempt " << attempt << ": the file is torn";
    PreferenceStore store(dir.path());
    const int round = store.GetInt("round", -1);
    EXPECT_GE(round, lastRound + wholeSaves) << "attempt " << attempt << ": a finished save was lost";
    EXPECT_LE(round, lastRound + wholeSaves + 1) << "attempt " << attempt;
    EXPECT_EQ(store.GetString("text"), textOfRound(round)) << "attempt " << attempt << ": old and new mixed";
    lastRound = round;
  }
}

TEST(StorageFaultsTest, ASecondGameOnTheSameDirectoryIsToldAndSavesNothingWhileTheFirstSavesOn) {
  TempDir dir;
  Channel toParent, toChild;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The first game: it owns the directory and keeps saving.
    toParent.keepWriteEnd();
    toChild.keepReadEnd();
    PreferenceStore store(dir.path());
    if (store.readOnly()) ::_exit(20);
    store.SetInt("HightScore", 100);
    if (!store.Save()) ::_exit(21);
    toParent.send('r');
    char go;
    if (!toChild.receive(go)) ::_exit(22);
    store.SetInt("HightScore", 200);
    toParent.send(store.Save() ? 's' : 'f');
    if (!toChild.receive(go)) ::_exit(0);  // the test closed the pipe: the first game ends
    ::_exit(0);
  }
  toParent.keepReadEnd();
  toChild.keepWriteEnd();
  char reply = 0;
  ASSERT_TRUE(toParent.receive(reply)) << "the first game did not start (status " << exitCodeOf(child) << ")";

  Debug::clear();
  {
    Engine second(EngineOptions{dir.path().string()});
    PreferenceStore& store = second.prefs();
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(linesAt(LogLevel::Error, dir.path().string() + " is in use by another running game"), 1);
    EXPECT_EQ(store.GetInt("HightScore"), 100) << "the second game reads the saved coins";

    store.SetInt("HightScore", 999);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.backupFile(".wipe"));
    EXPECT_EQ(store.GetInt("HightScore"), 999) << "it plays on in memory";

    ASSERT_TRUE(toChild.send('g'));
    ASSERT_TRUE(toParent.receive(reply));
    EXPECT_EQ(reply, 's') << "the first game saves on";
    for (int frame = 0; frame < 100; ++frame) {
      store.SetInt("HightScore", 1000 + frame);
      store.Save();
    }
    EXPECT_EQ(errorLines(), 2) << "said once, plus the refused backup";
  }  // the second game ends: its last save writes nothing either
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.wipe"));
  EXPECT_EQ(PreferenceStore::parse(readFile(dir.file()))->at("HightScore"), PrefValue(200));

  toChild.closeEnd(1);
  EXPECT_EQ(exitCodeOf(child), 0);

  // With the first game gone, the next game on the directory owns it and saves.
  Debug::clear();
  PreferenceStore next(dir.path());
  EXPECT_FALSE(next.readOnly());
  EXPECT_EQ(errorLines(), 0);
  next.SetInt("HightScore", 300);
  EXPECT_TRUE(next.Save());
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("HightScore"), 300) << "one game restarting keeps its directory";
}
