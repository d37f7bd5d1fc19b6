// The 3D view at a render scale under SDL's offscreen driver: the picture keeps the window's size,
// the scene shows as at full scale only softer, the widgets keep every pixel, the browser's cap
// and the settings' scale give way to the lower, and the frame counter and a resize show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "fixtures.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/ScaledTarget.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

// (Mesa's leak at exit is let through by window_gl_test.cpp, in the same binary.)

namespace {

using namespace eng;
using namespace eng::window;
using namespace eng::ui;

[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

struct Picture {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  float scale = 0.0f;
};

// `frames` frames of the scene at the settings' render scale and the front end's cap.
Picture render(const char* scene, float renderScale, float cap = 1.0f, int frames = 3) {
  Engine engine;
  windowtest::addScenes(engine);
  if (std::string(scene) != "Menu") engine.scenes().LoadScene(scene);
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  FrontEnd front(engine, options);
  EXPECT_TRUE(front.open());
  RenderSettings::of(engine).renderScale = renderScale;
  front.capRenderScale(cap);
  for (int i = 0; i < frames; ++i) front.frame(i == frames - 1);
  // DINO_SCREENSHOT_DIR=DIR keeps each picture, to look at.
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR"))
    front.savePng(std::string(dir) + "/render-scale-" + scene + "-" + std::to_string(static_cast<int>(front.renderScaleDrawn() * 100)) + ".png");
  return {front.pixels(), front.width(), front.height(), front.renderScaleDrawn()};
}

double meanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / static_cast<double>(a.rgba.size());
}

std::size_t distinctColours(const Picture& p) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) seen.insert(p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16);
  return seen.size();
}

TEST(ScaledTarget, TheViewsSizeFollowsTheScaleWithinItsRange) {
  EXPECT_EQ(ScaledTarget::sizeFor({1280, 720}, 1.0f), (PixelSize{1280, 720}));
  EXPECT_EQ(ScaledTarget::sizeFor({2532, 1170}, 0.5f), (PixelSize{1266, 585}));
  EXPECT_EQ(ScaledTarget::sizeFor({2532, 1170}, 0.75f), (PixelSize{1899, 878}));
  EXPECT_EQ(ScaledTarget::sizeFor({1280, 720}, 2.0f), (PixelSize{1280, 720}));
  EXPECT_EQ(ScaledTarget::sizeFor({1280, 720}, 0.01f), (PixelSize{320, 180}));
  EXPECT_EQ(ScaledTarget::sizeFor({1280, 720}, std::numeric_limits<float>::quiet_NaN()), (PixelSize{1280, 720}));
  EXPECT_EQ(ScaledTarget::sizeFor({1, 0}, 0.5f), (PixelSize{1, 1}));
}

TEST(RenderScale, AHuntAtHalfScaleFillsTheWindowAndShowsTheSameScene) {
  const Picture full = render("Hunt", 1.0f);
  const Picture half = render("Hunt", 0.5f);
  ASSERT_EQ(half.rgba.size(), 1280u * 720u * 4u);
  EXPECT_FLOAT_EQ(full.scale, 1.0f);
  EXPECT_FLOAT_EQ(half.scale, 0.5f);
  EXPECT_GT(distinctColours(half), 200u);
  // Softer edges, the same picture: a small mean difference, and not none.
  const double difference = meanDifference(full, half);
  EXPECT_LT(difference, 6.0);
  EXPECT_GT(difference, 0.05);
  // The middle of the view is still ground or trees, as at full scale.
  const std::uint8_t* middle = &half.rgba[(360u * 1280u + 640u) * 4u];
  EXPECT_GT(middle[1], middle[2]);
}

TEST(RenderScale, WidgetsKeepEveryPixelAtAnyScale) {
  const Picture full = render("Menu", 1.0f);
  const Picture half = render("Menu", 0.5f);
  Engine engine;
  windowtest::addScenes(engine);
  engine.Frame(engine.options().frameTime);
  Rect start{};
  for (const UiItem& item : layoutScreen(engine, UiScreen{}))
    if (item.kind == UiKind::Button && item.widget && item.widget->gameObject()->name() == "Start") start = item.rect;
  ASSERT_GT(start.width, 10.0f);
  int differing = 0;
  for (int y = static_cast<int>(start.y) + 2; y < static_cast<int>(start.y + start.height) - 2; ++y)
    for (int x = static_cast<int>(start.x) + 2; x < static_cast<int>(start.x + start.width) - 2; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 1280 + x) * 4;
      if (full.rgba[i] != half.rgba[i] || full.rgba[i + 1] != half.rgba[i + 1] || full.rgba[i + 2] != half.rgba[i + 2]) ++differing;
    }
  EXPECT_EQ(differing, 0) << "the Start button's caption and face are drawn at full resolution";
}

TEST(RenderScale, TheLowerOfTheSettingsScaleAndTheCapIsDrawn) {
  EXPECT_FLOAT_EQ(render("Hunt", 1.0f, 0.6f, 1).scale, 0.6f);
  EXPECT_FLOAT_EQ(render("Hunt", 0.7f, 0.9f, 1).scale, 0.7f);
  EXPECT_FLOAT_EQ(render("Hunt", 0.7f, 1.0f, 1).scale, 0.7f);
}

TEST(WindowKeys, F3ShowsTheFrameCounterInTheTopRightCorner) {
  Engine engine;
  windowtest::addScenes(engine);
  engine.scenes().LoadScene("Hunt");
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  FrontEnd front(engine, options);
  ASSERT_TRUE(front.open());
  front.frame(true);
  const std::vector<std::uint8_t> before = front.pixels();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_F3;
  SDL_PushEvent(&e);
  front.frame(true);
  EXPECT_TRUE(front.frameCounterShown());
  // Green figures on a dark plate in the corner: pixels there changed, and some are green.
  int changed = 0, green = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 1280 - 260; x < 1280; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 1280 + x) * 4;
      if (front.pixels()[i] != before[i] || front.pixels()[i + 1] != before[i + 1]) ++changed;
      if (front.pixels()[i + 1] > 200 && front.pixels()[i] < 180 && front.pixels()[i + 2] < 180) ++green;
    }
  EXPECT_GT(changed, 500);
  EXPECT_GT(green, 40);
  SDL_PushEvent(&e);
  front.frame();
  EXPECT_FALSE(front.frameCounterShown());
}

TEST(WindowSize, TheLayoutFollowsAResize) {
  Engine engine;
  windowtest::addScenes(engine);
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  FrontEnd front(engine, options);
  ASSERT_TRUE(front.open());
  front.frame(true);
  ASSERT_EQ(front.width(), 1280);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1024, 768);
  for (int i = 0; i < 2; ++i) front.frame(i == 1);
  EXPECT_EQ(front.width(), 1024);
  EXPECT_EQ(front.height(), 768);
  EXPECT_EQ(front.pixels().size(), 1024u * 768u * 4u);
  // The menu's buttons are laid out for the new size: each lies wholly inside it.
  for (const UiItem& item : layoutScreen(engine, UiScreen{1024, 768}))
    if (item.kind == UiKind::Button) {
      EXPECT_GE(item.rect.x, 0.0f);
      EXPECT_LE(item.rect.x + item.rect.width, 1024.0f);
      EXPECT_LE(item.rect.y + item.rect.height, 768.0f);
    }
}

}  // namespace
