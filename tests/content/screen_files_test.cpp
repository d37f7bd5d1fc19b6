// Every hunting screen from its file: each scene builds every node its file names, with no fault,
// and its screen as it opens lays out clean on a 16:9 phone, two long phones and a 4:3 tablet; a
// file changed on disk is placed again while the game runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/hunting/ScreenBuild.h"
#include "content/play/PlaySession.h"
#include "content_support.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenError.h"
#include "support/temp_dir.h"

using content_test::headlessOptions;
using content_test::joined;

namespace {

// A scene to load and the screen whose nodes are looked for in it. Several scenes may share a
// screen: Jungle and Jungle1 both use hunt.
struct ScreenCase {
  const char* scene;
  const char* screen;
};

const ScreenCase kScreens[] = {
    {"health", "health"},  {"LoadingScene", "loading"}, {"MainMenu", "main_menu"}, {"Inventory", "weapon_room"},
    {"Jungle", "hunt"},    {"Jungle1", "hunt"},         {"Mountain", "mountain"},  {"Arena", "arena"},
};

const int kSizes[][2] = {{1280, 720}, {2340, 1080}, {2532, 1170}, {1024, 768}};

// The canvas that holds the screen's first node.
eng::GameObject* canvasOf(eng::Engine& e, const std::string& firstNode) {
  // Only a living object exactly one level below a root matches, so a node of the same name nested
  // deeper is passed over.
  for (eng::GameObject* o : e.allObjects())
    if (o->alive() && o->name() == firstNode && o->parent() && !o->parent()->parent()) return o->parent();
  return nullptr;
}

class ScreenFiles : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFiles, EveryNodeIsBuiltAndTheOpeningScreenIsClean) {
  const ScreenCase c = GetParam();
  std::FILE* out = std::tmpfile();
  // The result is dropped on purpose: errors reported before this session must not count among its
  // faults.
  eng::ui::takeReportedScreenErrors();
  {
    play::PlaySession session{headlessOptions(), "", out};
    session.launch();
    ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
    // Each case passes through the main menu first, so only the other scenes need a load of their
    // own.
    if (std::string(c.scene) != "MainMenu") {
      session.engine().scenes().LoadScene(c.scene);
      ASSERT_TRUE(session.untilScene(c.scene, 5.0));
    }
    session.frames(90);
    std::string faults;
    for (const eng::ui::ScreenError& e : eng::ui::takeReportedScreenErrors()) faults += e.line() + "\n";
    EXPECT_EQ(faults, "");

    const std::vector<std::string> paths = content::screenNodePaths(c.screen);
    ASSERT_FALSE(paths.empty());
    // The first path is used as a plain object name, so it must be a node directly under the
    // canvas; the paths below are then looked up from that canvas.
    eng::GameObject* canvas = canvasOf(session.engine(), paths.front());
    ASSERT_NE(canvas, nullptr) << c.screen;
    for (const std::string& path : paths) EXPECT_NE(canvas->FindChild(path), nullptr) << c.screen << ": " << path;

    for (const auto& size : kSizes) {
      const std::vector<std::string> found = eng::ui::LayoutAudit().check(session.engine(), size[0], size[1]);
      EXPECT_TRUE(found.empty()) << c.scene << " at " << size[0] << "x" << size[1] << ":\n" << joined(found);
    }
  }
  // The session was handed this stream, so it is closed only after the block above has destroyed
  // the session.
  std::fclose(out);
}

// Tests are named after the scene, since gtest needs unique names and hunt appears twice among the
// screens.
INSTANTIATE_TEST_SUITE_P(Hunting, ScreenFiles, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.scene); });

}  // namespace

namespace {

// Not valid JSON until writeNotice puts two numbers in place of SIZE.
const char* const kNotice = R"({"screen": "health", "nodes": [
  {"name": "health", "kind": "image", "anchor": "stretch", "style": "ArtBackdrop", "children": [
    {"name": "NoticePlate", "kind": "image", "create": true, "anchor": "centre", "offset": [0, 0], "size": [SIZE], "style": "Card", "order": "first"},
    {"name": "NoticeText", "kind": "text", "create": true, "anchor": "centre", "offset": [0, 0], "size": [470, 220], "style": "Notice", "text": "health_notice"}
  ]}
]})";

void writeNotice(const std::filesystem::path& file, const std::string& size) {
  std::string text = kNotice;
  // The search is case-sensitive, so it finds the capital SIZE and not the "size" keys.
  text.replace(text.find("SIZE"), 4, size);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // time is read or the game loads it.
  std::ofstream(file) << text;
}

TEST(ScreenReload, AScreenFileChangedOnDiskIsPlacedAgainWhileTheGameRuns) {
  testsupport::TempDir dir;
  const std::filesystem::path file = dir.path() / "health.json";
  writeNotice(file, "560, 280");
  play::PlayerOptions options = headlessOptions();
  options.screensDir = dir.path().string();
  std::FILE* out = std::tmpfile();
  eng::ui::takeReportedScreenErrors();
  {
    play::PlaySession session{options, "", out};
    session.launch();
    session.frames(2);
    eng::GameObject* plate = nullptr;
    for (eng::GameObject* o : session.engine().allObjects())
      if (o->alive() && o->name() == "NoticePlate") plate = o;
    ASSERT_NE(plate, nullptr);
    // The same component is read again after the change, so the new size has to reach the existing
    // plate, not a replacement.
    auto* rect = plate->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, eng::Vec2(560, 280));
    writeNotice(file, "600, 300");
    // Both writes may fall within one tick of the file system's clock; moving the time two seconds
    // on makes the change visible by timestamp.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    session.frames(40);
    EXPECT_EQ(rect->sizeDelta, eng::Vec2(600, 300)) << "placed again from the changed file";
    EXPECT_TRUE(eng::ui::takeReportedScreenErrors().empty());
  }
  std::fclose(out);
  // The folder is set through a free function, not held by the session, so it is reset here before
  // the temporary directory goes.
  content::setScreenFolder("");
}

}  // namespace
