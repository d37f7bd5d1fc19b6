// Broken scene data and bad calls are reported and survived: sizes, meshes, poses, rays, masses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "physics_scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

using namespace eng;
using namespace physics_test;

namespace {

// Feeds faulty values to colliders, bodies and queries, then checks that an error naming the
// culprit was logged and that the world still answers. The log is static and belongs to no engine,
// so tests clear it before they build a scene and then search what has gathered since. Rays serve
// as the probe for where a shape really stands after the bad value was handled.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Matches part of a line, so callers give just the words that matter. Lines of other levels don't
// count, even with the same text.
bool loggedError(const std::string& part) {
  for (const LogLine& l : Debug::lines())
    if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(BadInput, BadSizesAreLoggedAndClampedSoTheShapeStillStands) {
  struct Case {
    const char* name;
    // Receives an object already named and placed, and spoils one field right after adding the
    // collider, before a frame has run.
    std::function<void(GameObject*)> add;
    const char* logged;
  };
  const Case cases[] = {
      {"a box of size zero", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = Vec3(0); }, "BoxCollider on 'Rock': size x"},
      {"a box of negative size", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = Vec3(1, -2, 1); }, "BoxCollider on 'Rock': size y"},
      {"a box of NaN size", [](GameObject* g) { g->AddComponent<BoxCollider>()->size = Vec3(kNaN); }, "BoxCollider on 'Rock': size x"},
      {"a ball of negative radius", [](GameObject* g) { g->AddComponent<SphereCollider>()->radius = -1; }, "SphereCollider on 'Rock': radius"},
      {"a capsule of zero height", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->height = 0; }, "CapsuleCollider on 'Rock': height"},
      {"a capsule along axis 5", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->direction = 5; }, "CapsuleCollider on 'Rock': direction 5"},
      {"a box centred at NaN", [](GameObject* g) { g->AddComponent<BoxCollider>()->center = Vec3(kNaN); }, "BoxCollider on 'Rock': center"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows can expect the same text, as the zero box and the NaN box do, so a line left by an
    // earlier row would let a later one pass.
    Debug::clear();
    Engine engine(oneStepPerFrame());
    engine.Build([&](Engine& e) {
      GameObject* rock = e.CreateObject("Rock");
      rock->transform().setPosition(Vec3(0, 0, 5));
      c.add(rock);
    });
    engine.RunFrames(3);
    EXPECT_TRUE(loggedError(c.logged));
    RaycastHit hit;
    // The clamped shape is tiny but still in its place.
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
    // A box of size zero has three bad axes, hence the limit of three. Reporting them anew in each
    // of the three steps would give nine.
    int errors = 0;
    for (const LogLine& l : Debug::lines()) errors += l.level == LogLevel::Error;
    EXPECT_LE(errors, 3);  // once per bad field, not once per step
  }
}

TEST(BadInput, AMeshWithBrokenTrianglesKeepsItsSoundOnes) {
  Debug::clear();
  Engine engine(oneStepPerFrame());
  engine.Build([](Engine& e) {
    MeshCollider* ground = e.CreateObject("Terrain")->AddComponent<MeshCollider>();
    ground->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Read in threes: (0,2,1) and (0,3,2) make the square, (0,1,99) points past the four vertices
    // and is the one skipped, and the lone 4 forms no triangle and adds nothing to the count.
    ground->indices = {0, 2, 1, 0, 3, 2, 0, 1, 99, 4};
    MeshCollider* empty = e.CreateObject("Nothing")->AddComponent<MeshCollider>();
    (void)empty;
  });
  engine.RunFrames(2);
  EXPECT_TRUE(loggedError("MeshCollider on 'Terrain': skipped 1 triangles"));
  EXPECT_TRUE(loggedError("MeshCollider on 'Nothing': the mesh has no triangles"));
  RaycastHit hit;
  // Comes down at x = z, on the diagonal edge the two kept triangles share, so a gap between them
  // would show as a miss.
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Terrain");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4);
}

TEST(BadInput, AnObjectMovedToNaNKeepsItsColliderWhereItWas) {
  Debug::clear();
  Engine engine(oneStepPerFrame());
  GameObject* wall = nullptr;
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) {
    wall = box(e, "Wall", Vec3(0, 0, 5), Vec3(1));
    crate = dynamicBox(e, "Crate", Vec3(0, 0, 10), Vec3(1));
    crate->setUseGravity(false);
  });
  // Gives both objects one step at a valid pose, which is what they fall back to below.
  engine.Frame();
  wall->transform().setPosition(Vec3(kNaN, 0, 0));
  crate->transform().setPosition(Vec3(0, kNaN, 0));
  engine.RunFrames(3);
  EXPECT_TRUE(loggedError("BoxCollider on 'Wall': the object's pose is not a number"));
  EXPECT_TRUE(loggedError("Rigidbody on 'Crate': the object's pose is not a number"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  // The wall is 1 deep and centred at z = 5, so its near face is at 4.5. The crate at 10 is hidden
  // behind it.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
  EXPECT_EQ(crate->transform().position(), Vec3(0, 0, 10));  // put back where the body is
}

TEST(BadInput, BadRaysAndBadPushesAreLoggedAndDoNothing) {
  Debug::clear();
  Engine engine(oneStepPerFrame());
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) { crate = dynamicBox(e, "Crate", Vec3(0, 0, 5), Vec3(1)); });
  crate->setUseGravity(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(kNaN), Vec3(0, 0, 1), hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, kNaN, 1), hit));
  EXPECT_TRUE(loggedError("Physics: a ray with an origin, direction or length that is not a number hits nothing"));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), hit));          // no direction
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, 0));  // no length
  // With 0u as the last argument even a ray of length 100 misses the crate, whose near face is 4.5
  // away.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, 100, 0u));
  // Infinity is a valid length, unlike NaN. The hit also proves that the crate was there for the
  // earlier rays to miss.
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, Physics::kInfinity));
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(kNaN), 1).empty());

  crate->AddForce(Vec3(kNaN), ForceMode::Impulse);
  crate->setVelocity(Vec3(0, kNaN, 0));
  crate->setMass(0);
  EXPECT_TRUE(loggedError("Rigidbody on 'Crate': mass 0 is not a positive number"));
  EXPECT_GT(crate->mass(), 0.0f);
  engine.RunFrames(3);
  // Exact equality also catches a NaN that slipped into the body, because NaN equals nothing.
  EXPECT_EQ(crate->transform().position(), Vec3(0, 0, 5));
}

// Creates no Engine, and those of other tests ended with their scope, so the static query has no
// world to ask. It has to report that and return false.
TEST(BadInput, QueriesWithoutARunningEngineFindNothing) {
  Debug::clear();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_TRUE(loggedError("Physics: no engine is running"));
}
