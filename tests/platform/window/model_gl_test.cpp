// Models on the screen: a rigid model and a skinned creature drawn where they stand, the creature
// bent by its clips on the GPU, and a file that does not load drawn as a box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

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

// The model pass alone, on the front end's context: a herd near and far and one behind the eye.
TEST_F(ModelScene, TheDrawerCullsWhatIsOutOfViewAndDrawsFarModelsCoarser) {
  std::vector<SkinnedMeshRenderer*> skins;
  Camera* camera = nullptr;
  engine.Build([&](Engine& e) {
    addStage(e);
    camera = e.FindWithTag("MainCamera")->GetComponent<Camera>();
    for (float z : {0.0f, 60.0f, 120.0f, -30.0f}) {  // the last one behind the camera
      GameObject* o = e.CreateObject("Raptor");
      o->transform().setPosition(Vec3(0, 0, z));
      auto* s = o->AddComponent<SkinnedMeshRenderer>();
      ASSERT_TRUE(s->setModel(creature));
      skins.push_back(s);
    }
  });
  FrontEnd front(engine, quietOptions());
  ASSERT_TRUE(front.open());
  front.frame();
  ModelDrawer drawer;
  ASSERT_TRUE(drawer.init());
  const Mat4 proj = glm::perspective(glm::radians(camera->fieldOfView), 1280.0f / 720.0f, 0.3f, 1000.0f);
  const Mat4 pose = glm::translate(Mat4(1.0f), camera->transform().position()) * glm::mat4_cast(camera->transform().rotation());
  const Mat4 viewProj = proj * glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
  ModelSight sight;
  sight.viewProj = viewProj;
  sight.eye = camera->transform().position();
  const Vec4 r0(viewProj[0][0], viewProj[1][0], viewProj[2][0], viewProj[3][0]), r1(viewProj[0][1], viewProj[1][1], viewProj[2][1], viewProj[3][1]),
      r2(viewProj[0][2], viewProj[1][2], viewProj[2][2], viewProj[3][2]), r3(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
  sight.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : sight.planes) p /= glm::length(Vec3(p));
  sight.pixelsPerMetre = 360.0f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  drawer.draw(*camera, {}, skins, sight);
  EXPECT_EQ(drawer.drawn(), 3) << "the one behind the camera is left out";
  const auto& levels = drawer.drawnAtDetail();
  EXPECT_EQ(levels[0] + levels[1], 1) << "the near one in a fine level";
  EXPECT_EQ(levels[kModelDetails - 1], 2) << "the far ones in the coarsest";
  skins[0]->setEnabled(false);
  drawer.draw(*camera, {}, skins, sight);
  EXPECT_EQ(drawer.drawn(), 2) << "a switched-off renderer draws nothing";
  skins[0]->setEnabled(true);
  for (SkinnedMeshRenderer* s : skins) s->fullDetail = true;
  drawer.draw(*camera, {}, skins, sight);
  EXPECT_EQ(drawer.drawnAtDetail()[0], 3) << "a renderer held at full detail keeps it at any distance";
  drawer.shutdown();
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
