// The options card's graphics presets and the render settings that follow the app's quality level.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/GraphicsPreset.h"
#include "platform/render/RenderSettings.h"

using namespace eng;

TEST(GraphicsPreset, EachQualityLevelSetsShadowsDensityDrawDistanceAndRenderScale) {
  struct Row {
    int level;
    ShadowKind shadows;
    float density;
    float distance;
    float scale;
  };
  // The card's three (5 high, 3 medium, 0 low), the levels between them, and levels out of range.
  const Row rows[] = {
      {5, ShadowKind::Map, 1.0f, 320.0f, 1.0f},    {4, ShadowKind::Map, 1.0f, 320.0f, 1.0f},
      {3, ShadowKind::Blobs, 0.6f, 220.0f, 0.8f},  {2, ShadowKind::Blobs, 0.6f, 220.0f, 0.8f},
      {1, ShadowKind::Blobs, 0.35f, 150.0f, 0.6f}, {0, ShadowKind::Blobs, 0.35f, 150.0f, 0.6f},
      {-3, ShadowKind::Blobs, 0.35f, 150.0f, 0.6f}, {9, ShadowKind::Map, 1.0f, 320.0f, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    const GraphicsPreset p = graphicsPresetOf(row.level);
    EXPECT_EQ(p.shadows, row.shadows);
    EXPECT_FLOAT_EQ(p.vegetationDensity, row.density);
    EXPECT_FLOAT_EQ(p.drawDistance, row.distance);
    EXPECT_FLOAT_EQ(p.renderScale, row.scale);
  }
}

TEST(GraphicsPreset, HigherLevelsNeverShowLess) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    const GraphicsPreset lower = graphicsPresetOf(level - 1), upper = graphicsPresetOf(level);
    EXPECT_GE(upper.vegetationDensity, lower.vegetationDensity);
    EXPECT_GE(upper.drawDistance, lower.drawDistance);
    EXPECT_GE(upper.renderScale, lower.renderScale);
    EXPECT_GE(upper.renderScale, 0.5f);
    EXPECT_LE(upper.renderScale, 1.0f);
  }
}

TEST(GraphicsPreset, TheRenderSettingsFollowTheAppsQualityLevel) {
  Engine engine;
  RenderSettings& look = RenderSettings::of(engine);
  // A fresh app starts at medium, as a phone does.
  EXPECT_EQ(engine.app().qualityLevel(), 3);
  EXPECT_EQ(look.shadows, ShadowKind::Blobs);
  EXPECT_FLOAT_EQ(look.renderScale, 0.8f);
  engine.app().setQualityLevel(5);
  engine.Frame();
  EXPECT_EQ(look.presetLevel(), 5);
  EXPECT_EQ(look.shadows, ShadowKind::Map);
  EXPECT_FLOAT_EQ(look.vegetationDensity, 1.0f);
  EXPECT_FLOAT_EQ(look.drawDistance, 320.0f);
  EXPECT_FLOAT_EQ(look.renderScale, 1.0f);
  // A scene may change a setting after the preset; it stays until the level changes again.
  look.shadows = ShadowKind::None;
  engine.Frame();
  EXPECT_EQ(look.shadows, ShadowKind::None);
  engine.app().setQualityLevel(0);
  engine.Frame();
  EXPECT_EQ(look.shadows, ShadowKind::Blobs);
  EXPECT_FLOAT_EQ(look.vegetationDensity, 0.35f);
  EXPECT_FLOAT_EQ(look.drawDistance, 150.0f);
  EXPECT_FLOAT_EQ(look.renderScale, 0.6f);
}

TEST(GraphicsPreset, AnEngineStartsWithThePresetOfItsLevel) {
  Engine engine;
  engine.app().setQualityLevel(0);
  // The settings made after the level was set take its preset at once, before any frame.
  EXPECT_FLOAT_EQ(RenderSettings::of(engine).renderScale, 0.6f);
}
