// The immediate-mode GUI recorder: items per pass, presses by caption or click, slider moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Gui.h"

using namespace eng;

namespace {

// A preview panel: a help line, a fire button that counts, a mode button and a scale slider.
class PreviewPanel : public Component {
  ENG_COMPONENT(PreviewPanel)
 public:
  // Turning this off leaves the component running but makes its pass draw nothing, which differs
  // from having no panel at all.
  bool shown = true;
  int fired = 0;
  int mode = 0;
  float scale = 0.1f;
  void OnGUI() override {
    if (!shown) return;
    Gui::color = Vec4(1, 1, 0, 1);
    Gui::Box(Rect{0, 0, 240, 600}, "Compsognathus");
    Gui::Label(Rect{10, 5, 1000, 20}, "LMB=move RMB=attack");
    // The call both records the item and answers whether a press landed on it in this pass, so the
    // count rises inside the drawing code.
    if (Gui::Button(Rect{10, 10, 120, 25}, "fire")) ++fired;
    // The caption is chosen before the press flips mode, so the pass that takes the press still
    // records the old caption. The new one appears a pass later.
    if (Gui::Button(Rect{60, 270, 120, 20}, mode == 0 ? "Cam Free" : "Cam Chase")) mode = 1 - mode;
    // The slider holds no value of its own: it gets the current one and returns the one to keep,
    // so the result must be written back.
    scale = Gui::HorizontalSlider(Rect{100, 490, 120, 20}, scale, 0.05f, 0.5f);
  }
};

struct Scene {
  Engine engine;
  PreviewPanel* panel = nullptr;
  Scene() {
    engine.Build([&](Engine& e) { panel = e.CreateObject("Camera")->AddComponent<PreviewPanel>(); });
  }
  GuiRecorder& gui() { return engine.module<GuiRecorder>(); }
};

}  // namespace

TEST(GuiTest, EachPassRecordsWhatWasDrawnOnceWithItsRectangleAndTint) {
  Scene s;
  // Three passes still leave five items, because a new pass replaces the last one's list. The
  // items stand in drawing order: box, label, two buttons, then the slider at index 4.
  s.engine.RunFrames(3);
  const auto& items = s.gui().items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].kind, GuiKind::Box);
  EXPECT_EQ(items[0].text, "Compsognathus");
  EXPECT_EQ(items[1].kind, GuiKind::Label);
  EXPECT_EQ(items[1].rect, (Rect{10, 5, 1000, 20}));
  EXPECT_EQ(items[1].color, Vec4(1, 1, 0, 1));
  EXPECT_EQ(s.gui().captions(GuiKind::Button), (std::vector<std::string>{"fire", "Cam Free"}));
  EXPECT_FLOAT_EQ(items[4].value, 0.1f);
}

TEST(GuiTest, AFrameThatDrawsNothingShowsNothing) {
  Scene s;
  s.engine.Frame();
  s.panel->shown = false;
  s.engine.Frame();
  EXPECT_TRUE(s.gui().items().empty());
}

TEST(GuiTest, APressByCaptionLandsOnceOnTheNextPass) {
  Scene s;
  s.engine.Frame();
  // The press waits in the recorder until a button with this caption is drawn, and is used up
  // there. Two more frames therefore add nothing to the count.
  s.gui().pressNext("fire");
  s.engine.RunFrames(3);
  EXPECT_EQ(s.panel->fired, 1);
  EXPECT_FALSE(s.gui().pressPending());

  s.gui().pressNext("Cam Free");
  s.engine.Frame();
  EXPECT_EQ(s.panel->mode, 1);
  EXPECT_NE(s.gui().find(GuiKind::Button, "Cam Free"), nullptr) << "the pass drew the caption it had when pressed";
  s.engine.Frame();
  EXPECT_NE(s.gui().find(GuiKind::Button, "Cam Chase"), nullptr);
}

TEST(GuiTest, APressOnACaptionNotDrawnWaitsForIt) {
  Scene s;
  s.panel->shown = false;
  s.gui().pressNext("fire");
  s.engine.RunFrames(2);
  EXPECT_TRUE(s.gui().pressPending());
  s.panel->shown = true;
  s.engine.Frame();
  EXPECT_EQ(s.panel->fired, 1);
}

TEST(GuiTest, AClickPressesTheButtonUnderIt) {
  Scene s;
  // The fire button covers x 10 to 130 and y 10 to 35, so (15,12) is inside it. The box and label
  // lie under that point too but don't take the click. The later click at (500,500) meets no
  // button.
  s.gui().clickAt(Vec2(15, 12));
  s.engine.Frame();
  EXPECT_EQ(s.panel->fired, 1);
  EXPECT_TRUE(s.gui().find(GuiKind::Button, "fire")->pressed);
  s.gui().clickAt(Vec2(500, 500));
  s.engine.Frame();
  EXPECT_EQ(s.panel->fired, 1);
  EXPECT_EQ(s.panel->mode, 0);
}

TEST(GuiTest, ASliderMoveIsKeptWithinTheSliderLimits) {
  Scene s;
  // The index counts sliders, not items: this is slider 0 although it is the fifth item drawn. A
  // move to 4.0 stops at the upper limit 0.5, and a frame without a move leaves the value alone.
  s.gui().slideNext(0, 0.3f);
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.panel->scale, 0.3f);
  s.gui().slideNext(0, 4.0f);
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.panel->scale, 0.5f);
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.panel->scale, 0.5f);
}

TEST(GuiTest, TheTintIsWhiteAgainInANewRun) {
  { Scene s; s.engine.Frame(); }
  // The tint is static and outlives an engine. The scene above left it yellow, and a new engine
  // must start from white before any frame has run.
  Engine fresh;
  EXPECT_EQ(Gui::color, Vec4(1.0f));
}
