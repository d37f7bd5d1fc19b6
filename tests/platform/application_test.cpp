// Platform services: safe link opening, the scripted host activity, host callbacks by name, and
// the captured debug log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace eng;

namespace {

// Checks link opening, host calls, host callbacks, the log and the application settings through
// their public calls. Application is a static facade over the engine that stands, so those tests
// create an Engine first and can read effects back from engine.app(). The log gathers lines across
// calls, which is why tests clear it just before the step whose lines they check. Receiver plays
// the game object that the host reaches by object name and operation name.
class Receiver : public Component {
  ENG_COMPONENT(Receiver)
  ENG_OPERATIONS
 public:
  std::vector<std::string> rewards;
  void RewardSuccess(const std::string& what) { rewards.push_back(what); }
};

const OperationTable* Receiver::operations() const {
  static const OperationTable table = OperationTable::of<Receiver>({{"RewardSuccess", &Receiver::RewardSuccess}});
  return &table;
}

}  // namespace

TEST(OpenUrlTest, OnlyWebAndAppStoreLinksAreOpened) {
  struct Row {
    const char* url;
    bool opened;
  };
  const Row rows[] = {
      {"https://example.com/privacy", true},
      {"http://example.com/more-games?id=3&lang=zh", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example.dino", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"appmarket://details?id=com.example.dino", true},
      {"https://例子.测试/页面", true},
      {"", false},
      {"https://", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan#Intent;end", false},
      {"data:text/html,hi", false},
      {"ftp://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; rm -rf ~", false},
      {"https://example.com/`reboot`", false},
      {"https://example.com/\nsecond", false},
      {"https://example.com/'quoted'", false},
  };
  Engine engine;
  std::vector<std::string> launched;
  engine.app().setLinkLauncher([&](const std::string& url) { launched.push_back(url); });
  std::vector<std::string> expected;
  for (const Row& r : rows) {
    // Cleared per row, so the log check below speaks of this link alone.
    Debug::clear();
    EXPECT_EQ(Application::OpenURL(r.url), r.opened) << r.url;
    EXPECT_EQ(Debug::lines().empty(), r.opened) << "a refused link is logged: " << r.url;
    if (r.opened) expected.push_back(r.url);
  }
  // Both lists hold the accepted links in order and unaltered; the upper-case one is not turned to
  // lower case.
  EXPECT_EQ(launched, expected);
  EXPECT_EQ(engine.app().openedLinks(), expected);
  // 8 characters of scheme and 3000 letters make a link of 3008, which is refused.
  EXPECT_FALSE(ApplicationState::isSafeLink(std::string("https://") + std::string(3000, 'a')));
}

TEST(ScriptedHostTest, AnswersFromItsTableRecordsEveryCallAndFailsLikeAHost) {
  ScriptedHost host;
  host.answer("getChannel", std::string("oppo"));
  host.answer("getReward", true);
  // A handler works its answer out from the argument: 9 becomes 90. std::get throws if the variant
  // holds another type, so this one must be called with an int.
  host.handle("changeState", [](const HostArgument& a) { return HostValue(std::get<int>(a) * 10); });
  host.failOn("exit");

  EXPECT_EQ(std::get<std::string>(host.call("getChannel", {})), "oppo");
  EXPECT_TRUE(std::get<bool>(host.call("getReward", {})));
  EXPECT_EQ(std::get<int>(host.call("changeState", 9)), 90);
  EXPECT_THROW(host.call("exit", {}), HostError);
  EXPECT_THROW(host.call("wuchu", {}), HostError) << "a method the host does not know";
  host.answer("getChannel", std::string("vivo"));
  EXPECT_EQ(std::get<std::string>(host.call("getChannel", {})), "vivo") << "the latest answer wins";

  EXPECT_EQ(host.count("getChannel"), 2);
  EXPECT_EQ(host.count("wuchu"), 1);
  // Calls that threw are recorded as well: getChannel twice, getReward, changeState, exit and
  // wuchu make six.
  ASSERT_EQ(host.calls().size(), 6u);
  EXPECT_EQ(host.calls()[2].method, "changeState");
  EXPECT_EQ(std::get<int>(host.calls()[2].argument), 9);
}

TEST(HostCallbackTest, TheHostReachesAReceiverOperationByObjectName) {
  Engine engine;
  auto* receiver = engine.CreateObject("RewardNode")->AddComponent<Receiver>();
  EXPECT_TRUE(engine.app().sendToReceiver("RewardNode", "RewardSuccess", "video"));
  EXPECT_EQ(receiver->rewards, (std::vector<std::string>{"video"}));

  Debug::clear();
  // Either half of the address can be wrong: no such object, or an object without that operation.
  // Both calls give false, and together they leave two log lines.
  EXPECT_FALSE(engine.app().sendToReceiver("Nobody", "RewardSuccess", ""));
  EXPECT_FALSE(engine.app().sendToReceiver("RewardNode", "NoSuchOperation", ""));
  EXPECT_EQ(Debug::lines().size(), 2u);
  EXPECT_EQ(receiver->rewards.size(), 1u);
}

TEST(LogTest, LinesAreCapturedWithTheirLevelExactlyAsGiven) {
  Debug::clear();
  std::vector<std::string> sunk;
  Debug::setSink([&](const LogLine& l) { sunk.push_back(l.text); });
  Debug::Log("insert 暂停");
  Debug::LogError("ScoreManager: no wallet text");
  Debug::Log("insert 暂停");
  // The sink refers to the local vector, so it must come off before the test ends; a later log
  // line would write to a dead object.
  Debug::setSink(nullptr);
  ASSERT_EQ(Debug::lines().size(), 3u);
  EXPECT_EQ(Debug::lines()[0].level, LogLevel::Info);
  EXPECT_EQ(Debug::lines()[1].level, LogLevel::Error);
  EXPECT_TRUE(Debug::contains("insert 暂停"));
  // The second argument limits the search to errors, and this text was logged as Info. Matching
  // takes the whole line, so "insert" alone finds nothing.
  EXPECT_FALSE(Debug::contains("insert 暂停", true));
  EXPECT_TRUE(Debug::contains("ScoreManager: no wallet text", true));
  EXPECT_FALSE(Debug::contains("insert"));
  EXPECT_EQ(Debug::count("insert 暂停"), 2);
  EXPECT_EQ(sunk.size(), 3u);
  Debug::clear();
  EXPECT_TRUE(Debug::lines().empty());
}

TEST(ApplicationTest, FrameRateAndQualityPresetsAreSetThroughTheFacade) {
  Engine engine;
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::setTargetFrameRate(50);
  EXPECT_EQ(Application::targetFrameRate(), 50);
  Application::setTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1) << "no positive rate means the platform's default";
  Application::setQualityLevel(5);
  EXPECT_EQ(Application::qualityLevel(), 5);
  EXPECT_EQ(engine.app().qualityNames()[5], "Ultra");
  Debug::clear();
  // Index 6 is refused with one log line, and the level stays at 5.
  Application::setQualityLevel(6);
  EXPECT_EQ(Application::qualityLevel(), 5);
  EXPECT_EQ(Debug::lines().size(), 1u);
  EXPECT_FALSE(Application::isAndroid());
  // Quit records a request that can be read back; the process runs on.
  Application::Quit();
  EXPECT_TRUE(engine.app().quitRequested());
}
