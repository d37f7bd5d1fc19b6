// Name tags and price labels are placed where the main camera sees their objects.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/window/UiLayout.h"

namespace {

using namespace eng;
using namespace eng::window;

// The camera keeps its default pose and looks along positive z, so the first two tags lie straight
// ahead and the third behind. Tags on the view axis land in the middle of the default 1280x720
// screen, at 640, 360.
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
  // An assertion that stops the test, because the lines below index two items.
  ASSERT_EQ(items.size(), 2u) << "the deer behind the camera has no tag on screen";
  EXPECT_EQ(items[0].text, "霸王龙");
  EXPECT_NEAR(items[0].rect.x, 640.0f, 0.5f);
  EXPECT_NEAR(items[0].rect.y, 360.0f, 0.5f);
  // One metre of text ten metres ahead, 60 degrees of view over 720 pixels.
  EXPECT_NEAR(items[0].fontSize, 62.35f, 0.5f);
  // At ten metres the view is 2 * 10 * tan(30°) = 11.55 m high, so one metre takes 720 / 11.55 =
  // 62.35 pixels; at twenty metres it takes half.
  EXPECT_NEAR(items[1].fontSize, items[0].fontSize / 2.0f, 0.5f);
  EXPECT_EQ(items[0].placement.horizontal, 1);
  EXPECT_EQ(items[0].placement.vertical, 2);
}

}  // namespace
