// The crosshair, the creature health bar, prey groups by level number, camera-facing labels and
// the climb trigger.
#include <gtest/gtest.h>

#include <vector>

#include "creatures/AINameTag.h"
#include "creatures/CrosssHairTransform.h"
#include "creatures/EdgeClimbTriggerActivate.h"
#include "creatures/EnemyManager.h"
#include "creatures/LookAtCamera.h"
#include "creatures/lookAtdino.h"
#include "platform/animation/Animation.h"
#include "platform/engine.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "progression/LockingManagementModren.h"

using eng::Vec3;

namespace {

// A view at the origin looking north (+z), prey 10 m north-east-ish, a rock 10 m west, open sky
// elsewhere. Turning the view's yaw picks what lies at the view centre.
struct AimRange {
  eng::Engine engine;
  eng::GameObject* view = nullptr;
  eng::kit::DamageReceiver* preyHealth = nullptr;
  eng::GameObject* bare = nullptr;  // prey without a damage receiver
  eng::Animation* crosshair = nullptr;
  lookAtdino* bar = nullptr;
  eng::Image* barImage = nullptr;

  AimRange() {
    // Cleared before the scene is built, so the log holds only what this range causes.
    eng::Debug::clear();
    engine.Build([&](eng::Engine& e) {
      view = e.CreateObject("View");
      view->setTag("MainCamera");
      view->AddComponent<eng::Camera>();
      eng::GameObject* prey = block(e, "Prey", Vec3(0.0f, 0.0f, 10.0f), "Flesh");
      preyHealth = prey->AddComponent<eng::kit::DamageReceiver>();
      // Half of the bar owner's 100 hit points, so the bar starts at a fill of 0.5.
      preyHealth->hitPoints = 50.0f;
      block(e, "Rock", Vec3(-10.0f, 0.0f, 0.0f), "Untagged");
      bare = block(e, "Bare", Vec3(10.0f, 0.0f, 0.0f), "Flesh");

      eng::GameObject* hud = e.CreateObject("Crosshair");
      crosshair = hud->AddComponent<eng::Animation>();
      // Both clips loop, so neither runs out by itself and a change of the current clip comes from
      // the crosshair's own choice.
      crosshair->addClip("crosshair", 1.0f, 1.0f, eng::WrapMode::Loop);
      crosshair->addClip("crosshairout", 1.0f, 1.0f, eng::WrapMode::Loop);
      hud->AddComponent<CrosssHairTransform>();

      // The bar's owner is a creature of 100 hit points; every creature is measured against it.
      eng::GameObject* owner = e.CreateObject("BarOwner");
      // The owner stands 50 m up and has no collider, so it cannot come between the view and the
      // targets.
      owner->transform().setPosition(Vec3(0.0f, 50.0f, 0.0f));
      owner->AddComponent<eng::kit::DamageReceiver>()->hitPoints = 100.0f;
      bar = owner->AddComponent<lookAtdino>();
      barImage = e.CreateObject("Bar")->AddComponent<eng::Image>();
      // The image starts switched off, so finding it on later proves that the bar turned it on.
      barImage->setEnabled(false);
      bar->health = barImage;
    });
    engine.Frame();
  }
  // A box 2 m wide whose near face is 9 m from the view. It covers only about 6 degrees to either
  // side of the centre, so a quarter turn leaves one target and meets the next cleanly.
  static eng::GameObject* block(eng::Engine& e, const char* name, Vec3 at, const char* tag) {
    eng::GameObject* o = e.CreateObject(name);
    o->setTag(tag);
    o->transform().setPosition(at);
    o->AddComponent<eng::BoxCollider>()->size = Vec3(2.0f);
    return o;
  }
  // Turns the view and runs one frame, so the crosshair and the bar have reacted by the time it
  // returns. A negative pitch looks up.
  void aim(float yaw, float pitch = 0.0f) {
    view->transform().setEulerAngles(Vec3(pitch, yaw, 0.0f));
    engine.Frame();
  }
};

}  // namespace

TEST(Crosshair, PulsesOnPreyTurnsOutOnAnythingElseAndKeepsItsClipOnTheSky) {
  AimRange range;
  range.aim(0.0f);
  EXPECT_EQ(range.crosshair->currentClip(), "crosshair");
  range.aim(-90.0f);
  EXPECT_EQ(range.crosshair->currentClip(), "crosshairout");
  range.aim(180.0f);  // nothing to the south
  EXPECT_EQ(range.crosshair->currentClip(), "crosshairout");
  // Back to the prey first, so the sky is met with "crosshair" playing. The empty south was met
  // with "crosshairout", and together they show that an empty view keeps either clip.
  range.aim(0.0f);
  range.aim(0.0f, -80.0f);  // the sky
  EXPECT_EQ(range.crosshair->currentClip(), "crosshair");
}

TEST(CreatureHealthBar, ShowsPreyHitPointsAgainstItsOwnersFullHitPoints) {
  AimRange range;
  range.aim(0.0f);
  EXPECT_TRUE(range.barImage->enabled());
  EXPECT_FLOAT_EQ(range.barImage->fillAmount, 0.5f);
  // 50 - 25 leaves 25 hit points, and 25 / 100 is a fill of 0.25. The bar shows it only after the
  // frame that aim() runs.
  range.preyHealth->ApplyDamage(25.0f);
  range.aim(0.0f);
  EXPECT_FLOAT_EQ(range.barImage->fillAmount, 0.25f);
  range.aim(180.0f);  // sky: the bar stays as it was
  EXPECT_TRUE(range.barImage->enabled());
  range.aim(-90.0f);  // the rock hides it
  EXPECT_FALSE(range.barImage->enabled());
  range.aim(90.0f);   // prey without hit points: shown, fill unchanged
  EXPECT_TRUE(range.barImage->enabled());
  EXPECT_FLOAT_EQ(range.barImage->fillAmount, 0.25f);
}

TEST(CreatureAids, WithoutAMainCameraSayOnceAndIdle) {
  eng::Engine engine;
  eng::Debug::clear();
  engine.Build([](eng::Engine& e) {
    e.CreateObject("Crosshair")->AddComponent<CrosssHairTransform>();
    e.CreateObject("Bar")->AddComponent<lookAtdino>();
  });
  // Five frames give a complaint made on every frame the chance to show up as a count of 5 instead
  // of 1.
  engine.RunFrames(5);
  EXPECT_EQ(eng::Debug::count("CrosssHairTransform: no camera on an object tagged MainCamera"), 1);
  EXPECT_EQ(eng::Debug::count("lookAtdino: no camera on an object tagged MainCamera"), 1);
}

TEST(EnemyManager, UsesTheOneBasedLevelNumberAsTheGroupIndex) {
  // The level number is the index itself, with no 1 taken off: level 1 switches on Group1, and
  // Group0 is reached only by level 0. Level 3 lies past the last of the three groups and leaves
  // all of them off.
  struct Case {
    int level;
    int activeGroup;  // -1: none
  } cases[] = {{1, 1}, {0, 0}, {2, 2}, {3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::Engine engine;
    // The level is a static member that outlives the engine, so every case sets it again, before
    // the manager is built.
    LockingManagementModren::LevelNumberMMD = c.level;
    std::vector<eng::GameObject*> groups;
    engine.Build([&](eng::Engine& e) {
      auto* manager = e.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
      for (int i = 0; i < 3; ++i) {
        groups.push_back(e.CreateObject("Group" + std::to_string(i)));
        manager->enemyLevels.push_back(groups.back());
      }
    });
    engine.Frame();
    // With -1 as the expected group no index matches, so every group has to be inactive.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(groups[i]->activeSelf(), i == c.activeGroup) << "group " << i;
  }
}

namespace {
// Counts the turns by overriding the virtual method, then calls the base version so the object
// really turns and its direction can be checked too.
class CountingLookAt : public LookAtCamera {
 public:
  int turns = 0;
  void LookAtCameraM() override {
    ++turns;
    LookAtCamera::LookAtCameraM();
  }
};
}  // namespace

TEST(LookAtCamera, FollowsTheCameraEveryFrameOrTurnsOnceAtStart) {
  eng::Engine engine;
  eng::GameObject* camera = nullptr;
  CountingLookAt *follower = nullptr, *once = nullptr;
  AINameTag* tag = nullptr;
  engine.Build([&](eng::Engine& e) {
    camera = e.CreateObject("Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    camera->transform().setPosition(Vec3(0.0f, 0.0f, 10.0f));
    follower = e.CreateObject("Follower")->AddComponent<CountingLookAt>();
    once = e.CreateObject("Once")->AddComponent<CountingLookAt>();
    // Set during the build, before the first frame, so it is in force when the object makes its
    // first turn.
    once->lookOnlyOnAwake = true;
    tag = e.CreateObject("NameTag")->AddComponent<AINameTag>();
    tag->cam = camera;
  });
  engine.Frame();
  // The camera moves from north to east after the first frame, which separates those that follow
  // it from the one that has already finished turning.
  camera->transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
  engine.RunFrames(3);
  EXPECT_EQ(once->turns, 1);
  // One turn in the first frame and three in the frames after the move.
  EXPECT_EQ(follower->turns, 4);
  // Everything sits at the origin, so the camera lies in direction (1, 0, 0). The dot product of
  // two unit vectors is 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(follower->transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
  // Still facing north, where the camera stood in the first frame.
  EXPECT_NEAR(glm::dot(once->transform().forward(), Vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(tag->transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
}

TEST(EdgeClimbTrigger, ArmsTheClimbingColliderWhenSomethingEnters) {
  eng::Engine engine;
  eng::BoxCollider* climb = nullptr;
  engine.Build([&](eng::Engine& e) {
    eng::GameObject* ledge = e.CreateObject("Ledge");
    climb = ledge->AddComponent<eng::BoxCollider>();
    climb->setEnabled(false);
    eng::GameObject* zone = e.CreateObject("ClimbZone");
    auto* trigger = zone->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    // A 4 m cube reaches 2 m up from its middle. The stone's underside starts at 5 - 0.3 = 4.7 m,
    // so it has 2.7 m to fall, about three quarters of a second under normal gravity and well
    // within the 2 seconds below.
    trigger->size = Vec3(4.0f);
    zone->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = climb;
    eng::GameObject* stone = e.CreateObject("Stone");
    stone->transform().setPosition(Vec3(0.0f, 5.0f, 0.0f));
    stone->AddComponent<eng::SphereCollider>()->radius = 0.3f;
    stone->AddComponent<eng::Rigidbody>();
  });
  // After a single frame the stone is still far above the zone, so the ledge must not be armed
  // yet.
  engine.Frame();
  EXPECT_FALSE(climb->enabled());
  engine.RunSeconds(2.0);
  EXPECT_TRUE(climb->enabled());
}
