// Rays and overlap spheres: layers, triggers, masks and the shapes inside a body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "physics_scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace eng;
using namespace physics_test;

namespace {

// Puts boxes at known places and checks what rays, ray lists and overlap spheres report about
// them. Rays run along +z from z = 0, so a unit box centred at z is met at z - 0.5, and the
// expected distances follow from that. Scenes are made in a Build batch, after which the static
// Physics calls query them without being handed the engine. Where a test moves a collider, a Frame
// or SyncTransforms comes between the move and the query. The layer numbers both tag boxes and
// form the masks.
constexpr int kEnemy = 8;
constexpr int kPickup = 9;

// Along +z from the origin: a trigger at 3 (pickup layer), a default box at 5, an enemy box at 10.
void buildRange(Engine& engine) {
  engine.Build([](Engine& e) {
    // The near faces of the three boxes lie at 2.5, 4.5 and 9.5. They stand in one line, so
    // whichever the mask and trigger setting admit first hides those behind it.
    box(e, "Pickup", Vec3(0, 0, 3), Vec3(1), kPickup)->GetComponent<BoxCollider>()->isTrigger = true;
    box(e, "Crate", Vec3(0, 0, 5), Vec3(1));
    box(e, "Raptor", Vec3(0, 0, 10), Vec3(1), kEnemy);
  });
}

}  // namespace

TEST(Rays, MasksAndTriggersDecideWhatARayHits) {
  struct Case {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // The last two rows bracket the crate's face at 4.5: a ray of length 4 falls short and one of
  // 4.6 reaches it. Both mask out the pickup layer, since the trigger at 2.5 would otherwise
  // answer first.
  const Case cases[] = {
      {"every layer stops at the trigger first", kAllLayers, QueryTriggerInteraction::UseGlobal, 100, "Pickup", 2.5f},
      {"ignoring triggers reaches the crate", kAllLayers, QueryTriggerInteraction::Ignore, 100, "Crate", 4.5f},
      {"a masked-out layer is passed through", maskOfLayer(kEnemy), QueryTriggerInteraction::UseGlobal, 100, "Raptor", 9.5f},
      {"a trigger is hit on its own layer", maskOfLayer(kPickup), QueryTriggerInteraction::Collide, 100, "Pickup", 2.5f},
      {"mask 0 hits nothing", 0u, QueryTriggerInteraction::UseGlobal, 100, nullptr, 0},
      {"a short ray ends before the crate", ~maskOfLayer(kPickup), QueryTriggerInteraction::UseGlobal, 4, nullptr, 0},
      {"a ray just past the crate face hits it", ~maskOfLayer(kPickup), QueryTriggerInteraction::UseGlobal, 4.6f, "Crate", 4.5f},
  };
  Engine engine;
  buildRange(engine);
  // One scene serves the whole table, because a query changes nothing in it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool any = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, c.maxDistance, c.mask, c.triggers);
    // Asserted rather than expected: on a mismatch the code below would read a hit that was not
    // found or compare a name with null.
    ASSERT_EQ(any, c.expected != nullptr);
    if (!any) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    // The ray starts at the origin with a unit direction along z, so the hit point's z equals the
    // distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
    // The normal points out of the struck face, back towards the ray's start.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);
  }
}

TEST(Rays, TheDefaultMaskSkipsTheIgnoreRaycastLayer) {
  Engine engine;
  engine.Build([](Engine& e) {
    // The glass has its face at 1.5 and the wall at 5.5, so naming the wall shows that the nearer
    // box was left out, not merely sorted behind.
    box(e, "Glass", Vec3(0, 0, 2), Vec3(1), Layers::IgnoreRaycast);
    box(e, "Wall", Vec3(0, 0, 6), Vec3(1));
  });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{Vec3(0), Vec3(0, 0, 1)}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Wall");
}

TEST(Rays, RaycastAllListsEveryColliderNearestFirst) {
  Engine engine;
  buildRange(engine);
  auto hits = Physics::RaycastAll(Ray{Vec3(0), Vec3(0, 0, 1)});
  // Three hits include the pickup, so with no trigger setting given, triggers are listed too.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Pickup");
  EXPECT_EQ(hits[1].gameObject()->name(), "Crate");
  EXPECT_EQ(hits[2].gameObject()->name(), "Raptor");
  EXPECT_TRUE(Physics::RaycastAll(Ray{Vec3(0), Vec3(0, 0, 1)}, 100, 0u).empty());
}

TEST(Rays, ARayNamesTheShapeItHitInsideABody) {
  Engine engine;
  Rigidbody* car = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* body = box(e, "Car", Vec3(0, 0, 10), Vec3(2, 1, 4));
    car = body->AddComponent<Rigidbody>();
    car->setUseGravity(false);
    // The cabin covers y from 0.5 to 1.5 and the car's own box from -0.5 to 0.5, so a ray's height
    // picks the shape: y = 1 meets the cabin at z = 9, y = 0 the car at z = 8.
    GameObject* cabin = box(e, "Cabin", Vec3(0, 1, 10), Vec3(1.5f, 1, 2), kEnemy);
    cabin->SetParent(body);
  });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Cabin");
  EXPECT_EQ(hit.rigidbody, car);
  // gameObject() names the shape that was struck, while transform() and rigidbody lead to the body
  // that carries it.
  EXPECT_EQ(&hit.transform()->gameObject(), car->gameObject());
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Car");
  // Both the cabin's layer and the body's are masked out, so the miss holds whichever of the two
  // the filter looks at.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 100, ~maskOfLayer(kEnemy) & ~maskOfLayer(0)));
}

TEST(Rays, AnExplosionFindsWhatLiesWithinItsRadius) {
  Engine engine;
  engine.Build([](Engine& e) {
    box(e, "Near", Vec3(2, 0, 0), Vec3(1));
    box(e, "Far", Vec3(8, 0, 0), Vec3(1));
    box(e, "NearEnemy", Vec3(0, 0, -2), Vec3(1), kEnemy);
  });
  // Names are sorted so that the comparison does not depend on the order in which the colliders
  // were found.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0), 3.0f)), (std::vector<std::string>{"Near", "NearEnemy"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0), 3.0f, maskOfLayer(kEnemy))), (std::vector<std::string>{"NearEnemy"}));
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(0), 3.0f, 0u).empty());
  // The nearest faces are 1.5 from the origin, beyond a radius of 0.5.
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(0), 0.5f).empty());
}

TEST(Rays, AColliderMovedByCodeIsFoundWhereItNowStands) {
  Engine engine(oneStepPerFrame());
  GameObject* gate = nullptr;
  engine.Build([&](Engine& e) { gate = box(e, "Gate", Vec3(0, 0, 5), Vec3(1)); });
  gate->transform().setPosition(Vec3(0, 0, 8));
  // The frame carries the new transform over to the physics side; the face is then at 8 - 0.5 =
  // 7.5.
  engine.Frame();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
  gate->transform().setPosition(Vec3(0, 0, 3));
  // Does the same without running a frame, for code that must query straight after a move: 3 - 0.5
  // = 2.5.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
}

TEST(Rays, ADisabledColliderIsPassedThroughUntilEnabledAgain) {
  Engine engine;
  BoxCollider* door = nullptr;
  engine.Build([&](Engine& e) {
    door = box(e, "Door", Vec3(0, 0, 2), Vec3(1))->GetComponent<BoxCollider>();
    box(e, "Wall", Vec3(0, 0, 6), Vec3(1));
  });
  RaycastHit hit;
  // The switch takes effect for the very next ray, with no frame or sync between.
  door->setEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Wall");
  door->setEnabled(true);
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Door");
  Bounds b = door->bounds();
  EXPECT_NEAR(b.center.z, 2.0f, 1e-4);
  EXPECT_NEAR(b.extents.x, 0.5f, 0.05f);
  EXPECT_TRUE(b.Contains(Vec3(0.4f, 0.4f, 2.4f)));
  EXPECT_FALSE(b.Contains(Vec3(0, 0, 3)));
}

TEST(Rays, AnAnimatedHitBoxInsideABodyIsHitWhereItMovedTo) {
  Engine engine(oneStepPerFrame());
  GameObject* head = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* dino = box(e, "Dino", Vec3(0, 0, 10), Vec3(2, 2, 4));
    // Kinematic, so gravity does not pull the body down during the frame below and shift the
    // expected distance.
    dino->AddComponent<Rigidbody>()->setIsKinematic(true);
    // The head covers y from 1.5 to 2.5, above the body's top at 1, so a ray at y = 2 meets the
    // head alone.
    head = box(e, "Head", Vec3(0, 2, 12), Vec3(1), kEnemy);
    head->SetParent(dino);
  });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Head");
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3);
  // The head sat at local z = 2. Moving it to 4 puts it at world z = 14, with its near face at
  // 13.5.
  head->transform().setLocalPosition(Vec3(0, 2, 4));  // the head lunges forward
  engine.Frame();
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3);
}
