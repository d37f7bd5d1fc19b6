// Placement on scaled canvases, fitting texts, and the layout audit's findings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/LayoutRow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WidgetPlacement.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Covers how canvas widgets are placed on screens of different sizes, how texts are fitted to
// their boxes, and which faults the layout audit reports. Scenes are built from a 1280 x 720
// reference canvas and children hung on it by this helper, which puts both anchors and the pivot
// on one point: the offset then runs between matching points of parent and child, and sizeDelta is
// the whole size. Offsets count upwards, while placeWidgets gives pixels counted down from the
// top, so expected values change direction.
GameObject* widget(Engine& e, const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return o;
}

// Stretched anchors with a zero sizeDelta make this rectangle cover the whole canvas, so the
// children's anchors refer to the real screen edges.
GameObject* referenceCanvas(Engine& e) {
  GameObject* canvas = e.CreateObject("Canvas");
  canvas->AddComponent<Canvas>()->referenceResolution = Vec2(1280, 720);
  auto* rt = canvas->AddComponent<RectTransform>();
  rt->anchorMin = Vec2(0);
  rt->anchorMax = Vec2(1);
  rt->sizeDelta = Vec2(0);
  return canvas;
}

// The first widget of that name wins and an unknown name gives a default rectangle, so names have
// to be unique within a scene.
Rect rectOf(const std::vector<PlacedWidget>& placed, const std::string& name) {
  for (const PlacedWidget& w : placed)
    if (w.object->name() == name) return w.rect;
  return {};
}

// Both texts must occur in the same fault, not in two different ones; an empty b asks for a alone.
bool mentions(const std::vector<std::string>& faults, const std::string& a, const std::string& b = "") {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
    return f.find(a) != std::string::npos && (b.empty() || f.find(b) != std::string::npos);
  });
}

TEST(CanvasScaling, TheShorterFitScalesTheDesignAndExtendsTheLongerSide) {
  const struct {
    int width, height;
    float scale;
    Vec2 units;
    SafeInsets safe;
  } rows[] = {
      {1280, 720, 1.0f, {1280, 720}, {}},
      {2560, 1440, 2.0f, {1280, 720}, {}},
      {1024, 768, 0.8f, {1280, 960}, {}},
      {2532, 1170, 1.625f, {2532 / 1.625f, 720}, {64, 64, 0, 16}},
  };
  for (const auto& row : rows) {
    Canvas canvas;
    canvas.referenceResolution = Vec2(1280, 720);
    // The scale is the smaller of width / 1280 and height / 720. For 1024 x 768 that is 0.8 rather
    // than 1.067, so the height holds 768 / 0.8 = 960 units; for 2532 x 1170 the height decides,
    // 1170 / 720 = 1.625.
    const CanvasFrame f = canvasFrame(canvas, row.width, row.height);
    EXPECT_FLOAT_EQ(f.scale, row.scale) << row.width;
    EXPECT_NEAR(f.size.x, row.units.x, 0.01f) << row.width;
    EXPECT_NEAR(f.size.y, row.units.y, 0.01f) << row.width;
    // Insets are in canvas units: a left inset of 64 is 104 pixels at scale 1.625.
    EXPECT_EQ(f.safe.left, row.safe.left) << row.width;
    EXPECT_EQ(f.safe.bottom, row.safe.bottom) << row.width;
  }
}

TEST(CanvasScaling, EdgeWidgetsFollowTheRealEdgesAndCentredOnesStayCentred) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    widget(e, "Corner", canvas, Vec2(1, 1), Vec2(-24, -24), Vec2(120, 56));
    widget(e, "Middle", canvas, Vec2(0.5f), Vec2(0), Vec2(400, 80));
    GameObject* safe = widget(e, "SafeCorner", canvas, Vec2(0, 0), Vec2(24, 24), Vec2(100, 50));
    safe->GetComponent<RectTransform>()->insideSafeArea = true;
  });
  auto placed = placeWidgets(engine, 2532, 1170);
  const float s = 1.625f;
  // Margin and width both scale from the right edge: 2532 - 144 * 1.625 = 2298.
  EXPECT_NEAR(rectOf(placed, "Corner").x, 2532 - (24 + 120) * s, 0.01f);
  EXPECT_NEAR(rectOf(placed, "Corner").width, 120 * s, 0.01f);
  EXPECT_NEAR(rectOf(placed, "Middle").x + rectOf(placed, "Middle").width / 2, 2532 / 2.0f, 0.01f);
  EXPECT_NEAR(rectOf(placed, "SafeCorner").x, (64 + 24) * s, 0.01f);
  // The rectangle's y is its top, so inset, margin and height all come off the bottom edge: 1170 -
  // 90 * 1.625 = 1023.75.
  EXPECT_NEAR(rectOf(placed, "SafeCorner").y, 1170 - (16 + 24 + 50) * s, 0.01f);
  placed = placeWidgets(engine, 1280, 720);
  // At scale 1 units are pixels: x is 1280 - 24 - 120 = 1136, and y is the margin of 24 from the
  // top.
  EXPECT_EQ(rectOf(placed, "Corner"), (Rect{1136, 24, 120, 56}));
}

TEST(TextFitting, LongTextsWrapThenShrinkAndNeverBelowTheirSmallestSize) {
  const struct {
    const char* text;
    float width, height, size, minSize;
    float expectedSize;
    int lines;
    bool fits;
  } rows[] = {
      {"Play", 200, 40, 24, 16, 24, 1, true},
      {"Pick a mode and a level, then hunt!", 360, 56, 22, 16, 22, 2, true},
      {"选择模式和关卡，开始狩猎！", 200, 30, 24, 16, 16, 1, false},
      {"抵制不良游戏，拒绝盗版游戏。注意自我保护", 470, 220, 32, 16, 32, 2, true},
      {"Watch a video for a new weapon", 100, 30, 24, 16, 16, 2, false},
  };
  for (const auto& row : rows) {
    // Wrapping is tried before shrinking: the hunt sentence keeps its size of 22 by taking two
    // lines, while the Chinese one in a box 30 high goes down to 16 and still fails.
    const FittedText fit = fitText(row.text, row.width, row.height, row.size, row.minSize);
    EXPECT_EQ(fit.size, row.expectedSize) << row.text;
    EXPECT_EQ(fit.fits, row.fits) << row.text;
    // The line count of a text that does not fit is left open.
    if (row.fits) {
      EXPECT_EQ(fit.lines, row.lines) << row.text;
    }
  }
  // Fourteen characters, punctuation included, must stay on one line in a width of fourteen font
  // sizes.
  const auto lines = wrapText("抵制不良游戏，拒绝盗版游戏。", 14 * 32, 32, estimateTextWidth);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(wrapText("ab cd", 1000, 20, estimateTextWidth).size(), 1u);
  // A line break in the text starts a new line however much width is left.
  EXPECT_EQ(wrapText("one\ntwo", 1000, 20, estimateTextWidth).size(), 2u);
  // A word is never cut to make a text fit.
  EXPECT_FALSE(fitText("Previous", 76, 120, 24, 16).fits);
  // Same word, same height, 24 units wider: the width alone decides, as there is no space to wrap
  // at.
  EXPECT_TRUE(fitText("Previous", 100, 120, 24, 16).fits);
}

TEST(LayoutAudit, ACleanScreenHasNoFaults) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    // Play spans 20 to 100 above the middle and Quit the same below it, which leaves 40 units
    // between them.
    widget(e, "Play", canvas, Vec2(0.5f), Vec2(0, 60), Vec2(300, 80))->AddComponent<Button>();
    widget(e, "Quit", canvas, Vec2(0.5f), Vec2(0, -60), Vec2(300, 80))->AddComponent<Button>();
    auto* t = widget(e, "Title", canvas, Vec2(0.5f, 1), Vec2(0, -24), Vec2(400, 56))->AddComponent<Text>();
    t->text = "Dino Hunt";
    t->fontSize = 36;
  });
  // The title hangs from the top edge and the buttons from the middle, so the distance between
  // them changes with the screen's shape.
  for (auto [w, h] : {std::pair{1280, 720}, {2532, 1170}, {1024, 768}})
    EXPECT_TRUE(LayoutAudit().check(engine, w, h).empty()) << w << "x" << h;
}

TEST(LayoutAudit, NamesOverlapsOffScreenWidgetsOverflowingTextsAndCoveredButtons) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    // Left covers x -150 to 50 from the middle and Right -50 to 150, so they share 100 units.
    widget(e, "Left", canvas, Vec2(0.5f), Vec2(-50, 0), Vec2(200, 80))->AddComponent<Button>();
    widget(e, "Right", canvas, Vec2(0.5f), Vec2(50, 0), Vec2(200, 80))->AddComponent<Button>();
    // Hung on the right edge and pushed 40 outwards, it ends at 1320 on a screen of 1280.
    widget(e, "Edge", canvas, Vec2(1, 1), Vec2(40, 0), Vec2(100, 50))->AddComponent<Button>();
    auto* t = widget(e, "Long", canvas, Vec2(0, 0.5f), Vec2(24, 0), Vec2(60, 30))->AddComponent<Text>();
    t->text = "Watch a video for a new weapon";
    t->fontSize = 24;
    t->minFontSize = 16;
    // Under covers x -150 to 150 from the middle. Promo covers -50 to 250 and is made later, so it
    // lies over the right part; it is no button, but as a raycast target it takes the presses
    // there.
    widget(e, "Under", canvas, Vec2(0.5f, 0), Vec2(0, 40), Vec2(300, 80))->AddComponent<Button>();
    widget(e, "Promo", canvas, Vec2(0.5f, 0), Vec2(100, 40), Vec2(300, 100))->AddComponent<Image>()->raycastTarget = true;
  });
  const auto faults = LayoutAudit().check(engine, 1280, 720);
  EXPECT_TRUE(mentions(faults, "Canvas/Left", "overlaps Canvas/Right"));
  EXPECT_TRUE(mentions(faults, "Canvas/Edge", "off the screen"));
  EXPECT_TRUE(mentions(faults, "Canvas/Long", "does not fit"));
  EXPECT_TRUE(mentions(faults, "Canvas/Under", "partly covered by Canvas/Promo"));
  // The exact count matters: each planted mistake gives one fault, so the overlapping pair is not
  // listed again the other way round.
  EXPECT_EQ(faults.size(), 4u);
}

TEST(LayoutAudit, AButtonOnADragSurfaceIsOnTopOnPurposeButOneAcrossItsEdgeIsNot) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    // LookArea fills the right half, x 640 to 1280. Fire, at 1072 to 1216, lies wholly inside and
    // passes; Across, at 540 to 740, crosses the edge at 640 and is the one fault.
    widget(e, "LookArea", canvas, Vec2(1, 0.5f), Vec2(0), Vec2(640, 720))->AddComponent<Button>();
    widget(e, "Fire", canvas, Vec2(1, 0), Vec2(-64, 64), Vec2(144, 144))->AddComponent<Button>();
    widget(e, "Across", canvas, Vec2(0.5f), Vec2(0), Vec2(200, 80))->AddComponent<Button>();
  });
  const auto faults = LayoutAudit().check(engine, 1280, 720);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(mentions(faults, "Canvas/LookArea", "overlaps Canvas/Across"));
}

TEST(LayoutAudit, APressableSmallerThanAFingerIsAFaultAtEverySize) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    // Both sides count: a height of 48 does not make up for a width of 40, while 48 x 48 is
    // accepted.
    widget(e, "Tiny", canvas, Vec2(0.5f), Vec2(0), Vec2(40, 48))->AddComponent<Button>();
    widget(e, "Enough", canvas, Vec2(0.5f), Vec2(0, 100), Vec2(48, 48))->AddComponent<Button>();
  });
  // At 2532 x 1170 Tiny is 65 pixels wide and still a fault, so the limit is measured in canvas
  // units and not in pixels.
  for (auto [w, h] : {std::pair{1280, 720}, {2532, 1170}}) {
    const auto faults = LayoutAudit().check(engine, w, h);
    ASSERT_EQ(faults.size(), 1u) << w;
    EXPECT_TRUE(mentions(faults, "Canvas/Tiny", "touch target")) << w;
  }
}

TEST(LayoutAudit, AButtonWhollyUnderAScrimIsOutOfReachNotAFault) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    widget(e, "Menu", canvas, Vec2(0.5f), Vec2(0), Vec2(300, 80))->AddComponent<Button>();
    GameObject* modal = widget(e, "Modal", canvas, Vec2(0.5f), Vec2(0), Vec2(0));
    auto* rt = modal->GetComponent<RectTransform>();
    // With stretched anchors the zero size means the full canvas, so the modal covers Menu
    // completely, being made after it.
    rt->anchorMin = Vec2(0);
    rt->anchorMax = Vec2(1);
    modal->AddComponent<Image>()->raycastTarget = true;
    // As a child of the modal it lies above the scrim. It starts 64 above the middle and Menu ends
    // at 40, so the two do not meet.
    widget(e, "Yes", modal, Vec2(0.5f), Vec2(0, 100), Vec2(200, 72))->AddComponent<Button>();
  });
  EXPECT_TRUE(LayoutAudit().check(engine, 1280, 720).empty());
}

TEST(LayoutRow, ShownChildrenStackAndHiddenOnesLeaveNoGap) {
  Engine engine;
  GameObject* row = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    row = widget(e, "Row", canvas, Vec2(0), Vec2(24, 28), Vec2(800, 48));
    widget(e, "A", row, Vec2(0.5f), Vec2(0), Vec2(100, 48));
    widget(e, "B", row, Vec2(0.5f), Vec2(0), Vec2(50, 48))->SetActive(false);
    widget(e, "C", row, Vec2(0.5f), Vec2(0), Vec2(80, 48));
    row->AddComponent<LayoutRow>()->gap = 10;
  });
  // The row moves its children during a frame, so the rectangles are read after one has run.
  engine.Frame();
  const auto placed = placeWidgets(engine, 1280, 720);
  EXPECT_FLOAT_EQ(rectOf(placed, "A").x, 24);
  // If the hidden B counted, C would stand at 24 + 100 + 10 + 50 + 10 = 194 instead of 134.
  EXPECT_FLOAT_EQ(rectOf(placed, "C").x, 24 + 100 + 10);
}

// A column stacks its shown children from the top and, fitting, takes their height; a grid keeps
// rows of cells centred on itself.
TEST(LayoutRow, AColumnFitsItsShownChildrenAndAGridCentresItsCells) {
  Engine engine;
  GameObject *column = nullptr, *grid = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* canvas = referenceCanvas(e);
    column = widget(e, "Column", canvas, Vec2(0.5f), Vec2(0), Vec2(400, 500));
    widget(e, "Top", column, Vec2(0.5f), Vec2(0), Vec2(300, 60));
    widget(e, "Gone", column, Vec2(0.5f), Vec2(0), Vec2(300, 80))->SetActive(false);
    widget(e, "Bottom", column, Vec2(0.5f), Vec2(0), Vec2(300, 64));
    auto* stack = column->AddComponent<LayoutRow>();
    stack->vertical = true;
    stack->gap = 16;
    stack->padding = 28;
    // Replaces the height of 500 set above by that of the contents: padding at both ends, two
    // children and one gap make 196.
    stack->fit = true;
    grid = widget(e, "Grid", canvas, Vec2(0.5f), Vec2(0), Vec2(360, 280));
    for (int i = 0; i < 7; ++i) widget(e, ("Cell" + std::to_string(i)).c_str(), grid, Vec2(0.5f), Vec2(0), Vec2(100, 80));
    auto* cells = grid->AddComponent<LayoutRow>();
    // Seven cells in three columns make rows of 3, 3 and 1.
    cells->columns = 3;
    cells->gap = 20;
  });
  engine.Frame();
  EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->sizeDelta.y, 28 + 60 + 16 + 64 + 28);
  const auto placed = placeWidgets(engine, 1280, 720);
  const Rect top = rectOf(placed, "Top"), bottom = rectOf(placed, "Bottom"), box = rectOf(placed, "Column");
  EXPECT_FLOAT_EQ(top.y, box.y + 28);
  EXPECT_FLOAT_EQ(bottom.y, top.y + 60 + 16) << "the hidden child leaves no gap";
  // Three rows of at most three 100 x 80 cells, 20 apart: 340 x 280, centred on the screen.
  EXPECT_FLOAT_EQ(rectOf(placed, "Cell0").x, 640 - 170);
  EXPECT_FLOAT_EQ(rectOf(placed, "Cell0").y, 360 - 140);
  // Cell4 is second in the second row: one step of 100 + 20 to the right and one of 80 + 20 down.
  EXPECT_FLOAT_EQ(rectOf(placed, "Cell4").x, 640 - 170 + 120);
  EXPECT_FLOAT_EQ(rectOf(placed, "Cell4").y, 360 - 140 + 100);
  // The lone cell of the last row starts at the left column; the block is centred as a whole, not
  // row by row.
  EXPECT_FLOAT_EQ(rectOf(placed, "Cell6").x, 640 - 170);
  EXPECT_FLOAT_EQ(rectOf(placed, "Cell6").y, 360 - 140 + 200);
}

}  // namespace
