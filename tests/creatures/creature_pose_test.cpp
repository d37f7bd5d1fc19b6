// A creature's pose from its model's clips: the stride clips play as fast as it goes, its legs
// swing and its head dips while it runs, a weapon hit lays the flinch over the stride for a moment,
// and it falls on its side when it dies and stays down.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "creatures/CreaturePose.h"
#include "platform/animation/Animation.h"
#include "platform/engine.h"
#include "platform/kit/HittableCreature.h"
#include "platform/log.h"
#include "platform/render/Model.h"
#include "support/glb_builder.h"
#include "support/temp_dir.h"

using eng::Vec3;

namespace {

// The test creature of tests/support (root, torso, neck, head, tail, two legs), its clips named
// the way the dinosaur's behaviour names them.
struct Posed {
  testsupport::TempDir dir{"pose"};
  eng::Engine engine;
  eng::GameObject* body = nullptr;
  eng::SkinnedMeshRenderer* skin = nullptr;
  eng::Animation* clips = nullptr;
  CreaturePose* pose = nullptr;

  Posed() {
    eng::Debug::clear();
    eng::Models::clear();
    const std::string file = (dir.path() / "creature.glb").string();
    {
      const std::vector<std::uint8_t> bytes = testing_glb::creatureModel();
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    engine.Build([&](eng::Engine& e) {
      body = e.CreateObject("Dino");
      eng::GameObject* model = e.CreateObject("Model", body);
      skin = model->AddComponent<eng::SkinnedMeshRenderer>();
      EXPECT_TRUE(skin->setModel(file));
      clips = body->AddComponent<eng::Animation>();
      for (const char* clip : {"idle_01", "walk_01", "run_01", "shoot_01"}) clips->addClip(clip, skin->model()->clip(clip)->length, 1.0f, eng::WrapMode::Loop);
      clips->addClip("hit", 0.3f);
      clips->addClip("die_01", 1.0f, 1.0f, eng::WrapMode::ClampForever);
      pose = body->AddComponent<CreaturePose>();
      pose->clips = clips;
      pose->skin = skin;
      pose->walkSpeed = 3.0f;
      pose->runSpeed = 6.0f;
    });
    clips->Play("idle_01");
    engine.Frame();
  }
  ~Posed() { eng::Models::clear(); }

  // The bone's turn from its rest, in degrees, as the clip player posed it.
  float bend(const char* bone) const {
    const eng::Model& m = *skin->model();
    const int node = m.findNode(bone);
    const eng::Mat4 now = skin->view.nodeMatrix(node);
    std::vector<eng::Mat4> rest;
    m.nodeMatrices(m.restPose(), rest);
    const float cosine = glm::dot(glm::normalize(Vec3(now[1])), glm::normalize(Vec3(rest[static_cast<std::size_t>(node)][1])));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
  }

  // Walks the creature north at `speed` for `seconds`, frame by frame, recording the widest bend
  // of the left leg.
  float walk(float speed, float seconds) {
    float widest = 0.0f;
    const float dt = 1.0f / 60.0f;  // the engine's frame time
    for (float t = 0.0f; t < seconds; t += dt) {
      body->transform().setPosition(body->transform().position() + Vec3(0.0f, 0.0f, speed * dt));
      engine.Frame();
      widest = std::max(widest, bend("leg_l_upper"));
    }
    return widest;
  }
};

TEST(CreaturePose, TheStrideClipsPlayAsFastAsTheCreatureGoes) {
  const struct {
    float speed;
    float walkRate;
  } cases[] = {{1.5f, 0.5f}, {3.0f, 1.0f}, {4.5f, 1.5f}};
  for (const auto& c : cases) {
    Posed posed;
    posed.clips->Play("walk_01");
    posed.walk(c.speed, 1.5f);
    EXPECT_NEAR(posed.pose->groundSpeed(), c.speed, 0.2f);
    EXPECT_NEAR(posed.clips->state("walk_01")->speed, c.walkRate, 0.1f) << "at " << c.speed << " m/s";
  }
}

TEST(CreaturePose, TheLegsSwingWhileItWalksAndKeepStillWhileItIdles) {
  Posed posed;
  EXPECT_LT(posed.walk(0.0f, 1.0f), 1.0f) << "idle: the legs keep still";
  posed.clips->CrossFade("walk_01", 0.2f);
  EXPECT_GT(posed.walk(3.0f, 1.5f), 15.0f) << "walking: the 22.5 degree swing of the clip";
}

TEST(CreaturePose, TheHeadDipsForTheBite) {
  Posed posed;
  posed.clips->Play("shoot_01");
  float widest = 0.0f;
  for (int i = 0; i < 48; ++i) {
    posed.engine.Frame();
    widest = std::max(widest, posed.bend("head"));
  }
  EXPECT_GT(widest, 35.0f) << "the bite clip nods the head 45 degrees at its middle";
}

TEST(CreaturePose, ADyingCreatureFallsOnItsSideAndStaysDown) {
  Posed posed;
  posed.clips->CrossFade("die_01", 0.1f);
  posed.engine.RunSeconds(0.3);
  EXPECT_GT(posed.bend("root"), 5.0f) << "the fall begins at once";
  EXPECT_GT(posed.pose->fallen(), 0.1f);
  posed.engine.RunSeconds(2.0);
  EXPECT_NEAR(posed.bend("root"), 90.0f, 1.0f);
  // The behaviour keeps asking for the die clip; it does not start over.
  posed.clips->CrossFade("die_01", 0.1f);
  posed.engine.RunSeconds(1.0);
  EXPECT_NEAR(posed.bend("root"), 90.0f, 1.0f);
  EXPECT_FLOAT_EQ(posed.pose->fallen(), 1.0f);
  // Torso 1 m up at rest: lying on its side it is still 1 m from the root, now sideways.
  EXPECT_LT(posed.pose->bonePosition("torso").y, 0.1f);
}

TEST(CreaturePose, AWeaponHitLaysTheFlinchOverTheStrideForAMoment) {
  Posed posed;
  posed.clips->Play("walk_01");
  posed.engine.RunSeconds(0.5);
  EXPECT_TRUE(eng::kit::HittableCreature::NotifyWeaponHit(posed.body));
  posed.engine.RunSeconds(0.1);
  EXPECT_GT(posed.bend("torso"), 10.0f) << "the hit clip rears the body";
  EXPECT_GT(posed.pose->flinchLeft(), 0.5f);
  EXPECT_TRUE(posed.clips->IsPlaying("walk_01")) << "the stride goes on under it";
  posed.engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(posed.pose->flinchLeft(), 0.0f);
  EXPECT_LT(posed.bend("torso"), 1.0f);
  EXPECT_FALSE(posed.clips->IsPlaying("hit"));
}

TEST(CreaturePose, AMissingModelOrClipPlayerIsReportedAndPosesNothing) {
  eng::Debug::clear();
  eng::Engine engine;
  engine.Build([](eng::Engine& e) { e.CreateObject("Stray")->AddComponent<CreaturePose>(); });
  engine.RunFrames(3);
  EXPECT_TRUE(eng::Debug::contains("CreaturePose on Stray: no model to pose", true));
  EXPECT_TRUE(eng::Debug::contains("CreaturePose on Stray: no clip player, the creature keeps still", true));
}

}  // namespace
