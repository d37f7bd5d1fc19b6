// The clip players on shown models: a rigid model's node moved by its clip (a weapon's muzzle),
// cross-fades that blend two clips, a layered clip over another, a clip that holds its end, and
// the animation controller's states played as the model's clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/glb_builder.h"
#include "support/temp_dir.h"

using namespace eng;

namespace {

EngineOptions tenthSecondFrames() {
  EngineOptions options;
  options.frameTime = 0.1f;
  return options;
}

std::string written(const testsupport::TempDir& dir, const char* name, const std::vector<std::uint8_t>& bytes) {
  const std::string file = (dir.path() / name).string();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

// The bone's turn from its rest pose, in degrees.
float bendOf(const ModelView& view, const char* bone) {
  const int node = view.model->findNode(bone);
  std::vector<Mat4> rest;
  view.model->nodeMatrices(view.model->restPose(), rest);
  const float c = glm::dot(glm::normalize(Vec3(view.nodeMatrix(node)[1])), glm::normalize(Vec3(rest[static_cast<std::size_t>(node)][1])));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

struct Clips : ::testing::Test {
  testsupport::TempDir dir{"clips"};
  Engine engine{tenthSecondFrames()};
  Clips() { Models::clear(); }
  ~Clips() override { Models::clear(); }
};

TEST_F(Clips, ARigidModelsClipMovesItsNode) {
  const std::string file = written(dir, "gun.glb", testing_glb::rigidModel());
  MeshRenderer* gun = nullptr;
  Animation* clips = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* o = e.CreateObject("Rifle");
    gun = o->AddComponent<MeshRenderer>();
    ASSERT_TRUE(gun->setModel(file));
    clips = o->AddComponent<Animation>();
    clips->addClips(*gun->model(), WrapMode::Once);
  });
  const int muzzle = gun->model()->findNode("muzzle");
  engine.Frame();
  EXPECT_NEAR(gun->view.nodeMatrix(muzzle)[3].z, 0.6f, 1e-4f);
  clips->Play("fire");
  engine.Frame();  // 0.1 s in: pushed back to its nearest
  EXPECT_NEAR(gun->view.nodeMatrix(muzzle)[3].z, 0.4f, 1e-4f);
  engine.RunFrames(3);  // the clip ended: back at rest
  EXPECT_FALSE(clips->IsPlaying("fire"));
  EXPECT_NEAR(gun->view.nodeMatrix(muzzle)[3].z, 0.6f, 1e-4f);
}

struct Creature : Clips {
  SkinnedMeshRenderer* skin = nullptr;
  Creature() {
    const std::string file = written(dir, "creature.glb", testing_glb::creatureModel());
    engine.Build([&](Engine& e) {
      skin = e.CreateObject("Raptor")->AddComponent<SkinnedMeshRenderer>();
      EXPECT_TRUE(skin->setModel(file));
    });
  }
};

TEST_F(Creature, ACrossFadeBlendsTheTwoClipsOnTheWay) {
  auto* clips = skin->gameObject()->AddComponent<Animation>();
  clips->addClips(*skin->model());
  clips->state("die")->wrapMode = WrapMode::ClampForever;
  clips->Play("idle");
  engine.Frame();
  EXPECT_LT(bendOf(skin->view, "root"), 0.5f);
  // The die clip rolls the root 45 degrees by its middle and 90 at its end; it holds the end.
  clips->CrossFade("die", 1.0f);
  engine.RunFrames(5);
  const float halfWay = bendOf(skin->view, "root");
  EXPECT_GT(halfWay, 5.0f);
  EXPECT_LT(halfWay, 40.0f) << "half the die clip's 45 degrees, blended half way in";
  engine.RunFrames(20);
  EXPECT_NEAR(bendOf(skin->view, "root"), 90.0f, 0.5f);
  EXPECT_TRUE(clips->IsPlaying("die"));
}

TEST_F(Creature, ALayeredClipLiesOverTheOneThatPlaysAndFadesByItsWeight) {
  auto* clips = skin->gameObject()->AddComponent<Animation>();
  clips->addClips(*skin->model());
  clips->Play("walk");
  clips->Blend("shoot", 0.5f, 0.0f);
  engine.RunFrames(4);  // 0.4 s: half way through the bite's nod of 45 degrees, at half weight
  EXPECT_TRUE(clips->IsPlaying("walk"));
  EXPECT_NEAR(clips->state("shoot")->weight, 0.5f, 1e-5f);
  const float head = bendOf(skin->view, "head");
  EXPECT_GT(head, 15.0f);
  EXPECT_LT(head, 30.0f);
  clips->Blend("shoot", 0.0f, 0.2f);
  engine.RunFrames(3);
  EXPECT_FALSE(clips->IsPlaying("shoot"));
  EXPECT_LT(bendOf(skin->view, "head"), 0.5f);
}

TEST_F(Creature, TheControllersStatesPlayTheModelsClipsAndCrossFade) {
  auto* controller = skin->gameObject()->AddComponent<Animator>();
  controller->crossFade = 0.5f;
  controller->addParameter("Dead", AnimatorParameterType::Bool);
  controller->addState("idle", 2.0f);
  controller->addState("die", 1.0f, false);
  controller->addTransition("idle", "die", [](Animator& a) { return a.GetBool("Dead"); });
  engine.RunFrames(2);
  EXPECT_LT(bendOf(skin->view, "root"), 0.5f);
  controller->SetBool("Dead", true);
  engine.RunFrames(2);
  EXPECT_EQ(controller->currentState(), "die");
  const float fading = bendOf(skin->view, "root");
  EXPECT_GT(fading, 1.0f);
  engine.RunFrames(15);
  EXPECT_NEAR(bendOf(skin->view, "root"), 90.0f, 0.5f);
}

}  // namespace
