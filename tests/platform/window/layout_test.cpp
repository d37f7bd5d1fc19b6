// Where widgets land on the screen, which one a click reaches, and who owns the pointer: no
// window needed.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/PointerCapture.h"
#include "platform/window/SimulatedHost.h"
#include "platform/ui/UiLayout.h"

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

namespace {

// One widget's anchor settings and the rectangle they must give. Offsets count upward while the
// expected rectangle counts down from the top, so moving a centred 200 x 100 panel up by 50 takes
// its top edge from 310 to 260.
struct Placement {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, size, at;
  Rect expected;  // on a 1280 x 720 screen, from the top-left corner
};

TEST(WidgetLayout, WidgetsLandWhereTheirAnchorsAndOffsetsPutThem) {
  // The size is added to the span between the anchors: a panel stretched over 1280 with a size of
  // -40 is 1240 wide, and its centred pivot leaves 20 on each side. With the pivot at the
  // top-right corner and an offset of -10, the right edge falls at 1270 and an 80 wide panel
  // starts at 1190.
  const Placement rows[] = {
      {"centred", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200, 100), Vec2(0), {540, 310, 200, 100}},
      {"offset up and right", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200, 100), Vec2(100, 50), {640, 260, 200, 100}},
      {"top-right corner", Vec2(1), Vec2(1), Vec2(1), Vec2(80, 80), Vec2(-10, -10), {1190, 10, 80, 80}},
      {"bottom-left corner", Vec2(0), Vec2(0), Vec2(0), Vec2(50, 20), Vec2(0), {0, 700, 50, 20}},
      {"stretched over the screen", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), {0, 0, 1280, 720}},
      {"stretched with a margin", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(-40, -20), Vec2(0), {20, 10, 1240, 700}},
      {"no size", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(0), {640, 360, 0, 0}},
  };
  for (const Placement& row : rows) {
    // A new engine for each row, so the list holds that row's panel alone.
    Engine engine;
    engine.Build([&](Engine& e) {
      GameObject* canvas = e.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* o = e.CreateObject("Panel", canvas);
      auto* rt = o->AddComponent<RectTransform>();
      rt->anchorMin = row.anchorMin;
      rt->anchorMax = row.anchorMax;
      rt->pivot = row.pivot;
      rt->sizeDelta = row.size;
      rt->anchoredPosition = row.at;
      o->AddComponent<Image>();
    });
    std::vector<UiItem> items;
    layoutCanvases(engine, UiScreen{}, items);
    // The canvas has no image of its own and adds no item. The check is fatal because the next
    // line reads the first item.
    ASSERT_EQ(items.size(), 1u) << row.name;
    EXPECT_EQ(items[0].rect, row.expected) << row.name;
  }
}

TEST(WidgetLayout, ChildrenArePlacedInsideTheirParentAndDrawnAfterIt) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = e.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->sizeDelta = Vec2(400, 200);
    panel->AddComponent<Image>();
    GameObject* corner = e.CreateObject("Corner", panel);
    auto* rt = corner->AddComponent<RectTransform>();
    // Anchors and pivot at (0, 1) pin the child's top-left corner to its parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0, 1);
    rt->sizeDelta = Vec2(40, 40);
    corner->AddComponent<Image>();
  });
  std::vector<UiItem> items;
  layoutCanvases(engine, UiScreen{}, items);
  ASSERT_EQ(items.size(), 2u);
  // The 400 x 200 panel centred on the screen starts at (640 - 200, 360 - 100) = (440, 260), and
  // the child shares that corner. Its place as the second item shows that it is drawn over its
  // parent.
  EXPECT_EQ(items[1].rect, (Rect{440, 260, 40, 40}));
}

// Covers two ways of hiding: an inactive object under a live canvas, and an active image whose
// canvas component is switched off.
TEST(WidgetLayout, HiddenPanelsAndCanvasesShowNothing) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hidden = e.CreateObject("Hidden", canvas);
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* off = e.CreateObject("Off");
    off->AddComponent<Canvas>()->setEnabled(false);
    e.CreateObject("Shown", off)->AddComponent<Image>();
  });
  std::vector<UiItem> items;
  layoutCanvases(engine, UiScreen{}, items);
  EXPECT_TRUE(items.empty());
}

TEST(WidgetLayout, AClickReachesTheTopmostButtonUnderIt) {
  Engine engine;
  Button* below = nullptr;
  Button* above = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* lower = e.CreateObject("Below", canvas);
    lower->AddComponent<RectTransform>()->sizeDelta = Vec2(300, 100);
    below = lower->AddComponent<Button>();
    GameObject* upper = e.CreateObject("Above", canvas);
    upper->AddComponent<RectTransform>()->sizeDelta = Vec2(200, 50);
    above = upper->AddComponent<Button>();
  });
  std::vector<UiItem> items;
  layoutCanvases(engine, UiScreen{}, items);
  // Both buttons are centred here, and the one created later lies on top and takes the click.
  const UiItem* hit = hitTest(items, Vec2(640, 360));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->widget.get(), above);
  // At x 500 only the lower button is left: it spans 490 to 790, the upper one 540 to 740.
  const UiItem* edge = hitTest(items, Vec2(500, 360));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->widget.get(), below);
  EXPECT_EQ(hitTest(items, Vec2(10, 10)), nullptr);
}

TEST(WidgetLayout, WhileAnAdvertShowsOnlyItsCloseButtonCanBeReached) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    e.CreateObject("Menu button", canvas)->AddComponent<Button>();
  });
  SimulatedHost host(engine, {});
  host.call("openVideo", {});
  // The host is handed over with the screen, which is how the layout learns of the advert that
  // openVideo started.
  const std::vector<UiItem> items = layoutScreen(engine, UiScreen{1280, 720, 0, &host});
  const UiItem* onButton = hitTest(items, Vec2(640, 360));
  ASSERT_NE(onButton, nullptr);
  // The curtain is itself the item hit, so a click over the menu button stops there instead of
  // finding nothing.
  EXPECT_EQ(onButton->kind, UiKind::AdvertCurtain);
  const UiItem* onClose = hitTest(items, Vec2(1200, 50));
  ASSERT_NE(onClose, nullptr);
  EXPECT_EQ(onClose->kind, UiKind::AdvertClose);
}

// The lists stand for the ids of the panels on show. A click remembers them along with the
// capture, and update() lets the pointer go once an id appears that was not among them, or once
// its flag turns false.
TEST(PointerOwnership, AClickIntoTheHuntCapturesThePointerAndANewPanelReleasesIt) {
  PointerCapture pointer;
  // With the flag false the click is refused and nothing is captured.
  EXPECT_FALSE(pointer.clickedScene(false, {}));
  EXPECT_FALSE(pointer.captured());

  EXPECT_TRUE(pointer.clickedScene(true, {1, 2}));
  pointer.update(true, {1, 2});
  EXPECT_TRUE(pointer.captured());
  pointer.update(true, {1});
  EXPECT_TRUE(pointer.captured()) << "a hint going away is no new panel";
  // 7 was not there when the pointer was captured, so it counts as a new panel; 1 was.
  pointer.update(true, {1, 7});
  EXPECT_FALSE(pointer.captured()) << "the result panel's buttons need the pointer";

  pointer.clickedScene(true, {1});
  // The panel list is the same as at the click, so only the false flag can have caused the
  // release.
  pointer.update(false, {1});
  EXPECT_FALSE(pointer.captured()) << "a stopped clock gives the pointer back";
}

}  // namespace

namespace {

TEST(WidgetLayout, AClickOnAScrimReachesNothingBeneathIt) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    e.CreateObject("Menu button", canvas)->AddComponent<Button>();
    GameObject* modal = e.CreateObject("Modal", canvas);
    auto* rt = modal->AddComponent<RectTransform>();
    rt->anchorMin = Vec2(0);
    rt->anchorMax = Vec2(1);
    // With the anchors at opposite corners, a zero size makes the modal exactly as large as the
    // screen, so it covers the menu button.
    rt->sizeDelta = Vec2(0);
    // An image that takes rays blocks what lies under it without being pressable, which is why the
    // hit test gives nullptr and not the image.
    modal->AddComponent<Image>()->raycastTarget = true;
    GameObject* yes = e.CreateObject("Yes", modal);
    yes->AddComponent<RectTransform>()->anchoredPosition = Vec2(0, 200);
    yes->AddComponent<Button>();
  });
  std::vector<UiItem> items;
  layoutCanvases(engine, UiScreen{}, items);
  EXPECT_EQ(hitTest(items, Vec2(640, 360)), nullptr) << "the menu's button lies under the scrim";
  // The modal's own button sits 200 above the centre, at y 360 - 200 = 160, and is drawn after the
  // scrim, so it can still be reached.
  const UiItem* onYes = hitTest(items, Vec2(640, 160));
  ASSERT_NE(onYes, nullptr);
  EXPECT_EQ(onYes->widget->gameObject()->name(), "Yes");
}

TEST(WidgetLayout, AReferenceCanvasScalesRectsAndTextsToThePixelDensity) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    // The screen below is twice this size in both directions, so everything is doubled: 200 x 50
    // becomes 400 x 100 around the centre (1280, 720), starting at (1080, 670), and the font goes
    // from 24 to 48.
    canvas->AddComponent<Canvas>()->referenceResolution = Vec2(1280, 720);
    GameObject* o = e.CreateObject("Label", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = Vec2(200, 50);
    auto* t = o->AddComponent<Text>();
    t->text = "Hunt";
    t->fontSize = 24;
  });
  std::vector<UiItem> items;
  layoutCanvases(engine, UiScreen{2560, 1440}, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].rect, (Rect{1080, 670, 400, 100}));
  EXPECT_FLOAT_EQ(items[0].fontSize, 48.0f);
}

}  // namespace

// An open list stays on the screen: below a box near the top, above a box near the bottom (the
// options card's language list), every option reachable.
TEST(WidgetLayout, AnOpenDropdownListOpensWithinTheScreen) {
  struct Row {
    const char* where;
    float boxTop;          // pixels from the top of a 1280 x 720 screen; the box is 56 high
    bool listBelow;
  };
  const Row rows[] = {{"near the top", 100.0f, true}, {"near the bottom", 600.0f, false}};
  for (const Row& row : rows) {
    Engine engine;
    Dropdown* list = nullptr;
    engine.Build([&](Engine& e) {
      GameObject* canvas = e.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* o = e.CreateObject("Language", canvas);
      auto* rt = o->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f, 1.0f);
      // Measured from the top-left corner with up as positive, so the negative offset puts the
      // box's top edge boxTop pixels down the screen.
      rt->anchoredPosition = Vec2(400.0f, -row.boxTop);
      rt->sizeDelta = Vec2(440.0f, 56.0f);
      list = o->AddComponent<Dropdown>();
      list->options = {"中文", "English", "Español"};
    });
    engine.Frame();
    std::vector<UiItem> items;
    // The list counts as open because its instance id is passed as the screen's open dropdown.
    layoutCanvases(engine, UiScreen{1280, 720, list->instanceId(), nullptr}, items);
    int options = 0;
    for (const UiItem& item : items) {
      if (item.kind != UiKind::DropdownOption) continue;
      ++options;
      EXPECT_GE(item.rect.y, 0.0f) << row.where;
      EXPECT_LE(item.rect.y + item.rect.height, 720.0f) << row.where;
      // For the box at 100 the options must start at 156 or lower down. For the box at 600 they
      // must end at 600 or higher up, as only 64 pixels remain beneath it.
      if (row.listBelow) EXPECT_GE(item.rect.y, row.boxTop + 56.0f) << row.where;
      else EXPECT_LE(item.rect.y + item.rect.height, row.boxTop) << row.where;
      const UiItem* hit = hitTest(items, Vec2(item.rect.x + 10.0f, item.rect.y + item.rect.height / 2.0f));
      ASSERT_NE(hit, nullptr) << row.where;
      // Matching the index shows that no other option or widget covers this one at the tested
      // point.
      EXPECT_EQ(hit->index, item.index) << row.where;
    }
    // Guards the loop above, which would pass without checking anything if no options were laid
    // out.
    EXPECT_EQ(options, 3) << row.where;
  }
}
