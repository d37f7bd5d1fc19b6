// Models on the screen: a rigid model and a skinned creature drawn where they stand, the creature
// bent by its clips on the GPU, and a file that does not load drawn as a box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/window/ModelDrawer.h"
#include "platform/window/Window.h"
#include "support/glb_builder.h"
#include "support/temp_dir.h"


namespace {

using namespace eng;
using namespace eng::window;

[[maybe_unused]] const bool kDrivers = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

WindowOptions quietOptions() {
  WindowOptions options;
  options.hidden = true;
  options.sound = false;
  return options;
}

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A grey sky, a sun, a camera 6 m back from the origin looking along +z at 1 m height.
void addStage(Engine& e) {
  GameObject* eye = e.CreateObject("Main Camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition(Vec3(0, 1, -6));
  eye->AddComponent<Camera>()->backgroundColor = Vec4(0.3f, 0.3f, 0.3f, 1);
  GameObject* sun = e.CreateObject("Sun");
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  sun->transform().setRotation(glm::angleAxis(glm::radians(50.0f), Vec3(1, 0, 0)));
  RenderSettings::of(e).ambientLight = Vec4(0.4f, 0.4f, 0.4f, 1);
}

struct Rgb {
  int r, g, b;
};

Rgb at(const FrontEnd& front, int x, int y) {
  const std::uint8_t* p = &front.pixels()[(static_cast<std::size_t>(y) * front.width() + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}

bool isSky(const Rgb& c) { return std::abs(c.r - 77) < 4 && std::abs(c.g - 77) < 4 && std::abs(c.b - 77) < 4; }

// Pixels of the picture that are not the sky, in a box of rows and columns.
int shownIn(const FrontEnd& front, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += isSky(at(front, x, y)) ? 0 : 1;
  return n;
}

void keepPicture(const FrontEnd& front, const char* name) {
  if (const char* dir = std::getenv("DINO_SCREENSHOT_DIR")) front.savePng((std::filesystem::path(dir) / name).string());
}

struct ModelScene : ::testing::Test {
  testsupport::TempDir dir{"model-gl"};
  Engine engine;
  std::string creature = (dir.path() / "creature.glb").string();
  std::string rock = (dir.path() / "rock.glb").string();
  ModelScene() {
    writeBytes(creature, testing_glb::creatureModel());
    writeBytes(rock, testing_glb::rigidModel());
    Models::clear();
  }
  ~ModelScene() override { Models::clear(); }
};

TEST_F(ModelScene, ARigidModelDrawsInItsMaterialWhereItStands) {
  engine.Build([&](Engine& e) {
    addStage(e);
    GameObject* o = e.CreateObject("Rock");
    o->transform().setPosition(Vec3(0, 0.5f, 0));
    ASSERT_TRUE(o->AddComponent<MeshRenderer>()->setModel(rock));
  });
  FrontEnd front(engine, quietOptions());
  ASSERT_TRUE(front.open());
  front.frame(true);
  keepPicture(front, "model-rigid.png");
  // The 1 m box from 1 m up covers the middle of the view; its grey is lit, not the sky's.
  const Rgb middle = at(front, 640, 360);
  EXPECT_FALSE(isSky(middle));
  EXPECT_NEAR(middle.r, middle.g, 3) << "the stone's grey";
  EXPECT_EQ(shownIn(front, 0, 0, 300, 720), 0) << "nothing drawn far to the left";
}

TEST_F(ModelScene, ASkinnedCreatureIsBentByItsClips) {
  GameObject* body = nullptr;
  Animation* clips = nullptr;
  engine.Build([&](Engine& e) {
    addStage(e);
    body = e.CreateObject("Raptor");
    body->transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));  // side on, head to the right
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin->setModel(creature));
    clips = body->AddComponent<Animation>();
    clips->addClips(*skin->model());
    clips->state("die")->wrapMode = WrapMode::ClampForever;
  });
  FrontEnd front(engine, quietOptions());
  ASSERT_TRUE(front.open());
  clips->Play("idle");
  front.frame(true);
  keepPicture(front, "model-standing.png");
  // Standing: the torso (1 m up) in the middle, legs below it, nothing 1.6 m up over the tail.
  const int standingHigh = shownIn(front, 440, 180, 600, 260);
  EXPECT_FALSE(isSky(at(front, 640, 360)));
  EXPECT_GT(shownIn(front, 600, 380, 680, 470), 100) << "the legs";
  clips->Play("die");
  for (int i = 0; i < 90; ++i) front.frame(i == 89);
  keepPicture(front, "model-fallen.png");
  // On its side the body lies along the ground: the middle high up empties, the legs point sideways.
  EXPECT_TRUE(isSky(at(front, 640, 300)));
  EXPECT_LE(shownIn(front, 440, 180, 600, 260), standingHigh);
}

TEST_F(ModelScene, AFileThatDoesNotLoadShowsABox) {
  writeBytes(dir.path() / "broken.glb", std::vector<std::uint8_t>(40, 'x'));
  engine.Build([&](Engine& e) {
    addStage(e);
    GameObject* o = e.CreateObject("Statue");
    o->transform().setPosition(Vec3(0, 1, 0));
    auto* r = o->AddComponent<MeshRenderer>();
    r->color = Vec4(1, 0, 0, 1);
    EXPECT_FALSE(r->setModel((dir.path() / "broken.glb").string()));
  });
  FrontEnd front(engine, quietOptions());
  ASSERT_TRUE(front.open());
  front.frame(true);
  const Rgb middle = at(front, 640, 360);
  EXPECT_GT(middle.r, 2 * middle.g) << "the red placeholder box";
}

TEST(ModelDetail, FarModelsDrawCoarserLevels) {
  const float pixelsPerMetre = 870.0f;  // 720 pixels tall at 45 degrees
  EXPECT_EQ(modelDetailFor(2.0f, pixelsPerMetre, 5.0f), 0);
  EXPECT_EQ(modelDetailFor(2.0f, pixelsPerMetre, 10.0f), 1);
  EXPECT_EQ(modelDetailFor(2.0f, pixelsPerMetre, 20.0f), 2);
  EXPECT_EQ(modelDetailFor(2.0f, pixelsPerMetre, 80.0f), 3);
  for (float d = 1.0f; d < 200.0f; d += 1.0f)
    EXPECT_LE(modelDetailFor(2.0f, pixelsPerMetre, d), modelDetailFor(2.0f, pixelsPerMetre, d + 1.0f));
}

}  // namespace
