/*
 * Drives a click-controlled character through simulated mouse and keyboard input, then compares
 * the controller's fields, its transform and the animator's parameters with expected values. A
 * test sets up the scene, sets the pointer or keys, and runs one or more frames before it looks,
 * since the controller responds while a frame runs. Aiming goes through the main camera, which
 * turns a world point into a pointer position that the controller turns back into a point on the
 * floor. The last cases take away the floor or the camera and count the logged errors instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "demo_fixture.h"
#include "demos/CharacterDemoController.h"
#include "demos/CharacterPhysicsController.h"
#include "platform/physics/CharacterController.h"
#include "platform/time.h"

using namespace eng;

namespace {

// The pointers refer to objects created in this engine, so they are of use only while the scene
// lives. Each test builds its own scene, so no input, trigger or position carries over.
struct CharacterScene {
  Engine engine;
  CharacterPhysicsController* hero = nullptr;
  Animator* animator = nullptr;
  GameObject* floor = nullptr;

  explicit CharacterScene(bool withFloor = true) {
    // Emptied before the build, so error counts cover this scene alone, including anything logged
    // during the settling frames.
    Debug::clear();
    engine.Build([&](Engine& e) {
      demotest::cameraAbove(e);
      if (withFloor) floor = demotest::floorBox(e, "Floor", Vec3(0), 40.0f);
      GameObject* body = e.CreateObject("Hero");
      body->transform().setPosition(Vec3(0, 1.1f, 0));
      body->AddComponent<CharacterController>();
      hero = body->AddComponent<CharacterPhysicsController>();
      // Null when the scene is built without a floor, which is how the missing floor case is set
      // up.
      hero->floorPlane = floor;
      animator = e.CreateObject("Rig", body)->AddComponent<Animator>();
      demotest::addCharacterParameters(*animator);
    });
    engine.RunFrames(30);  // settle on the floor
  }
  Vec3 position() const { return hero->transform().position(); }
};

}  // namespace

TEST(CharacterDemo, ALeftClickOnTheFloorSetsWhereTheCharacterHeadsAndItTurnsThere) {
  CharacterScene s;
  EXPECT_TRUE(s.hero->grounded);
  EXPECT_EQ(s.hero->animator.get(), s.animator) << "found in the children at start";
  demotest::pointAt(s.engine, Vec3(6, 0, 0));
  // The button is down for exactly one frame, so the 30 frames that follow show the character
  // acting on the stored target, not on a held button.
  s.engine.input().pressMouse(0);
  s.engine.Frame();
  s.engine.input().releaseMouse(0);
  EXPECT_NEAR(s.hero->movementTargetPosition.x, 6.0f, 1e-3f);
  EXPECT_NEAR(s.hero->movementTargetPosition.y, s.position().y, 1e-4f) << "taken to the character's height";
  EXPECT_FALSE(s.hero->wasAttacking);
  EXPECT_FALSE(s.animator->GetBool("Idling"));
  s.engine.RunFrames(30);
  // A dot product of 1 between two unit vectors means the same direction, so the turn toward +x
  // has to be finished by now.
  EXPECT_NEAR(glm::dot(s.hero->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-3f);
  EXPECT_NEAR(s.hero->lookAtPos.x, s.position().x + 2.0f, 1e-3f) << "2 m ahead toward the target";
}

TEST(CharacterDemo, LeftAltHoldsBackClickOrders) {
  CharacterScene s;
  const Vec3 before = s.hero->movementTargetPosition;
  // Held before either mouse button goes down, so the frame sees both presses with the key already
  // active.
  s.engine.input().pressKey("left alt");
  demotest::pointAt(s.engine, Vec3(6, 0, 0));
  s.engine.input().pressMouse(0);
  s.engine.input().pressMouse(1);
  s.engine.Frame();
  EXPECT_EQ(s.hero->movementTargetPosition, before);
  EXPECT_FALSE(s.hero->rightButtonDown);
}

TEST(CharacterDemo, TypedKeysChooseWeaponsPainAndDeaths) {
  struct Row {
    const char* typed;
    int weaponState;
    bool pain;
    int death;
    bool nonCombat;
  };
  // Digits pick a weapon state and letters pick the rest, but "9" leaves the state at 0. Two
  // characters typed in one frame, as in "pa", match nothing: neither the pain of "p" nor the
  // death of "a" comes through.
  const Row rows[] = {
      {"3", 3, false, 0, false}, {"8", 8, false, 0, false}, {"9", 0, false, 0, false}, {"p", 0, true, 0, false},
      {"a", 0, false, 1, false}, {"b", 0, false, 2, false}, {"c", 0, false, 3, false}, {"n", 0, false, 0, true},
      {"pa", 0, false, 0, false},
  };
  for (const Row& r : rows) {
    // A fresh scene per row keeps a trigger or death number set by one key from showing up in the
    // next.
    CharacterScene s;
    s.engine.input().typeText(r.typed);
    s.engine.Frame();
    EXPECT_EQ(s.hero->WeaponState, r.weaponState) << r.typed;
    EXPECT_EQ(s.animator->GetInteger("WeaponState"), r.weaponState) << r.typed;
    EXPECT_EQ(s.animator->GetBool("Pain"), r.pain) << r.typed;
    EXPECT_EQ(s.animator->GetInteger("Death"), r.death) << r.typed;
    EXPECT_EQ(s.animator->GetBool("NonCombat"), r.nonCombat) << r.typed;
  }
}

TEST(CharacterDemo, ARightClickAttacksOncePerPressFacing20MetresTowardThePoint) {
  CharacterScene s;
  demotest::pointAt(s.engine, Vec3(0, 0, 5));
  s.engine.input().pressMouse(1);
  s.engine.Frame();
  const Vec3 own = s.position();
  EXPECT_TRUE(s.hero->wasAttacking);
  EXPECT_TRUE(s.hero->rightButtonDown);
  EXPECT_TRUE(s.animator->GetBool("Use"));
  EXPECT_TRUE(s.animator->GetBool("Idling"));
  // The click is only 5 m away, yet the attack point lies 20 m out: the click gives the direction,
  // and the distance is fixed.
  EXPECT_NEAR(s.hero->attackPos.z, own.z + 20.0f, 1e-2f);
  EXPECT_NEAR(s.hero->attackPos.x, own.x, 1e-2f);
  EXPECT_NEAR(glm::distance(s.hero->lookAtPos, s.hero->attackPos), 0.0f, 1e-4f);

  // Cleared by hand so that a true value further down can only come from a new attack.
  s.animator->ResetTrigger("Use");
  // The pointer moves to +x while the button stays down. A repeated attack would swing the attack
  // point from z to x, so the unchanged z shows that the hold is ignored.
  demotest::pointAt(s.engine, Vec3(5, 0, 0));
  s.engine.RunFrames(3);
  EXPECT_FALSE(s.animator->GetBool("Use")) << "holding the button gives no second attack";
  EXPECT_NEAR(s.hero->attackPos.z, own.z + 20.0f, 1e-2f);
  s.engine.input().releaseMouse(1);
  // This frame lets the controller see the release; without it the next press would look like the
  // same hold.
  s.engine.Frame();
  EXPECT_FALSE(s.hero->rightButtonDown);
  s.engine.input().pressMouse(1);
  s.engine.Frame();
  EXPECT_TRUE(s.animator->GetBool("Use"));
  EXPECT_NEAR(s.hero->attackPos.x, s.position().x + 20.0f, 1e-1f);
}

TEST(CharacterDemo, SpaceJumpsTowardThePointerAndGravityBringsTheCharacterDown) {
  CharacterScene s;
  const float ground = s.position().y;
  demotest::pointAt(s.engine, Vec3(3, 0, 4));
  s.engine.input().pressKey("space");
  s.engine.Frame();
  s.engine.input().releaseKey("space");
  EXPECT_TRUE(s.hero->jumping);
  const float dt = Time::deltaTime();
  // Take-off speed grows with the distance to the clicked point: (distance + 1) * 3. With the
  // character at height 1, the distance to (3, 0, 4) is sqrt(26), about 5.1, which gives about
  // 18.3. One frame of gravity at 50 then takes off 50 * dt, or 1.0 for a step of 0.02.
  const float takeOff = (glm::distance(Vec3(0, ground, 0), Vec3(3, 0, 4)) + 1.0f) * 3.0f;
  EXPECT_NEAR(s.hero->verticalVelocity, takeOff - 50.0f * dt, 0.05f) << "gravity takes its share in the same frame";
  float highest = ground;
  bool landed = false;
  // Stops at the landing, or after 120 frames, so a jump that never ends fails the check below
  // instead of hanging the test.
  for (int frame = 0; frame < 120 && !landed; ++frame) {
    s.engine.Frame();
    highest = std::max(highest, s.position().y);
    landed = !s.hero->jumping;
  }
  EXPECT_GT(highest, ground + 1.0f);
  EXPECT_TRUE(landed);
  EXPECT_TRUE(s.hero->grounded);
  EXPECT_NEAR(s.position().y, ground, 0.1f);
  EXPECT_EQ(s.hero->contact.get(), s.floor) << "the floor is the last thing touched";
}

TEST(CharacterDemo, TheControllerWithoutVerticalPartStillStepsAndTurns) {
  Engine engine;
  CharacterDemoController* hero = nullptr;
  Animator* animator = nullptr;
  engine.Build([&](Engine& e) {
    demotest::cameraAbove(e);
    GameObject* floor = demotest::floorBox(e, "Floor", Vec3(0), 40.0f);
    GameObject* body = e.CreateObject("Hero");
    // No CharacterController is added here and the body stays at the origin's height, which is why
    // y can be compared with exactly 0 at the end.
    hero = body->AddComponent<CharacterDemoController>();
    hero->floorPlane = floor;
    animator = body->AddComponent<Animator>();
    demotest::addCharacterParameters(*animator);
  });
  engine.Frame();
  demotest::pointAt(engine, Vec3(0, 0, -8));
  engine.input().pressMouse(0);
  engine.RunFrames(30);
  EXPECT_NEAR(hero->movementTargetPosition.z, -8.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(hero->transform().forward(), Vec3(0, 0, -1)), 1.0f, 1e-3f);
  EXPECT_FALSE(animator->GetBool("Idling"));
  EXPECT_EQ(hero->transform().position().y, 0.0f) << "no gravity here";
}

TEST(CharacterDemo, AMissingFloorIsLoggedOnceAndClicksDoNothing) {
  CharacterScene s(false);
  const Vec3 before = s.hero->movementTargetPosition;
  s.engine.input().pressMouse(0);
  s.engine.input().pressMouse(1);
  s.engine.RunFrames(5);
  // Two buttons held over five frames still have to yield a single line.
  EXPECT_EQ(demotest::errorCount("CharacterPhysicsController: no floor collider to click on"), 1);
  EXPECT_NEAR(s.hero->movementTargetPosition.x, before.x, 1e-4f);
  EXPECT_FALSE(s.hero->wasAttacking);
}

TEST(CharacterDemo, WithoutAMainCameraAClickIsLoggedOnceAndChangesNothing) {
  CharacterScene s;
  s.engine.Destroy(Camera::main()->gameObject());
  // Runs before the target is recorded and the button pressed, so the click meets a scene whose
  // camera is already gone.
  s.engine.Frame();
  const Vec3 before = s.hero->movementTargetPosition;
  s.engine.input().pressMouse(0);
  s.engine.RunFrames(3);
  EXPECT_EQ(demotest::errorCount("CharacterPhysicsController: no main camera to click through"), 1);
  EXPECT_NEAR(glm::distance(s.hero->movementTargetPosition, before), 0.0f, 1e-4f);
}
