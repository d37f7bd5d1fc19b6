// The map-group switch of the menus and the map carousel's forward-and-back walk.
#include <gtest/gtest.h>

#include "hunt/GameMode.h"
#include "hunt/SliderMenu.h"
#include "platform/engine.h"
#include "shared/Constant.h"

using namespace eng;

namespace {

// Presses the real buttons of two menu components and checks what is shown after each press. The
// fixture wires a GameMode to its button, caption, arrow, picture and two map groups, then runs
// one frame so that the components have started before the first press. The carousel test builds
// its own engine for each row instead, because the number of entries differs.
class MapSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both pictures are registered before the scene is built, so that a press can find them by
    // name.
    engine.resources().addPicture("2");
    engine.resources().addPicture("主界面图");
    engine.Build([&](Engine& e) {
      bridge = e.CreateObject("Constant")->AddComponent<Constant>();
      bridge->isTest = false;
      mode = e.CreateObject("MapSwitch")->AddComponent<GameMode>();
      mode->btnGO = mode->gameObject()->AddComponent<Button>();
      mode->target = e.CreateObject("Arrow")->AddComponent<RectTransform>();
      mode->text = e.CreateObject("Caption")->AddComponent<Text>();
      mode->image = e.CreateObject("Background")->AddComponent<Image>();
      mode->Jurassicday = Ref<GameObject>(e.CreateObject("Day"));
      mode->JurassicNight = Ref<GameObject>(e.CreateObject("Night"));
    });
    engine.Frame();
  }
  Engine engine;
  Constant* bridge = nullptr;
  GameMode* mode = nullptr;
};

}  // namespace

TEST_F(MapSwitch, PressesAlternateTheGroupsCaptionArrowAndPicture) {
  // Clears earlier log lines, so the placement count at the end comes from the two presses alone.
  Debug::clear();
  mode->btnGO->press();
  EXPECT_FALSE(mode->Jurassicday->activeSelf());
  EXPECT_TRUE(mode->JurassicNight->activeSelf());
  EXPECT_EQ(mode->text->text, "返回平原");
  // The arrow is turned by mirroring: x is 1 while the night group shows and -1 for the day group.
  EXPECT_EQ(mode->target->transform().localScale(), Vec3(1, 1, 1));
  ASSERT_TRUE(mode->image->sprite);
  EXPECT_EQ(mode->image->sprite->name, "主界面图");
  EXPECT_TRUE(mode->isChangeUnlock);

  mode->btnGO->press();
  EXPECT_TRUE(mode->Jurassicday->activeSelf());
  EXPECT_FALSE(mode->JurassicNight->activeSelf());
  EXPECT_EQ(mode->text->text, "前往森林");
  EXPECT_EQ(mode->target->transform().localScale(), Vec3(-1, 1, 1));
  EXPECT_EQ(mode->image->sprite->name, "2");
  EXPECT_FALSE(mode->isChangeUnlock);
  EXPECT_EQ(Debug::count("changeState5"), 2);
}

TEST(MapCarousel, GoPlainWalksForwardToTheLastEntryAndBack) {
  struct Row {
    int entries;
    std::vector<int> shownAfterEachPress;  // -1: no entry shown
  };
  // With three entries the walk starts at 0, goes up to 2, turns, comes down to 0 and turns again.
  // A single entry has no neighbour, so presses just hide it and show it in turn.
  for (const Row& row : {Row{3, {1, 2, 1, 0, 1, 2}}, Row{1, {-1, 0, -1}}}) {
    Engine engine;
    SliderMenu* menu = nullptr;
    engine.Build([&](Engine& e) {
      menu = e.CreateObject("Carousel")->AddComponent<SliderMenu>();
      menu->btnPlain = menu->gameObject()->AddComponent<Button>();
      for (int i = 0; i < row.entries; ++i) menu->listPlain.emplace_back(e.CreateObject("Map" + std::to_string(i)));
    });
    engine.Frame();
    for (std::size_t press = 0; press < row.shownAfterEachPress.size(); ++press) {
      menu->btnPlain->press();
      // Stays -1 when every entry is off, which is what the single-entry row expects after its
      // first and third press.
      int shown = -1;
      for (int i = 0; i < row.entries; ++i)
        if (menu->listPlain[i]->activeSelf()) shown = i;
      EXPECT_EQ(shown, row.shownAfterEachPress[press]) << row.entries << " entries, press " << press + 1;
    }
  }
}
