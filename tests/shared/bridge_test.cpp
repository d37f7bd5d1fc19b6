// The publisher bridge and its callback receiver: test mode, off Android, a scripted host on
// Android, failing hosts, the one-bridge rule and the Delete-key wipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "shared/Constant.h"
#include "shared/RewardNode.h"
#include "support/temp_dir.h"

using namespace eng;

namespace {

// Whether an error line containing the fragment was logged.
bool errorMentions(std::string_view fragment) {
  // The level is checked as well as the text, so a plain log line with the same words does not
  // count.
  for (const LogLine& line : Debug::lines())
    if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

EngineOptions onAndroid(bool android) {
  EngineOptions options;
  options.android = android;
  return options;
}

// A data folder puts the preference store in a file. Engines built without one keep it in memory,
// which is the difference the wipe tests turn on.
EngineOptions storedIn(const std::filesystem::path& dir) {
  EngineOptions options;
  options.dataDir = dir.string();
  return options;
}

// A running engine with one bridge, one receiver and a scripted host. The host is shared with the
// engine's app, so a test can script it after construction. The two raw pointers refer to
// components owned by the engine's objects and must not be followed once their object is
// destroyed.
struct Bridge {
  Engine engine;
  std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
  Constant* constant = nullptr;
  RewardNode* node = nullptr;

  Bridge(bool android, bool testing) : engine(onAndroid(android)) {
    // The log is shared by the whole process, so lines of earlier tests are dropped here. It has
    // to happen before Build, because the bridge logs its own start there and one test looks for
    // that line.
    Debug::clear();
    engine.app().setHost(host);
    engine.Build([&](Engine& e) {
      constant = e.CreateObject("Constant")->AddComponent<Constant>();
      constant->isTest = testing;
      node = e.CreateObject("RewardNode")->AddComponent<RewardNode>();
    });
  }
  // The host reports a watched video the way the Android layer does: by object and name.
  void hostReportsSuccess() { engine.app().sendToReceiver("RewardNode", "RewardSuccess", ""); }
};

// Test mode wins over the platform: the engine runs as on Android with a host attached, yet the
// recorded calls stay empty. The returned values are fixed ones and differ from the cached fields.
TEST(Bridge, TestModeAnswersFixedValuesAndNeverCallsTheHost) {
  Bridge b(/*android=*/true, /*testing=*/true);
  EXPECT_EQ(Constant::get(), b.constant);
  EXPECT_EQ(b.constant->getStatus(), 0);
  EXPECT_FALSE(b.constant->getAdProj());
  EXPECT_FALSE(b.constant->getReward());
  EXPECT_EQ(b.constant->getChannel(), "none");
  EXPECT_EQ(b.constant->getAge(), 18);
  int paid = 0;
  b.constant->openVideo([&] { ++paid; });
  EXPECT_EQ(paid, 1) << "a test-mode video counts as watched before openVideo returns";
  b.constant->changeState(3);
  b.constant->moreGame();
  b.constant->wuchu();
  b.constant->exit();
  EXPECT_TRUE(b.engine.app().quitRequested()) << "test-mode exit quits without the host";
  EXPECT_TRUE(b.host->calls().empty());
  // The cache is left alone, and questions log it as it stood.
  EXPECT_EQ(b.constant->sChannel, "xiaomi");
  // The logged values are the cached ones, not those returned: getAge gave 18 above, while its
  // line shows the cached 8.
  EXPECT_TRUE(Debug::contains("getReward：True"));
  EXPECT_TRUE(Debug::contains("getChannel：xiaomi"));
  EXPECT_TRUE(Debug::contains("getAge：8"));
  EXPECT_TRUE(Debug::contains("getStatus0"));
  EXPECT_TRUE(Debug::contains("getAdProjTrue"));
  EXPECT_TRUE(Debug::contains("changeState3"));
}

TEST(Bridge, TestModeTipsAndPrivacyPageLeaveNoLogLine) {
  Bridge b(true, true);
  // The constructor's Build has already logged, so the log is emptied again to leave just what the
  // two calls below write.
  Debug::clear();
  b.constant->showTip("该关卡尚未解锁！");
  b.constant->clickYS();
  EXPECT_TRUE(Debug::lines().empty());
}

// With no host to ask, the cached fields are the answers: rewards available, channel xiaomi, age
// 8. The video callback runs inside openVideo, because no success report will come later.
TEST(Bridge, OffAndroidAnswersFromTheCacheAndPaysAtOnce) {
  Bridge b(/*android=*/false, /*testing=*/false);
  EXPECT_TRUE(b.constant->getReward());
  EXPECT_EQ(b.constant->getChannel(), "xiaomi");
  EXPECT_EQ(b.constant->getAge(), 8);
  int paid = 0;
  b.constant->openVideo([&] { ++paid; });
  EXPECT_EQ(paid, 1);
  b.constant->exit();
  EXPECT_FALSE(b.engine.app().quitRequested()) << "off Android exit does nothing";
  EXPECT_TRUE(b.host->calls().empty());
  // Checked before the call too, so the line found afterwards must come from clickYS itself.
  EXPECT_FALSE(Debug::contains("clickYS"));
  b.constant->clickYS();
  EXPECT_TRUE(Debug::contains("clickYS"));
}

// The cache does not save a call: two getChannel questions reach the host twice. Each answer is
// written to its field, which then serves as the fallback if a later call fails. A question logs
// the field before asking, so the first line shows xiaomi and the second oppo.
TEST(Bridge, OnAndroidQuestionsAskTheHostEveryTimeAndCacheTheAnswer) {
  Bridge b(true, false);
  b.host->answer("getChannel", std::string("oppo"));
  b.host->answer("getReward", false);
  b.host->answer("getAge", 12);
  b.host->answer("getStatus", 4);
  b.host->answer("getAdProj", false);
  EXPECT_EQ(b.constant->getChannel(), "oppo");
  EXPECT_EQ(b.constant->getChannel(), "oppo");
  EXPECT_EQ(b.host->count("getChannel"), 2);
  EXPECT_FALSE(b.constant->getReward());
  EXPECT_EQ(b.constant->getAge(), 12);
  EXPECT_EQ(b.constant->getStatus(), 4);
  EXPECT_FALSE(b.constant->getAdProj());
  EXPECT_EQ(b.constant->sChannel, "oppo");
  EXPECT_EQ(b.constant->nAge, 12);
  EXPECT_TRUE(Debug::contains("getChannel：xiaomi")) << "the first question logs the value before the call";
  EXPECT_TRUE(Debug::contains("getChannel：oppo"));
}

TEST(Bridge, OnAndroidReportsAndRequestsReachTheHostWithTheirArgument) {
  Bridge b(true, false);
  // These methods return nothing, but each still needs a scripted reply: a method the host does
  // not know counts as a failure and is logged as an error.
  for (const char* method : {"changeState", "showTip", "moreGame", "clickYS", "exit", "wuchu"})
    b.host->answer(method, std::monostate{});
  b.constant->changeState(9);
  b.constant->showTip("该模式未解锁");
  b.constant->moreGame();
  b.constant->clickYS();
  b.constant->exit();
  b.constant->wuchu();
  // Calls are kept in the order they were made, so index 0 is changeState, 1 is showTip and 5 is
  // wuchu. The size is asserted first because the lines below index into the list.
  ASSERT_EQ(b.host->calls().size(), 6u);
  EXPECT_EQ(std::get<int>(b.host->calls()[0].argument), 9);
  EXPECT_EQ(std::get<std::string>(b.host->calls()[1].argument), "该模式未解锁");
  EXPECT_EQ(b.host->calls()[5].method, "wuchu");
  EXPECT_FALSE(b.engine.app().quitRequested()) << "on Android the host does the quitting";
  EXPECT_TRUE(Debug::contains("showTip：该模式未解锁"));
}

// Here openVideo just stores the callback and asks the host. Passing frames do not run it; the
// report sent to the receiver does, which is the path each paid video takes on Android.
TEST(Bridge, OnAndroidAVideoPaysOnlyWhenTheHostReportsSuccess) {
  Bridge b(true, false);
  b.host->answer("openVideo", std::monostate{});
  int paid = 0;
  b.constant->openVideo([&] { ++paid; });
  EXPECT_EQ(b.host->count("openVideo"), 1);
  b.engine.RunFrames(3);
  EXPECT_EQ(paid, 0) << "an abandoned video never pays";
  b.hostReportsSuccess();
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(Debug::contains("RewardSuccess"));
}

// The bridge holds one pending reward, not a queue. The second request replaces the first
// callback, so a single report pays the second and the first is lost.
TEST(Bridge, OfTwoRequestsInARowOnlyTheSecondPays) {
  Bridge b(true, false);
  b.host->answer("openVideo", std::monostate{});
  int first = 0, second = 0;
  b.constant->openVideo([&] { ++first; });
  b.constant->openVideo([&] { ++second; });
  b.hostReportsSuccess();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// Paying uses up the pending reward. The second report finds nothing waiting, which is a normal
// case and must not be logged as an error.
TEST(Bridge, AVideoReportedWatchedTwicePaysOnce) {
  Bridge b(true, false);
  b.host->answer("openVideo", std::monostate{});
  int paid = 0;
  b.constant->openVideo([&] { ++paid; });
  b.hostReportsSuccess();
  b.hostReportsSuccess();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(errorMentions("RewardNode"));
}

// The pending reward has to be taken out of its slot before its callback runs. If it were cleared
// afterwards, the request made inside the callback would be wiped, and the second report would pay
// nothing. If it stayed in place, one report could pay twice.
TEST(Bridge, AVideoRequestedFromItsOwnRewardWaitsForItsOwnSuccess) {
  Bridge b(true, false);
  b.host->answer("openVideo", std::monostate{});
  int outer = 0, inner = 0;
  b.constant->openVideo([&] {
    ++outer;
    b.constant->openVideo([&] { ++inner; });
  });
  b.hostReportsSuccess();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  b.hostReportsSuccess();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

// Whatever way the call fails, the three questions fall back to the initial fields xiaomi, true
// and 8, and an error is logged. The bare thrown int is not a std::exception, so it needs a catch
// of its own. The last case gives each question a value of another type, such as a bool for the
// age, which must not be converted.
TEST(Bridge, AFailingHostIsLoggedAndTheCacheAnswers) {
  struct Case {
    const char* name;
    std::function<void(ScriptedHost&)> script;
  };
  const Case cases[] = {
      {"missing method", [](ScriptedHost&) {}},
      {"host exception", [](ScriptedHost& h) { h.failOn("getChannel"); h.failOn("getReward"); h.failOn("getAge"); }},
      {"host throws a bare value", [](ScriptedHost& h) {
         for (const char* method : {"getChannel", "getReward", "getAge"})
           h.handle(method, [](const HostArgument&) -> HostValue { throw 42; });
       }},
      {"wrong kind of answer", [](ScriptedHost& h) { h.answer("getChannel", 3); h.answer("getReward", std::string("yes")); h.answer("getAge", true); }},
  };
  for (const Case& c : cases) {
    // A new bridge for each case, so neither cached answers nor log lines of the previous one can
    // satisfy the checks.
    Bridge b(true, false);
    c.script(*b.host);
    EXPECT_EQ(b.constant->getChannel(), "xiaomi") << c.name;
    EXPECT_TRUE(b.constant->getReward()) << c.name;
    EXPECT_EQ(b.constant->getAge(), 8) << c.name;
    EXPECT_TRUE(errorMentions("Constant: host")) << c.name;
  }
}

// Being on Android without a host is not the same as being off Android: questions are still
// answered from the cache, but a video is not treated as watched, so its callback stays unpaid.
TEST(Bridge, WithoutAHostActivityTheGameGoesOnAndNothingIsPaid) {
  Bridge b(true, false);
  b.engine.app().setHost(nullptr);
  int paid = 0;
  b.constant->openVideo([&] { ++paid; });
  b.constant->changeState(2);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(b.constant->getChannel(), "xiaomi");
  EXPECT_TRUE(Debug::contains("Constant: no host activity for openVideo, answering from the cache", true));
}

// The first bridge registers itself and a later one does not replace it. When the first goes, the
// second is not promoted either; the place stays empty until a new bridge is created.
TEST(Bridge, TheFirstBridgeStaysTheOneUntilItsObjectIsGone) {
  Bridge b(false, true);
  EXPECT_TRUE(Debug::contains("Constant Start"));
  Constant* second = nullptr;
  b.engine.Build([&](Engine& e) { second = e.CreateObject("Constant2")->AddComponent<Constant>(); });
  EXPECT_EQ(Constant::get(), b.constant);
  b.engine.Destroy(b.constant->gameObject());
  EXPECT_EQ(Constant::get(), nullptr) << "a removed bridge reads as absent, never dangles";
  Constant* third = nullptr;
  b.engine.Build([&](Engine& e) { third = e.CreateObject("Constant3")->AddComponent<Constant>(); });
  EXPECT_EQ(Constant::get(), third);
  EXPECT_NE(second, third);
}

// Both scenes create a bridge. The first must outlive the load, because it holds the pending
// callback: were the menu's bridge to take over, the success report would find no reward and the
// player would get nothing.
TEST(Bridge, TheBridgeOfTheFirstSceneServesEveryLaterSceneAndItsPendingVideo) {
  Engine engine(onAndroid(true));
  auto host = std::make_shared<ScriptedHost>();
  host->answer("openVideo", std::monostate{});
  engine.app().setHost(host);
  Constant* later = nullptr;
  engine.scenes().addScene("health", [](Engine& e) {
    e.CreateObject("Constant")->AddComponent<Constant>()->isTest = false;
    e.CreateObject("RewardNode")->AddComponent<RewardNode>();
  });
  engine.scenes().addScene("MainMenu", [&](Engine& e) { later = e.CreateObject("Constant")->AddComponent<Constant>(); });
  engine.StartFirstScene();
  engine.Frame();
  Constant* first = Constant::get();
  ASSERT_NE(first, nullptr);
  int paid = 0;
  first->openVideo([&] { ++paid; });
  engine.scenes().LoadScene("MainMenu");
  engine.RunFrames(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_EQ(Constant::get(), first) << "the menu's own bridge is ignored";
  EXPECT_NE(later, first);
  // Sent after the load, so this also shows that the receiver from the first scene is still
  // reachable by name.
  engine.app().sendToReceiver("RewardNode", "RewardSuccess", "");
  EXPECT_EQ(paid, 1);
}

// The receiver can outlive the bridge. It must then check for one before paying, and log the lost
// reward instead of following a null pointer.
TEST(Bridge, ASuccessReportWithNoBridgeIsLoggedAndPaysNothing) {
  Bridge b(true, false);
  b.engine.Destroy(b.constant->gameObject());
  b.engine.Frame();
  b.hostReportsSuccess();
  EXPECT_TRUE(Debug::contains("RewardNode: no publisher bridge (Constant.instance is empty), the reward is not paid", true));
}

TEST(Bridge, ANewRunStartsWithoutABridge) {
  { Bridge b(false, true); }
  Engine fresh;
  EXPECT_EQ(Constant::get(), nullptr);
}

// The receiver must exist after the load and exist once; the second scene creates none of its own,
// so the one found is carried over.
TEST(RewardNode, TheReceiverSurvivesSceneLoads) {
  Engine engine;
  engine.scenes().addScene("first", [](Engine& e) { e.CreateObject("RewardNode")->AddComponent<RewardNode>(); });
  engine.scenes().addScene("second", [](Engine& e) { e.CreateObject("Menu"); });
  engine.StartFirstScene();
  engine.Frame();
  engine.scenes().LoadScene("second");
  engine.RunFrames(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "second");
  EXPECT_NE(engine.Find("RewardNode"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<RewardNode>().size(), 1u);
}

// The member order matters: dir is initialised from temp, so temp has to be declared first.
class WipeKey : public ::testing::Test {
 protected:
  const testsupport::TempDir temp{"dino-wipe"};
  const std::filesystem::path dir = temp.path();
};

TEST_F(WipeKey, DeleteClearsTheStoreAfterKeepingABackup) {
  Engine engine(storedIn(dir));
  engine.Build([](Engine& e) { e.CreateObject("RewardNode")->AddComponent<RewardNode>(); });
  engine.prefs().SetInt("HightScore", 4200);
  engine.prefs().Save();
  engine.prefs().SetInt("MMLD2", 1);  // not saved yet: the backup must still hold it
  engine.Frame();
  EXPECT_EQ(engine.prefs().GetInt("HightScore"), 4200) << "nothing happens without the key";
  // The tap takes effect in the next Frame, where the receiver handles the key.
  engine.input().tapKey("delete");
  engine.Frame();
  EXPECT_FALSE(engine.prefs().HasKey("HightScore"));
  EXPECT_FALSE(engine.prefs().HasKey("MMLD2"));
  PreferenceStore backup;
  std::filesystem::path backupFile = engine.prefs().filePath();
  backupFile += ".bak";
  ASSERT_TRUE(std::filesystem::exists(backupFile));
  std::filesystem::create_directories(dir / "restored");
  // The backup is copied under the store's usual file name into a separate folder, because a
  // PreferenceStore is opened by folder. Reading it there checks the backup without touching the
  // live store.
  std::filesystem::copy_file(backupFile, dir / "restored" / engine.prefs().filePath().filename());
  PreferenceStore restored(dir / "restored");
  EXPECT_EQ(restored.GetInt("HightScore"), 4200);
  EXPECT_EQ(restored.GetInt("MMLD2"), 1);
}

TEST_F(WipeKey, NoBackupMeansNoWipe) {
  Engine engine(storedIn(dir));
  engine.Build([](Engine& e) { e.CreateObject("RewardNode")->AddComponent<RewardNode>(); });
  engine.prefs().SetInt("HightScore", 4200);
  engine.prefs().Save();
  // A folder where the backup file should go makes the copy fail.
  std::filesystem::path blocked = engine.prefs().filePath();
  blocked += ".bak";
  // The folder has content, so a simple remove cannot clear the way for the backup file either.
  std::filesystem::create_directories(blocked / "occupied");
  engine.input().tapKey("delete");
  engine.Frame();
  EXPECT_EQ(engine.prefs().GetInt("HightScore"), 4200);
  EXPECT_TRUE(Debug::contains("RewardNode: could not back up the saved progress, the store is not wiped", true));
}

// With no data folder there is no file to copy, so the missing backup must not block the wipe as
// it does for a stored file.
TEST(WipeKeyInMemory, AStoreWithoutAFileIsWipedAtOnce) {
  Engine engine;
  engine.Build([](Engine& e) { e.CreateObject("RewardNode")->AddComponent<RewardNode>(); });
  engine.prefs().SetString("SoundOn", "False");
  engine.input().tapKey("delete");
  engine.Frame();
  EXPECT_TRUE(engine.prefs().entries().empty());
}

}  // namespace
