// Materials shared and owned, trails, lines, lights and the per-run render settings.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

using namespace eng;

TEST(RenderStateTest, ASharedMaterialShowsOnEveryRendererUntilOneTakesItsOwn) {
  Engine engine;
  auto glow = std::make_shared<Material>("ShowroomGlow");
  MeshRenderer* left = nullptr;
  MeshRenderer* right = nullptr;
  engine.Build([&](Engine& e) {
    left = e.CreateObject("StripLeft")->AddComponent<MeshRenderer>();
    right = e.CreateObject("StripRight")->AddComponent<MeshRenderer>();
    left->setSharedMaterial(glow);
    right->setSharedMaterial(glow);
  });
  // Set after both renderers took the material, so the change has to reach them through the shared
  // object rather than a copy made on assignment.
  glow->SetColor("_Color", Vec4(1, 0, 0, 1));
  glow->SetColor("_EmissionColor", Vec4(0.5f, 0, 0, 1));
  EXPECT_EQ(left->shownColor(), Vec4(1, 0, 0, 1));
  EXPECT_EQ(right->sharedMaterial()->emissionColor, Vec4(0.5f, 0, 0, 1));

  // The first call to material() gives this renderer its own copy of the glow and puts it in place
  // of the shared one. The next call returns that same copy, so the offset and the colour end up
  // together and the glow keeps its values.
  right->material().SetTextureOffset("_MainTex", Vec2(0, 0.25f));
  right->material().color = Vec4(0, 1, 0, 1);
  EXPECT_TRUE(right->hasOwnMaterial());
  EXPECT_EQ(glow->mainTextureOffset, Vec2(0));
  EXPECT_EQ(left->shownColor(), Vec4(1, 0, 0, 1));
  EXPECT_EQ(right->shownColor(), Vec4(0, 1, 0, 1));
  // From now on sharedMaterial() hands out the renderer's own copy, so a change made through it no
  // longer reaches the left strip.
  EXPECT_EQ(right->sharedMaterial()->GetTextureOffset("_MainTex"), Vec2(0, 0.25f));
}

TEST(RenderStateTest, MaterialPropertiesReadBackByName) {
  Material m;
  m.SetColor("_Tint", Vec4(0.1f, 0.2f, 0.3f, 1));
  m.SetTextureOffset("_DetailTex", Vec2(1, 2));
  m.SetFloat("_Glossiness", 0.7f);
  m.EnableKeyword("_EMISSION");
  EXPECT_EQ(m.GetColor("_Tint"), Vec4(0.1f, 0.2f, 0.3f, 1));
  // A name that was never set reads as zero, without failing; a caller cannot tell it from a
  // stored zero.
  EXPECT_EQ(m.GetColor("_Missing"), Vec4(0));
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vec2(1, 2));
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.7f);
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(RenderStateTest, ARendererWithoutMaterialGetsAFreshOneOnFirstUse) {
  Engine engine;
  SkinnedMeshRenderer* skin = nullptr;
  engine.Build([&](Engine& e) { skin = e.CreateObject("Raptor")->AddComponent<SkinnedMeshRenderer>(); });
  // Asking for the shared material creates nothing; it is the call to material() below that does.
  EXPECT_EQ(skin->sharedMaterial(), nullptr);
  skin->material().color = Vec4(0.3f);
  EXPECT_NE(skin->sharedMaterial(), nullptr);
  EXPECT_EQ(skin->sharedMaterial()->color, Vec4(0.3f));
}

TEST(RenderStateTest, ATrailKeepsTheLastSecondsWhileEmitting) {
  Engine engine;
  TrailRenderer* trail = nullptr;
  engine.Build([&](Engine& e) {
    trail = e.CreateObject("Car")->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
  });
  // Two seconds of frames at 60 a second for a trail of one second, so the older half must have
  // been dropped by the end.
  for (int frame = 0; frame < 120; ++frame) {
    trail->transform().Translate(Vec3(0, 0, 0.5f), Space::World);
    engine.Frame();
  }
  std::size_t kept = trail->points().size();
  // One second holds 60 points; one more or less is allowed for a point that falls right on the
  // age limit.
  EXPECT_GE(kept, 59u);
  EXPECT_LE(kept, 61u);
  // Points are kept oldest first, so checking the front covers the rest.
  EXPECT_GE(trail->points().front().bornAt, engine.time().time - 1.0 - 1e-6);

  trail->emitting = false;
  // With emission off no points are added, and the old ones still age away while frames run. The
  // extra 0.1 seconds takes the last one past its limit of 1.
  engine.RunSeconds(1.1);
  EXPECT_TRUE(trail->points().empty());
}

TEST(RenderStateTest, ALineRefusesPointsItDoesNotHave) {
  Engine engine;
  LineRenderer* line = nullptr;
  engine.Build([&](Engine& e) { line = e.CreateObject("RangeRing")->AddComponent<LineRenderer>(); });
  // Two points make 0 and 1 the valid indexes, so 2 is the first one refused.
  line->setPositionCount(2);
  line->SetPosition(1, Vec3(0, 0, 5));
  Debug::clear();
  line->SetPosition(2, Vec3(1));
  line->SetPosition(-1, Vec3(1));
  // Looks for the message of index 2 alone. For -1 the test shows just that the stored point is
  // left as it was.
  EXPECT_EQ(Debug::count("LineRenderer on RangeRing: no point 2 of 2"), 1);
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 5));
  // Reading past the end gives the zero vector, which looks the same as a point placed at the
  // origin.
  EXPECT_EQ(line->GetPosition(7), Vec3(0));
  line->setPositionCount(-3);
  // A negative count is taken as zero and empties the line.
  EXPECT_EQ(line->positionCount(), 0);
}

TEST(RenderStateTest, LightsAndTextsStartAsThePartsExpect) {
  Engine engine;
  Light* headlight = nullptr;
  TextMesh* price = nullptr;
  engine.Build([&](Engine& e) {
    headlight = e.CreateObject("Head light")->AddComponent<Light>();
    price = e.CreateObject("Price Label")->AddComponent<TextMesh>();
  });
  EXPECT_EQ(headlight->intensity, 1.0f);
  EXPECT_FALSE(headlight->hasFlare());
  headlight->flare = makePicture("Flare");
  // Whether a light has a flare follows from its picture alone; there is no separate switch to
  // keep in step.
  EXPECT_TRUE(headlight->hasFlare());
  headlight->flare = nullptr;  // lens flares off
  EXPECT_FALSE(headlight->hasFlare());
  EXPECT_EQ(price->characterSize, 1.0f);
  EXPECT_TRUE(price->text.empty());
}

TEST(RenderStateTest, RenderSettingsStartFreshWithEveryRun) {
  {
    // The inner scope ends this engine before the next one is built, so the changed settings
    // belong to a finished run.
    Engine engine;
    RenderSettings& s = RenderSettings::current();
    EXPECT_FALSE(s.wireframe);
    s.wireframe = true;
    s.fog = true;
    s.fogColor = Vec4(1, 0, 0, 1);
    // The change made through the reference shows in the engine's own settings: current() gives
    // access to them, not to a copy.
    EXPECT_TRUE(RenderSettings::of(engine).wireframe);
  }
  Engine next;
  EXPECT_FALSE(RenderSettings::current().wireframe);
  EXPECT_FALSE(RenderSettings::current().fog);
  EXPECT_EQ(RenderSettings::current().fogColor, Vec4(0.5f, 0.5f, 0.5f, 1.0f));
}
