// The desktop player's pieces: its options, the scenario reader, the simulated phone host and
// the hunting bot's road through the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "content/play/HeadlessHost.h"
#include "content/play/PlaySession.h"
#include "content/runner/PlayerOptions.h"
#include "content/runner/Scenario.h"
#include "content_support.h"
#include "shared/Keys.h"
#include "support/temp_dir.h"

using content_test::headlessOptions;

// Tries the automatic ways of playing, from text input up to whole runs. The option and scenario
// parsers return either a value or an error, so they are tested with tables in which a new option
// or command needs a row for each form it accepts or refuses. The simulated host is driven by
// direct calls, with delivery as a separate step after each request. The last two kinds of run
// launch a full session first and are judged by the saved preferences and the active scene.
TEST(PlayerOptions, ReadsEveryOptionAndRefusesBadOnesWithStatus2) {
  // The seed rows sit on the edges of an unsigned 32-bit number: 0 and 4294967295 pass, while -1
  // and 4294967296 do not. "12x" shows that the whole word must be a number, and the last row that
  // two options valid alone can still exclude each other.
  const struct {
    std::vector<std::string> args;
    bool accepted;
    std::string errorPart;
  } rows[] = {
      {{}, true, ""},
      {{"--headless", "--seed", "0", "--data-dir", "d"}, true, ""},
      {{"--seed", "4294967295"}, true, ""},
      {{"--host", "simulated", "--channel", "oppo", "--age", "16"}, true, ""},
      {{"--scenario", "a.txt"}, true, ""},
      {{"--bogus"}, false, "unknown option '--bogus'"},
      {{"--seed", "4294967296"}, false, "--seed"},
      {{"--seed", "-1"}, false, "--seed"},
      {{"--seed", "12x"}, false, "--seed"},
      {{"--seed"}, false, "--seed"},
      {{"--data-dir"}, false, "--data-dir"},
      {{"--data-dir", ""}, false, "--data-dir"},
      {{"--host", "phone"}, false, "--host"},
      {{"--age", "old"}, false, "--age"},
      {{"--frames", "0"}, false, "--frames"},
      {{"--monkey", "120"}, true, ""},
      {{"--monkey", "0"}, false, "--monkey"},
      {{"--monkey", "soon"}, false, "--monkey"},
      {{"--monkey", "5", "--scenario", "a.txt"}, false, "cannot run together"},
  };
  for (const auto& row : rows) {
    play::ParsedOptions parsed = play::parsePlayerOptions(row.args);
    // The first row has no arguments, so reading the first one without this check would go past
    // the end of an empty vector.
    std::string name = row.args.empty() ? "(none)" : row.args[0];
    EXPECT_EQ(parsed.options.has_value(), row.accepted) << name;
    if (!row.accepted) {
      EXPECT_EQ(parsed.status, play::kUsageError) << name;
      EXPECT_NE(parsed.error.find(row.errorPart), std::string::npos) << parsed.error;
    }
  }
  auto parsed = play::parsePlayerOptions({"--scenario", "a.txt", "--host", "simulated", "--age", "16"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->headless);  // scripted play is always headless
  EXPECT_EQ(parsed.options->host, play::HostKind::Simulated);
  EXPECT_EQ(parsed.options->age, 16);
  EXPECT_EQ(parsed.options->channel, "xiaomi");
  // A monkey run chooses its host and headless play by itself, with neither option given.
  auto monkey = play::parsePlayerOptions({"--monkey", "30"});
  ASSERT_TRUE(monkey.options);
  EXPECT_TRUE(monkey.options->headless);
  EXPECT_EQ(monkey.options->host, play::HostKind::Simulated);
}

TEST(ScenarioReader, EveryTimeTheReaderAcceptsTheRunnerCanConvert) {
  // The upper limit lies between 9999999 and 1e7 seconds. 1e-310 is too small for a normal double
  // yet still a valid time, whereas 1e400 overflows and is refused like infinity.
  const struct {
    const char* text;
    bool accepted;
  } rows[] = {{"0", true}, {"2.5", true}, {"1e-310", true}, {"9999999", true}, {"1e7", false},
              {"-0.5", false}, {"nan", false}, {"inf", false}, {"1e400", false}, {"", false}};
  for (const auto& row : rows) {
    auto seconds = play::secondsOf(row.text);
    EXPECT_EQ(seconds.has_value(), row.accepted) << row.text;
    // The same text goes through the converter and the reader, which must agree. Otherwise a
    // scenario could be accepted and then fail in the middle of a run.
    auto read = play::parseScenario(std::string("wait ") + row.text, "t.txt");
    EXPECT_EQ(read.scenario.has_value(), row.accepted) << row.text;
  }
}

TEST(ScenarioReader, ReadsCommandsWithTheirLinesAndSkipsComments) {
  auto read = play::parseScenario(
      "# a comment\n\nuntil-scene MainMenu 12\n  press LockingManagementModren.LoadLevel1 3  # level three\n"
      "set-text lang en\nexpect-label CoinsText 2 000 coins\nhunt\n",
      "road.txt");
  ASSERT_TRUE(read.scenario) << read.error;
  const auto& steps = read.scenario->steps;
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].words[0], "MainMenu");
  EXPECT_EQ(steps[0].rest, "12");
  EXPECT_EQ(steps[1].line, 4);
  EXPECT_EQ(steps[1].words[0], "LockingManagementModren.LoadLevel1");
  // Indentation before the command and the comment after it are both gone, leaving only the
  // argument.
  EXPECT_EQ(steps[1].rest, "3");
  // The rest of the line is kept as one text, so a label may contain spaces.
  EXPECT_EQ(steps[3].rest, "2 000 coins");
  EXPECT_EQ(steps[4].command, "hunt");
}

TEST(ScenarioReader, NamesTheFileAndLineOfEveryMalformedCommand) {
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      {"frames 3\njump", "f.txt:2: unknown command 'jump'"},
      {"frames", "f.txt:1: too few arguments, expected: frames N"},
      {"frames -2", "f.txt:1: frames needs a whole number of frames"},
      {"frames 2 3", "f.txt:1: too many arguments"},
      {"wait soon", "f.txt:1: wait needs a number of seconds"},
      {"until-scene MainMenu forever", "f.txt:1: until-scene needs a timeout in seconds"},
      {"press startGame", "f.txt:1: press needs Class.operation, found 'startGame'"},
      {"call .x", "f.txt:1: call needs Class.operation"},
      {"set-int HightScore lots", "f.txt:1: set-int needs a whole number"},
      {"expect-int HightScore =~ 3", "f.txt:1: expect-int needs one of == != < <= > >="},
      {"expect-int HightScore == 99999999999", "f.txt:1: expect-int needs a whole number"},
      {"expect-active Panel yes", "f.txt:1: expect-active needs true or false"},
      {"expect-log", "f.txt:1: missing text"},
      {"advert skip", "f.txt:1: advert needs watch or abandon"},
      {"rewards maybe", "f.txt:1: rewards needs on or off"},
      {"age -3", "f.txt:1: age needs a whole number of years"},
      {"restart now", "f.txt:1: too many arguments"},
  };
  for (const auto& row : rows) {
    auto read = play::parseScenario(row.text, "f.txt");
    EXPECT_FALSE(read.scenario) << row.text;
    // Only the beginning has to match, so a row may leave out the end of a longer message.
    EXPECT_EQ(read.error.rfind(row.error, 0), 0u) << row.text << " gave: " << read.error;
  }
  // A file that cannot be read comes back as an error naming its path, in the same form as a
  // malformed one.
  auto missing = play::readScenarioFile("/nonexistent/road.txt");
  EXPECT_FALSE(missing.scenario);
  EXPECT_NE(missing.error.find("/nonexistent/road.txt"), std::string::npos);
}

TEST(SimulatedHost, AWatchedVideoIsReportedOnceAfterItsFrameAndAnAbandonedOneNever) {
  play::HostSettings settings;
  settings.channel = "oppo";
  settings.rewards = false;
  play::HeadlessHost host(settings);
  eng::Engine engine;
  EXPECT_EQ(std::get<std::string>(host.call("getChannel", {})), "oppo");
  EXPECT_FALSE(std::get<bool>(host.call("getReward", {})));
  EXPECT_THROW(host.call("launchRocket", {}), eng::HostError);
  host.call("changeState", 9);
  EXPECT_EQ(host.placements(), std::vector<int>{9});

  EXPECT_FALSE(host.deliver(engine));  // nothing was asked for
  // Opening a video only notes the request. The game hears of it when deliver is called, and the
  // second call returns false because the request has been used up.
  host.call("openVideo", {});
  EXPECT_TRUE(host.deliver(engine));
  EXPECT_FALSE(host.deliver(engine));
  // The host was built earlier and still follows this change, so it reads the caller's settings
  // while running. They must outlive it, which the order of declaration ensures here.
  settings.watch = false;
  host.call("openVideo", {});
  EXPECT_FALSE(host.deliver(engine));
  EXPECT_EQ(host.videosWatched(), 1);
  EXPECT_EQ(host.videosAbandoned(), 1);
}

TEST(HuntBot, WinsModernDayLevelOneThroughTheInputAlone) {
  std::FILE* out = std::tmpfile();
  play::PlaySession session(headlessOptions(), "", out);
  session.launch();
  EXPECT_EQ(session.autoplay(), 0);
  eng::PreferenceStore& store = session.engine().prefs();
  EXPECT_EQ(store.GetInt(keys::HightScore), 90);  // one dinosaur and one deer
  // Winning level one is what opens level two, stored as 1 under that level's key.
  EXPECT_EQ(store.GetInt(keys::levelKey(keys::MMLD, 2)), 1);
  EXPECT_EQ(session.engine().scenes().activeSceneName(), "MainMenu");
  std::fclose(out);
}

TEST(PlaySession, ARestartKeepsTheSavedProgressAndStartsAFreshRun) {
  // Declared before the session, so the folder is removed only after the session that saves into
  // it has ended.
  const testsupport::TempDir dir("dinohunt-restart");
  std::FILE* out = std::tmpfile();
  {
    play::PlaySession session(headlessOptions(), dir.path().string(), out);
    session.launch();
    ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
    // Nothing here asks for a save, so the restart itself has to bring the value across.
    session.engine().prefs().SetInt(keys::HightScore, 1234);
    session.restart();
    // No frame is stepped after the restart, so this is the scene a run begins in. The value is
    // read only once the main menu is back, which also shows that starting up does not overwrite
    // it.
    EXPECT_EQ(session.engine().scenes().activeSceneName(), "health");
    ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
    EXPECT_EQ(session.engine().prefs().GetInt(keys::HightScore), 1234);
  }
  std::fclose(out);
}

TEST(ScenarioReader, ScreenStepsTakeASizeAFileOrNothing) {
  // A size is exactly two whole numbers joined by x, each at least 1 and below an upper limit that
  // 99999 exceeds. A screenshot's name is the rest of the line, so "a b.png" is one file.
  const struct {
    const char* text;
    bool accepted;
  } rows[] = {{"screen 2532x1170", true}, {"screen 1x1", true},         {"screen 0x720", false},
              {"screen 1280", false},      {"screen 1280x720x3", false}, {"screen 99999x720", false},
              {"screenshot a b.png", true}, {"screenshot", false},        {"expect-layout-clean", true},
              {"expect-layout-clean now", false}, {"open-scene Mountain", true}, {"open-scene", false}};
  for (const auto& row : rows) EXPECT_EQ(play::parseScenario(row.text, "t.txt").scenario.has_value(), row.accepted) << row.text;
  // Width comes first in the pair.
  EXPECT_EQ(play::screenSizeOf("2532x1170"), std::make_pair(2532, 1170));
}
