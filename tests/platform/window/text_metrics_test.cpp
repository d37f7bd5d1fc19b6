// The layout's text estimate against the window's own font: a text the estimate lets through must
// never draw wider than that, or it would clip on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <imgui.h>

#include "platform/ui/TextFit.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/window/UiPainter.h"
#include "platform/window/Window.h"

namespace {

using namespace eng;

TEST(TextMetrics, TheEstimateIsNeverNarrowerThanTheWindowsFont) {
  const std::string fontFile = window::WindowOptions{}.fontFile;
  if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "no font at " << fontFile;
  ImGuiContext* context = ImGui::CreateContext();
  {
    window::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.load(fontFile));
    const char* samples[] = {"Pick a mode and a level, then hunt!", "Watch a video for a new weapon", "WWWWWWMMMMMM", "Unlock all levels",
                             "Rocket launcher", "0123456789 12:45", "mmmmwwww", "抵制不良游戏，拒绝盗版游戏。", "看视频领取2000金币",
                             "Hunt complete!", "Visit the weapon room?", "Not enough coins", "中/英 [中/EN]"};
    for (const char* s : samples) atlas.want(s);
    atlas.rebuildIfNeeded();
    const ui::TextMeasure real = window::fontMeasure(atlas);
    for (const char* s : samples)
      for (float size : {18.0f, 24.0f, 36.0f})
        EXPECT_LE(real(s, size), ui::estimateTextWidth(s, size) + 0.5f) << s << " at " << size;
    // And close enough that texts are not shrunk for nothing.
    EXPECT_GT(real("抵制不良游戏", 24.0f), ui::estimateTextWidth("抵制不良游戏", 24.0f) * 0.95f);
  }
  ImGui::DestroyContext(context);
}

}  // namespace
