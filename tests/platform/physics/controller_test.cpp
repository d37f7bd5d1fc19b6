// The character controller: standing, walking off ledges, stepping up kerbs, touching things.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

using namespace eng;
using namespace physics_test;

namespace {

// Drives a character controller through small scenes and checks where it ends up, what it reports
// and which callbacks arrive. buildPlayer makes the floor and player in one Build batch and hands
// back raw pointers, used only while the test's Engine is alive. Most tests repeat a SimpleMove
// followed by a Frame and read the state afterwards; the last one calls Move directly and needs no
// frame. The journal appends names and is never cleared, so a check on its size counts callbacks
// since the object was made.
class HitJournal : public Component {
  ENG_COMPONENT(HitJournal)

 public:
  std::vector<std::string> touched;
  std::vector<std::string> entered;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { touched.push_back(hit.gameObject->name()); }
  void OnTriggerEnter(Collider* other) override { entered.push_back(other->gameObject()->name()); }
};

// Both pointers stay null until buildPlayer's Build callback fills them through a reference to the
// local it returns.
struct Player {
  CharacterController* controller = nullptr;
  HitJournal* hits = nullptr;
};

// A player (2 m tall capsule) standing at x = 0 on a 10 m wide floor slab whose top is at y = 0.
Player buildPlayer(Engine& engine, float slabWidth = 10.0f) {
  Player p;
  engine.Build([&](Engine& e) {
    // Centre -0.5 with a height of 1 puts the top at 0. The default width of 10 puts the ledge at
    // x = 5, and a width of 30 puts it at 15.
    box(e, "Floor", Vec3(0, -0.5f, 0), Vec3(slabWidth, 1, slabWidth));
    GameObject* go = e.CreateObject("Player");
    go->setTag("Player");
    // The capsule's centre is 1 m above its underside, so 1.2 leaves a gap of 0.2 m to fall before
    // the first contact.
    go->transform().setPosition(Vec3(0, 1.2f, 0));
    p.controller = go->AddComponent<CharacterController>();
    p.hits = go->AddComponent<HitJournal>();
  });
  return p;
}

}  // namespace

TEST(Controller, APlayerOnTheFloorIsGrounded) {
  Engine engine;
  Player p = buildPlayer(engine);
  EXPECT_FALSE(p.controller->isGrounded());
  // The requested speed is zero, so coming down from 1.2 must happen without the caller asking for
  // it.
  for (int i = 0; i < 60; ++i) {
    p.controller->SimpleMove(Vec3(0));
    engine.Frame();
  }
  EXPECT_TRUE(p.controller->isGrounded());
  // At rest the capsule floats one skin width above the floor: half its height, 1.0, plus
  // skinWidth.
  EXPECT_NEAR(p.controller->transform().position().y, 1.0f + p.controller->skinWidth, 0.02f);
  // Asserted, because back() on an empty vector is undefined.
  ASSERT_FALSE(p.hits->touched.empty());
  EXPECT_EQ(p.hits->touched.back(), "Floor");
  EXPECT_TRUE(p.controller->collisionFlags() & CollisionFlags::Below);
}

TEST(Controller, WalkingOffALedgeFallsAndIsNotGrounded) {
  Engine engine;
  Player p = buildPlayer(engine);
  float lowest = 10.0f;
  bool groundedAfterLedge = false;
  for (int i = 0; i < 180; ++i) {  // 3 s at 4 m/s: past the ledge at x = 5
    p.controller->SimpleMove(Vec3(4, 0, 0));
    engine.Frame();
    Vec3 at = p.controller->transform().position();
    lowest = std::min(lowest, at.y);
    // The capsule's radius is 0.5, so past x = 5.5 nothing of it is above the slab; 5.6 adds a
    // margin. The flag latches, so a single grounded frame after that fails the test.
    if (at.x > 5.6f) groundedAfterLedge = groundedAfterLedge || p.controller->isGrounded();
  }
  EXPECT_GT(p.controller->transform().position().x, 5.5f);
  EXPECT_LT(lowest, -2.0f);
  EXPECT_FALSE(groundedAfterLedge);
  EXPECT_LT(p.controller->velocity().y, -5.0f);
}

TEST(Controller, LowKerbsAreSteppedOntoAndWallsStopThePlayer) {
  struct Case {
    const char* name;
    float obstacleHeight;
    bool climbs;
  };
  const Case cases[] = {
      {"a 0.2 m kerb is stepped onto", 0.2f, true},
      {"a 0.29 m kerb is just within the step offset", 0.29f, true},
      {"a 1 m wall stops the player", 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Player p = buildPlayer(engine, 30.0f);
    // The box runs from x = 3 to x = 13 with its base on the floor. Two seconds at 3 m/s would
    // carry the player to about x = 6, well onto it if it climbs.
    engine.Build([&](Engine& e) { box(e, "Kerb", Vec3(8, c.obstacleHeight / 2, 0), Vec3(10, c.obstacleHeight, 4)); });
    for (int i = 0; i < 120; ++i) {
      p.controller->SimpleMove(Vec3(3, 0, 0));
      engine.Frame();
    }
    Vec3 at = p.controller->transform().position();
    if (c.climbs) {
      EXPECT_GT(at.x, 5.0f);
      EXPECT_NEAR(at.y, 1.0f + c.obstacleHeight + p.controller->skinWidth, 0.05f);
    } else {
      // The wall's face is at 3 and the radius is 0.5, so the centre may reach 2.5, with 0.01 of
      // slack.
      EXPECT_LT(at.x, 3.0f - 0.5f + 0.01f);
      EXPECT_NEAR(at.y, 1.0f + p.controller->skinWidth, 0.05f);
      EXPECT_TRUE(p.controller->collisionFlags() & CollisionFlags::Sides);
    }
  }
}

TEST(Controller, RaysAndTriggersMeetThePlayerWhereItWalked) {
  Engine engine;
  Player p = buildPlayer(engine);
  HitJournal* pickup = nullptr;
  engine.Build([&](Engine& e) {
    // The trigger spans z = 1 to 2. Half a second at 2 m/s brings the player's centre to z = 1 and
    // its front to 1.5, inside the box.
    GameObject* ammo = box(e, "AmmoBox", Vec3(0, 1, 1.5f), Vec3(1));
    ammo->GetComponent<BoxCollider>()->isTrigger = true;
    pickup = ammo->AddComponent<HitJournal>();
  });
  for (int i = 0; i < 30; ++i) {
    p.controller->SimpleMove(Vec3(0, 0, 2));
    engine.Frame();
  }
  Vec3 at = p.controller->transform().position();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 0, -5), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Player");
  // The ray starts 5 m behind the centre and meets the capsule's back one radius earlier, before
  // it could reach the trigger.
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  // The player walked through the ammo box's trigger: both heard it, neither was stopped by it.
  EXPECT_EQ(p.hits->entered, std::vector<std::string>{"AmmoBox"});
  // One entry means the enter message came once for the whole overlap, not once per frame.
  EXPECT_EQ(pickup->entered, std::vector<std::string>{"Player"});
  EXPECT_NEAR(at.z, 1.0f, 0.05f);  // the full metre walked, into the box
}

TEST(Controller, APlayerPutInsideACrateIsPushedOutAndHearsIt) {
  Engine engine;
  Player p = buildPlayer(engine, 40.0f);
  engine.Build([](Engine& e) { box(e, "Crate", Vec3(10, 0.5f, 10), Vec3(1)); });
  // The diagnostic's move: put at (10, 10, 10) then a move of nothing, over open air: no hits.
  p.controller->transform().setPosition(Vec3(10, 10, 10));
  p.controller->Move(Vec3(0));
  EXPECT_TRUE(p.hits->touched.empty());
  // The crate's face is at x = 10.5 and the capsule reaches back to 10.1, an overlap of 0.4. At y
  // = 1.2 it still clears the floor, so the crate is the only contact.
  p.controller->transform().setPosition(Vec3(10.6f, 1.2f, 10));  // overlapping the crate's side
  p.controller->Move(Vec3(0));
  ASSERT_EQ(p.hits->touched.size(), 1u);
  EXPECT_EQ(p.hits->touched[0], "Crate");
  // Pushed clear, the centre stands at least one radius from the face: 10.5 + 0.5 = 11, less a
  // little for rounding.
  EXPECT_GE(p.controller->transform().position().x, 11.0f - 1e-3f);
  EXPECT_TRUE(p.controller->collisionFlags() & CollisionFlags::Sides);
}
