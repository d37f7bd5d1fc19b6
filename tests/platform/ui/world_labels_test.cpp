// Name tags and price labels are placed where the main camera sees their objects.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {

using namespace eng;
using namespace eng::ui;

// Checks where texts and images standing in the world appear on screen, and which are left out.
// Each test builds a camera tagged as the main one and objects on its line of sight, runs a frame,
// and reads the items that layoutWorldLabels adds for a default UiScreen. The camera stays at the
// origin looking along +z, so what is in view lands on the middle, (640, 360). A text shrinks with
// distance, while an image keeps its size in pixels.
TEST(WorldLabels, ANameTagSitsOverItsDinosaurAndShrinksWithDistance) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* eye = e.CreateObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    const struct {
      const char* text;
      Vec3 at;
    } tags[] = {{"霸王龙", Vec3(0, 0, 10)}, {"迅猛龙", Vec3(0, 0, 20)}, {"鹿", Vec3(0, 0, -5)}};
    for (const auto& tag : tags) {
      GameObject* o = e.CreateObject("Tag");
      o->transform().setPosition(tag.at);
      auto* mesh = o->AddComponent<TextMesh>();
      mesh->text = tag.text;
      mesh->characterSize = 0.1f;
      mesh->anchor = TextAnchor::LowerCenter;
    }
  });
  engine.Frame();
  std::vector<UiItem> items;
  layoutWorldLabels(engine, UiScreen{}, items);
  // Stops the test here if the count is wrong, as the lines below index both items.
  ASSERT_EQ(items.size(), 2u) << "the deer behind the camera has no tag on screen";
  EXPECT_EQ(items[0].text, "霸王龙");
  EXPECT_NEAR(items[0].rect.x, 640.0f, 0.5f);
  EXPECT_NEAR(items[0].rect.y, 360.0f, 0.5f);
  // One metre of text ten metres ahead, 60 degrees of view over 720 pixels.
  EXPECT_NEAR(items[0].fontSize, 62.35f, 0.5f);
  // Twice the distance, half the size: about 31.2 at twenty metres.
  EXPECT_NEAR(items[1].fontSize, items[0].fontSize / 2.0f, 0.5f);
  // LowerCenter puts the point at the middle of the text's bottom edge, so the tag stands above
  // it.
  EXPECT_EQ(items[0].placement.horizontal, 1);
  EXPECT_EQ(items[0].placement.vertical, 2);
}

}  // namespace

namespace {

using namespace eng;
using namespace eng::ui;

// A bar over a creature: an image outside every canvas, its backing and its fill.
TEST(WorldLabels, AnImageOutsideTheCanvasesHangsFromItsPointAtItsOwnPixelSize) {
  Engine engine;
  Image* fill = nullptr;
  Image* faint = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* eye = e.CreateObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    // Both bars lie on the line of sight and project to the same point, so distance could only
    // show in their size.
    for (float metres : {10.0f, 40.0f}) {
      GameObject* bar = e.CreateObject("HealthBar");
      bar->transform().setPosition(Vec3(0, 0, metres));
      auto* rect = bar->AddComponent<RectTransform>();
      rect->sizeDelta = Vec2(64.0f, 8.0f);
      // The pivot is the middle of the top edge, so the bar hangs below its point.
      rect->pivot = Vec2(0.5f, 1.0f);
      fill = bar->AddComponent<Image>();
      fill->fillAmount = 0.5f;
    }
    // Faded out, and one on a canvas: neither stands in the world.
    GameObject* gone = e.CreateObject("Faded");
    gone->transform().setPosition(Vec3(0, 0, 10));
    faint = gone->AddComponent<Image>();
    // Placed in plain view at ten metres, so only its zero alpha can keep it out.
    faint->color.w = 0.0f;
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    e.CreateObject("Widget", canvas)->AddComponent<Image>();
  });
  engine.Frame();
  std::vector<UiItem> items;
  layoutWorldLabels(engine, UiScreen{}, items);
  // Four images, two items: the bars. Backing and fill share one item, with the fill given by its
  // fraction.
  ASSERT_EQ(items.size(), 2u);
  for (const UiItem& item : items) {
    EXPECT_EQ(item.kind, UiKind::Panel);
    // Half of the 64 pixel width lies left of the point: 640 - 32 = 608.
    EXPECT_NEAR(item.rect.x, 640.0f - 32.0f, 0.5f);
    EXPECT_NEAR(item.rect.y, 360.0f, 0.5f) << "its top edge on the point";
    EXPECT_FLOAT_EQ(item.rect.width, 64.0f) << "near or far";
    EXPECT_FLOAT_EQ(item.rect.height, 8.0f);
    EXPECT_FLOAT_EQ(item.fraction, 0.5f);
  }
}

TEST(WorldLabels, AFadedOutTextIsNotDrawn) {
  Engine engine;
  engine.Build([](Engine& e) {
    GameObject* eye = e.CreateObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* o = e.CreateObject("Tag");
    o->transform().setPosition(Vec3(0, 0, 10));
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->text = "鹿";
    // The text is set and in view, which leaves the zero alpha as the reason for an empty list.
    mesh->color.w = 0.0f;
  });
  engine.Frame();
  std::vector<UiItem> items;
  layoutWorldLabels(engine, UiScreen{}, items);
  EXPECT_TRUE(items.empty());
}

}  // namespace
