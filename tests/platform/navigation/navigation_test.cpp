// Creatures finding their way: walking around rocks, arriving, refusing what is off the ground,
// surviving empty scenes and destroyed agents, and repeating themselves exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"

using namespace eng;

namespace {

// By default the ground is 40 by 40 centred on the origin, so it reaches from -20 to 20 on x and
// z. The tests choose their start points and targets against those edges.
NavMeshSurface* addGround(Engine& e, Vec3 size = Vec3(40.0f, 1.0f, 40.0f), Vec3 at = Vec3(0.0f)) {
  GameObject* g = e.CreateObject("Ground");
  g->transform().setPosition(at);
  auto* s = g->AddComponent<NavMeshSurface>();
  s->size = size;
  return s;
}

// The size is the full extent around the position: a rock 2 high placed at y = 1 stands on ground
// at y = 0, and a depth of 16 reaches 8 to either side in z.
NavMeshObstacle* addRock(Engine& e, Vec3 at, Vec3 size) {
  GameObject* r = e.CreateObject("Rock");
  r->transform().setPosition(at);
  auto* o = r->AddComponent<NavMeshObstacle>();
  o->size = size;
  return o;
}

NavMeshAgent* addAgent(Engine& e, Vec3 at, std::string name = "Dino") {
  GameObject* d = e.CreateObject(std::move(name));
  d->transform().setPosition(at);
  return d->AddComponent<NavMeshAgent>();
}

// Height is left out, so an agent whose y differs from the target's can still count as having
// arrived.
float horizontalDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class NavigationTest : public ::testing::Test {
 protected:
  // The log is shared by all tests, so it is emptied first; otherwise a message from an earlier
  // test could satisfy or spoil a check on the log here.
  void SetUp() override { Debug::clear(); }
  Engine engine;
};

}  // namespace

TEST_F(NavigationTest, ADinosaurWalksAroundARockAndArrives) {
  NavMeshAgent* dino = nullptr;
  NavMeshObstacle* rock = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    rock = addRock(e, Vec3(0, 1, 0), Vec3(4, 2, 16));
    dino = addAgent(e, Vec3(-10, 0, 0));
  });
  ObstacleFootprint blocked = rock->footprint();
  ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 0)));
  EXPECT_TRUE(dino->hasPath());
  engine.Frame();
  // The straight line is 20 long and runs through the rock, so a reading above 21 means the
  // distance is measured along the detour.
  EXPECT_GT(dino->remainingDistance(), 21.0f);  // round the rock, not through it

  bool crossed = false;
  float widestDetour = 0.0f;
  // The cap of 1800 frames lets a stuck agent fail the checks below instead of looping forever.
  for (int frame = 0; frame < 60 * 30 && dino->remainingDistance() > 0.0f; ++frame) {
    engine.Frame();
    Vec3 p = dino->transform().position();
    // The footprint is tested after each frame, since the final position alone could not show that
    // the agent had cut through the rock on its way.
    crossed = crossed || footprintContains(blocked, Vec2(p.x, p.z));
    widestDetour = std::max(widestDetour, std::abs(p.z));
  }
  EXPECT_FALSE(crossed);
  EXPECT_GT(widestDetour, 8.0f);  // it went round the end of the rock
  // Arrival reads as exactly zero, which is what the loop above waits for, even though the agent
  // may stand up to 0.2 from the target. The path is still held afterwards.
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  EXPECT_LT(horizontalDistance(dino->transform().position(), Vec3(10, 0, 0)), 0.2f);
  EXPECT_TRUE(dino->hasPath());
  EXPECT_FALSE(dino->pathPending());
  EXPECT_EQ(dino->velocity(), Vec3(0.0f));
}

TEST_F(NavigationTest, AnAgentStopsShortByItsStoppingDistance) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-10, 0, 0));
    dino->stoppingDistance = 3.0f;
  });
  ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 0)));
  engine.RunSeconds(15);
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  // The remaining distance is already zero here, so the real gap has to be measured from the
  // positions. It must lie above 2 and at most 3: the agent neither stops far too early nor walks
  // inside its stopping distance.
  float gap = horizontalDistance(dino->transform().position(), Vec3(10, 0, 0));
  EXPECT_LE(gap, 3.0f);
  EXPECT_GT(gap, 2.0f);
}

TEST_F(NavigationTest, AnAgentWithoutAPathHasNoRemainingDistance) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(0, 0, 0));
  });
  EXPECT_TRUE(dino->isOnNavMesh());  // on its legs before its first frame
  engine.Frame();
  EXPECT_FALSE(dino->hasPath());
  EXPECT_EQ(dino->remainingDistance(), 0.0f);

  ASSERT_TRUE(dino->SetDestination(Vec3(15, 0, 15)));
  engine.RunFrames(10);
  EXPECT_GT(dino->remainingDistance(), 0.0f);
  // The path and its distance are gone at once, without a frame in between, while the velocity is
  // given two seconds to die down.
  dino->ResetPath();
  EXPECT_FALSE(dino->hasPath());
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  engine.RunSeconds(2);
  EXPECT_LT(glm::length(dino->velocity()), 0.01f);
}

// Creatures read the distance left every frame; it is measured once a frame, yet a new
// destination or the walk of the last crowd step shows in the very next reading.
TEST_F(NavigationTest, TheRemainingDistanceFollowsTheWalkAndANewDestinationAtOnce) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-10, 0, 0));
  });
  ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 0)));
  engine.RunFrames(30);
  const float walked = dino->remainingDistance();
  // With no obstacle on the ground the path is a straight line, so the walked distance can be
  // checked against the plain horizontal one.
  EXPECT_NEAR(walked, horizontalDistance(dino->transform().position(), Vec3(10, 0, 0)), 0.3f);
  // No frame runs between the two readings, so they must match exactly; one more frame must then
  // bring the value down.
  EXPECT_EQ(dino->remainingDistance(), walked);
  engine.Frame();
  EXPECT_LT(dino->remainingDistance(), walked);

  ASSERT_TRUE(dino->SetDestination(Vec3(-10, 0, 15)));
  // Read before any frame has run, so the distance must already belong to the new target and not
  // to the old one.
  EXPECT_NEAR(dino->remainingDistance(), horizontalDistance(dino->transform().position(), Vec3(-10, 0, 15)), 0.3f);
  engine.RunFrames(5);
  EXPECT_NEAR(dino->remainingDistance(), horizontalDistance(dino->transform().position(), Vec3(-10, 0, 15)), 0.3f);
}

TEST_F(NavigationTest, AnAgentFarFromTheGroundIsOffTheMeshAndStaysPut) {
  NavMeshAgent* lost = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    // The ground ends at 20, so an agent at 300 has no mesh anywhere near it to be placed on.
    lost = addAgent(e, Vec3(300, 0, 300), "LostDeer");
  });
  engine.Frame();
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination(Vec3(0, 0, 0)));
  // The second refusal is deliberate: the same message must appear in the log once, not once per
  // call.
  EXPECT_FALSE(lost->SetDestination(Vec3(0, 0, 0)));
  EXPECT_EQ(Debug::count("NavMeshAgent on LostDeer: SetDestination needs an agent placed on the navigation mesh"), 1);
  engine.RunFrames(30);
  EXPECT_EQ(lost->transform().position(), Vec3(300, 0, 300));
  EXPECT_EQ(lost->remainingDistance(), 0.0f);

  // A position that is not a number is refused and must leave the transform as it was, or the
  // agent would be lost for good.
  EXPECT_FALSE(lost->Warp(Vec3(std::nanf(""), 0, 0)));
  EXPECT_EQ(lost->transform().position(), Vec3(300, 0, 300));
  // Warping it onto the ground brings it back.
  EXPECT_TRUE(lost->Warp(Vec3(5, 0, 5)));
  EXPECT_TRUE(lost->isOnNavMesh());
  EXPECT_TRUE(lost->SetDestination(Vec3(0, 0, 0)));
}

TEST_F(NavigationTest, DestinationsSnapToTheGroundOrAreRefused) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(0, 0, 0));
  });
  // Each case pairs a target with whether it is close enough to the mesh to be snapped onto it. On
  // ground that ends at 20, x = 22 is pulled in while x = 200 is refused.
  struct Case {
    const char* name;
    Vec3 target;
    bool accepted;
  };
  const Case cases[] = {
      {"on the ground", Vec3(5, 0, 5), true},       {"a player standing a metre up", Vec3(5, 1, 5), true},
      {"just past the edge", Vec3(22, 0, 0), true}, {"far past the edge", Vec3(200, 0, 0), false},
      {"high in the sky", Vec3(0, 50, 0), false},   {"not a number", Vec3(std::nanf(""), 0, 0), false},
  };
  for (const Case& c : cases) {
    // Clearing the path first makes hasPath speak for this case alone; a path left by an accepted
    // target would hide a refusal.
    dino->ResetPath();
    EXPECT_EQ(dino->SetDestination(c.target), c.accepted) << c.name;
    EXPECT_EQ(dino->hasPath(), c.accepted) << c.name;
    if (c.accepted) {
      // The stored destination is the snapped point, so the target at x = 22 must come back with
      // an x below 20.
      EXPECT_LT(dino->destination().x, 20.0f) << c.name;
    }
  }
  EXPECT_TRUE(Debug::contains("NavMeshAgent on Dino: the destination (200, 0, 0) is not on the navigation mesh", true));
}

TEST_F(NavigationTest, ASceneWithoutGroundLeavesItsAgentsOffTheMesh) {
  NavMeshAgent* dino = nullptr;
  engine.scenes().addScene("Sky", [&](Engine& e) { dino = addAgent(e, Vec3(0, 0, 0)); });
  engine.StartFirstScene();
  // Checked before any frame runs, so starting the scene is enough to report the absent ground.
  EXPECT_TRUE(Debug::contains("NavigationWorld: the scene has no walkable ground; 1 agents stay off the mesh", true));
  engine.RunFrames(5);
  EXPECT_FALSE(dino->isOnNavMesh());
  EXPECT_FALSE(dino->SetDestination(Vec3(1, 0, 1)));
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  EXPECT_FALSE(engine.module<NavigationWorld>().hasMesh());
}

TEST_F(NavigationTest, ABrokenGroundMeshKeepsItsSoundTriangles) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    auto* s = e.CreateObject("Swamp")->AddComponent<NavMeshSurface>();
    s->shape = NavSurfaceShape::Mesh;
    s->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    // The 13 indices hold two sound triangles that make up the square, then 0, 9, 2 with an index
    // past the four vertices, and -1, 1, 2 with a negative one. The final 3 is left over and
    // causes the message about the count.
    s->indices = {0, 1, 2, 0, 2, 3, 0, 9, 2, -1, 1, 2, 3};
    dino = addAgent(e, Vec3(-5, 0, 0));
  });
  EXPECT_TRUE(dino->isOnNavMesh());
  // Start and target lie on opposite sides of the square, so both sound triangles must have
  // survived the bad ones.
  EXPECT_TRUE(dino->SetDestination(Vec3(5, 0, 0)));
  EXPECT_TRUE(Debug::contains("NavMeshSurface on Swamp: the index count is not a multiple of 3", true));
  EXPECT_TRUE(
      Debug::contains("NavMeshSurface on Swamp: 2 triangles point past the vertex list and were skipped", true));
}

TEST_F(NavigationTest, ABakeThatYieldsNothingIsLoggedAndLeavesAgentsOffTheMesh) {
  // A rock size of zero means that the case adds no rock. The rock of 60 by 60 covers the whole
  // ground of 40 by 40 and leaves nothing to walk on.
  struct Case {
    const char* name;
    bool badSettings;
    Vec3 rockSize;
    const char* logged;
  };
  const Case cases[] = {
      {"settings out of range", true, Vec3(0), "NavigationWorld: the build settings are out of range"},
      {"a rock over all the ground", false, Vec3(60, 4, 60),
       "NavigationWorld: no walkable area is left after the obstacles and the agent radius"},
  };
  for (const Case& c : cases) {
    Debug::clear();
    // Each case gets its own engine, so the settings spoiled in one cannot reach the next.
    Engine e;
    NavMeshAgent* dino = nullptr;
    e.Build([&](Engine& en) {
      addGround(en);
      if (c.rockSize.x > 0) addRock(en, Vec3(0, 1, 0), c.rockSize);
      dino = addAgent(en, Vec3(0, 0, 0));
    });
    // The settings are changed after Build and before the first frame, and must still govern the
    // bake.
    if (c.badSettings) e.module<NavigationWorld>().settings.cellSize = 0.0f;
    e.RunFrames(3);
    EXPECT_TRUE(Debug::contains(c.logged, true)) << c.name;
    EXPECT_FALSE(dino->isOnNavMesh()) << c.name;
    EXPECT_FALSE(dino->SetDestination(Vec3(5, 0, 5))) << c.name;
  }
}

TEST_F(NavigationTest, EachSceneBakesItsOwnMesh) {
  // Both scene builders set this pointer, so after the load it names the agent in Valley and the
  // one from Plain is no longer used.
  NavMeshAgent* dino = nullptr;
  engine.scenes().addScene("Plain", [&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-5, 0, 0));
  });
  engine.scenes().addScene("Valley", [&](Engine& e) {
    addGround(e, Vec3(20, 1, 20), Vec3(100, 0, 0));
    dino = addAgent(e, Vec3(95, 0, 0));
  });
  engine.StartFirstScene();
  NavigationWorld& world = engine.module<NavigationWorld>();
  ASSERT_TRUE(world.hasMesh());
  Vec3 probe;
  // The third argument of 1 keeps the search close to the probe point, so the answer shows whether
  // there is ground right there.
  EXPECT_TRUE(world.SamplePosition(Vec3(0, 0, 0), Vec3(1), probe));
  ASSERT_TRUE(dino->SetDestination(Vec3(5, 0, 0)));
  engine.RunFrames(30);

  engine.scenes().LoadScene("Valley");
  // The frame lets the scene change happen before the mesh is queried again.
  engine.Frame();
  // The ground in Valley reaches from 90 to 110 on x, so the origin must have lost its mesh and x
  // = 100 must have gained one. The world reference taken in the first scene stays in use.
  EXPECT_FALSE(world.SamplePosition(Vec3(0, 0, 0), Vec3(1), probe));
  EXPECT_TRUE(world.SamplePosition(Vec3(100, 0, 0), Vec3(1), probe));
  EXPECT_TRUE(dino->isOnNavMesh());
  EXPECT_TRUE(dino->SetDestination(Vec3(105, 0, 0)));
  engine.RunSeconds(5);
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
}

TEST_F(NavigationTest, ARockAddedLaterCountsOnlyAfterARebuild) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-10, 0, 0));
  });
  NavigationWorld& world = engine.module<NavigationWorld>();
  engine.Frame();
  // The count for open ground is the baseline: it must stay equal after the rock is added and grow
  // after the rebuild, because a hole in the ground splits it into more polygons.
  int openPolygons = world.polygonCount();
  NavMeshObstacle* rock = nullptr;
  engine.Build([&](Engine& e) { rock = addRock(e, Vec3(0, 1, 0), Vec3(4, 2, 16)); });
  engine.Frame();
  EXPECT_EQ(world.polygonCount(), openPolygons);

  // The rebuild takes effect within the call, as the polygon count and the agent's place on the
  // mesh are read without a frame in between.
  world.Rebuild();
  EXPECT_GT(world.polygonCount(), openPolygons);
  EXPECT_TRUE(dino->isOnNavMesh());
  ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 0)));
  bool crossed = false;
  for (int frame = 0; frame < 60 * 30 && dino->remainingDistance() > 0.0f; ++frame) {
    engine.Frame();
    Vec3 p = dino->transform().position();
    crossed = crossed || footprintContains(rock->footprint(), Vec2(p.x, p.z));
  }
  EXPECT_FALSE(crossed);
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
}

TEST_F(NavigationTest, AnAgentDestroyedMidWalkLeavesTheOthersWalking) {
  NavMeshAgent* doomed = nullptr;
  NavMeshAgent* survivor = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    // The two agents walk parallel lanes four apart, so the loss of one should not alter the way
    // of the other.
    doomed = addAgent(e, Vec3(-10, 0, 2), "Doomed");
    survivor = addAgent(e, Vec3(-10, 0, -2), "Survivor");
  });
  ASSERT_TRUE(doomed->SetDestination(Vec3(10, 0, 2)));
  ASSERT_TRUE(survivor->SetDestination(Vec3(10, 0, -2)));
  engine.RunFrames(60);
  // The Ref is taken while the agent is alive and reads as false once it is gone. The raw pointer
  // must not be used after the object has been destroyed.
  Ref<NavMeshAgent> gone(doomed);
  engine.Destroy(doomed->gameObject());
  engine.RunSeconds(15);
  EXPECT_FALSE(gone);
  EXPECT_EQ(survivor->remainingDistance(), 0.0f);
  EXPECT_LT(horizontalDistance(survivor->transform().position(), Vec3(10, 0, -2)), 0.2f);
}

TEST_F(NavigationTest, ADisabledAgentHoldsStill) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-10, 0, 0));
  });
  ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 0)));
  engine.RunFrames(30);
  dino->setEnabled(false);
  // The position is recorded right after disabling, and 60 frames later it must be exactly equal,
  // so not even leftover velocity may carry the agent on.
  Vec3 stoppedAt = dino->transform().position();
  engine.RunFrames(60);
  EXPECT_EQ(dino->transform().position(), stoppedAt);
  EXPECT_FALSE(dino->isOnNavMesh());
  EXPECT_FALSE(dino->SetDestination(Vec3(10, 0, 0)));

  dino->setEnabled(true);
  engine.Frame();
  EXPECT_TRUE(dino->isOnNavMesh());
  // Enabling puts the agent back on the mesh but does not bring back its old path; the caller has
  // to set the destination again.
  EXPECT_FALSE(dino->hasPath());
}

TEST_F(NavigationTest, SpeedZeroIsStoppedAndAPausedGameHoldAnAgentOnItsPath) {
  // Three ways to hold an agent: no speed, the stop flag, and a time scale of zero. Each row
  // changes one of them and leaves the others at values that would let it walk.
  struct Case {
    const char* name;
    float speed;
    bool stopped;
    float timeScale;
  };
  const Case cases[] = {{"speed 0", 0.0f, false, 1.0f}, {"stopped", 3.5f, true, 1.0f}, {"paused", 3.5f, false, 0.0f}};
  for (const Case& c : cases) {
    Engine e;
    NavMeshAgent* dino = nullptr;
    e.Build([&](Engine& en) {
      addGround(en);
      dino = addAgent(en, Vec3(-10, 0, 0));
      dino->speed = c.speed;
      dino->isStopped = c.stopped;
    });
    e.time().timeScale = c.timeScale;
    ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 0))) << c.name;
    e.RunSeconds(3);
    EXPECT_LT(horizontalDistance(dino->transform().position(), Vec3(-10, 0, 0)), 0.05f) << c.name;
    EXPECT_TRUE(dino->hasPath()) << c.name;
    // The full way is 20, so more than 19 shows that the path is planned and measured although the
    // agent does not move.
    EXPECT_GT(dino->remainingDistance(), 19.0f) << c.name;
  }
}

TEST_F(NavigationTest, AnAgentFollowsTheGroundUpARampAndFacesWhereItGoes) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* ramp = e.CreateObject("Ramp");
    auto* s = ramp->AddComponent<NavMeshSurface>();
    s->shape = NavSurfaceShape::Mesh;
    // 30 m long along +x, climbing 3 m: a gentle hillside.
    s->vertices = {{0, 0, -5}, {0, 0, 5}, {30, 3, 5}, {30, 3, -5}};
    s->indices = {0, 1, 2, 0, 2, 3};
    dino = addAgent(e, Vec3(2, 0, 0));
  });
  // At x = 28 the slope is 28 / 30 * 3 = 2.8 high, so the target at y = 3 floats slightly above it
  // and is snapped down. The final height is therefore checked around 2.8.
  ASSERT_TRUE(dino->SetDestination(Vec3(28, 3, 0)));
  engine.RunSeconds(2);
  Vec3 forward = dino->transform().forward();
  // An x part above 0.95 allows a turn of about 18 degrees away from the direction of the walk.
  EXPECT_GT(forward.x, 0.95f);
  engine.RunSeconds(10);
  Vec3 p = dino->transform().position();
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  EXPECT_NEAR(p.y, 2.8f, 0.3f);
}

TEST_F(NavigationTest, AnAgentThatKeepsItsRotationDoesNotTurn) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(0, 0, 0));
    dino->updateRotation = false;
  });
  // The rotation is compared exactly, so the slightest turn would fail, while the position check
  // shows that the agent really walked.
  Quat before = dino->transform().rotation();
  ASSERT_TRUE(dino->SetDestination(Vec3(15, 0, 0)));
  engine.RunSeconds(2);
  EXPECT_EQ(dino->transform().rotation(), before);
  EXPECT_GT(dino->transform().position().x, 2.0f);
}

TEST_F(NavigationTest, AnAgentMovedByCodeWalksOnFromThere) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-15, 0, 0));
  });
  ASSERT_TRUE(dino->SetDestination(Vec3(15, 0, 0)));
  engine.RunFrames(20);
  // The transform is written directly, without Warp or a new SetDestination. The agent must take
  // up the new place at the next frame and still head for its first target.
  dino->transform().setPosition(Vec3(10, 0, 10));
  engine.Frame();
  // The gap allowed covers one frame of walking; an agent pulled back to its old place would be
  // many metres away.
  EXPECT_LT(horizontalDistance(dino->transform().position(), Vec3(10, 0, 10)), 0.5f);
  engine.RunSeconds(10);
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  EXPECT_LT(horizontalDistance(dino->transform().position(), Vec3(15, 0, 0)), 0.2f);
}

TEST_F(NavigationTest, AShoveOrADropKeepsTheAgentOnItsPath) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-15, 0, 0));
  });
  ASSERT_TRUE(dino->SetDestination(Vec3(15, 0, 0)));
  engine.RunFrames(20);
  for (int frame = 0; frame < 30; ++frame) {
    Vec3 p = dino->transform().position();
    // The push sideways alternates, so it cancels out over the 30 frames. The push downwards does
    // not: uncorrected it would add up to 30 * 0.05 = 1.5, far outside the 0.25 allowed below, so
    // the agent has to be put back on the ground as it goes.
    dino->transform().setPosition(p + Vec3(0.0f, -0.05f, frame % 2 ? 0.02f : -0.02f));  // a body settling
    engine.Frame();
    EXPECT_TRUE(dino->hasPath());
    // A small nudge must not trigger a new plan, or an agent resting on a jittering body would
    // wait for its path again and again.
    EXPECT_FALSE(dino->pathPending());
    EXPECT_NEAR(dino->transform().position().y, 0.0f, 0.25f);
  }
  engine.RunSeconds(10);
  EXPECT_EQ(dino->remainingDistance(), 0.0f);
  EXPECT_LT(horizontalDistance(dino->transform().position(), Vec3(15, 0, 0)), 0.2f);
}

TEST_F(NavigationTest, AHerdBiggerThanTheFirstCrowdAllWalks) {
  std::vector<NavMeshAgent*> herd;
  engine.Build([&](Engine& e) {
    addGround(e, Vec3(80, 1, 80));
    // A grid of ten by ten with a spacing of 3: the remainder picks the column and the whole
    // quotient the row, so x and z run from -30 to -3. The larger ground, reaching 40 each way,
    // leaves room for that and for the walk of 20 along both axes.
    for (int i = 0; i < 100; ++i) herd.push_back(addAgent(e, Vec3(-30 + (i % 10) * 3, 0, -30 + (i / 10) * 3), "Deer"));
  });
  engine.Frame();
  for (NavMeshAgent* deer : herd) {
    EXPECT_TRUE(deer->isOnNavMesh());
    EXPECT_TRUE(deer->SetDestination(deer->transform().position() + Vec3(20, 0, 20)));
  }
  engine.RunSeconds(3);
  int moved = 0;
  // The condition adds 1 for each deer that is walking or has already arrived, so an early
  // finisher is not counted as stuck.
  for (NavMeshAgent* deer : herd) moved += glm::length(deer->velocity()) > 0.1f || deer->remainingDistance() == 0.0f;
  EXPECT_EQ(moved, 100);
}

TEST_F(NavigationTest, ARushOfRequestsIsPlannedWithinAFewFrames) {
  std::vector<NavMeshAgent*> herd;
  engine.Build([&](Engine& e) {
    addGround(e);
    for (int i = 0; i < 20; ++i) herd.push_back(addAgent(e, Vec3(-15, 0, -15 + i * 1.5f), "Deer"));
  });
  // All 20 requests are made before any frame runs, so they wait for planning together.
  for (NavMeshAgent* deer : herd) ASSERT_TRUE(deer->SetDestination(Vec3(15, 0, 0)));
  int frames = 0;
  auto pending = [&] {
    int n = 0;
    for (NavMeshAgent* deer : herd) n += deer->pathPending();
    return n;
  };
  // The limit of 10 frames ends the loop if planning never finishes; the stricter bound of 3 is
  // checked afterwards.
  while (pending() > 0 && frames < 10) {
    // While paths are pending the distance must not read zero, since zero stands for arrival and a
    // creature would believe it was already there.
    for (NavMeshAgent* deer : herd) EXPECT_GT(deer->remainingDistance(), 0.0f);
    engine.Frame();
    ++frames;
  }
  EXPECT_EQ(pending(), 0);
  EXPECT_LE(frames, 3);
}

namespace {

// Runs one complete scene in its own engine and returns the position of each deer after each
// frame, 300 * 8 = 2400 entries in a fixed order, so that two runs can be compared step by step.
std::vector<Vec3> walkTheHerd(int bakeThreads) {
  Engine e;
  std::vector<NavMeshAgent*> herd;
  e.Build([&](Engine& en) {
    addGround(en);
    addRock(en, Vec3(0, 1, 0), Vec3(3, 2, 12));
    addRock(en, Vec3(6, 1, 6), Vec3(2, 2, 2));
    for (int i = 0; i < 8; ++i) herd.push_back(addAgent(en, Vec3(-12, 0, -7 + i * 2), "Deer"));
  });
  NavigationWorld& world = e.module<NavigationWorld>();
  // The settings have to be in place before the first SetDestination below, which already needs a
  // baked mesh.
  world.settings.bakeThreads = bakeThreads;
  world.settings.tileSize = 16;  // many small tiles, so the threads share the bake
  // The targets are mirrored: the deer starting at z = -7 heads for z = 7 and the other way round.
  // Their ways cross, so avoidance between them is part of what must repeat.
  for (int i = 0; i < 8; ++i) herd[i]->SetDestination(Vec3(12, 0, 7 - i * 2));
  std::vector<Vec3> track;
  for (int frame = 0; frame < 300; ++frame) {
    e.Frame();
    for (NavMeshAgent* deer : herd) track.push_back(deer->transform().position());
  }
  return track;
}

}  // namespace

TEST_F(NavigationTest, TwoRunsWalkTheSameStepsHoweverTheBakeIsShared) {
  std::vector<Vec3> first = walkTheHerd(1);
  std::vector<Vec3> second = walkTheHerd(4);
  ASSERT_EQ(first.size(), second.size());
  // The positions are compared exactly, without a tolerance, so any difference between a bake on
  // one thread and one on four shows up, however small.
  EXPECT_TRUE(first == second);
  EXPECT_NE(first.front(), first.back());
}

// A creature asks for its destination every frame: the same target keeps the path it has without
// searching the mesh again; a new target, a cleared path or a rebuilt mesh searches again.
TEST_F(NavigationTest, AskingAgainForTheSameDestinationSearchesTheMeshOnce) {
  NavMeshAgent* dino = nullptr;
  engine.Build([&](Engine& e) {
    addGround(e);
    dino = addAgent(e, Vec3(-10, 0, 0));
  });
  NavigationWorld& world = engine.module<NavigationWorld>();
  ASSERT_TRUE(dino->SetDestination(Vec3(10, 0, 3)));
  // The count after the first request is the baseline, and the checks below compare against it.
  const int first = world.destinationSearches();
  EXPECT_EQ(first, 1);
  for (int i = 0; i < 20; ++i) {
    // The same target is asked for before each frame. It must be accepted each time, though the
    // agent has moved since the path was planned.
    EXPECT_TRUE(dino->SetDestination(Vec3(10, 0, 3)));
    engine.Frame();
  }
  EXPECT_EQ(world.destinationSearches(), first) << "the same target again costs no search";
  EXPECT_NEAR(dino->destination().x, 10.0f, 0.3f);
  // The start is about 20.2 from the target, so a distance below 20 shows that the repeated calls
  // did not hold the agent in place.
  EXPECT_LT(horizontalDistance(dino->transform().position(), Vec3(10, 0, 3)), 20.0f) << "it walks on";

  ASSERT_TRUE(dino->SetDestination(Vec3(5, 0, -5)));
  EXPECT_EQ(world.destinationSearches(), first + 1);
  EXPECT_NEAR(dino->destination().z, -5.0f, 0.3f);
  // The target stays the same as before; only the cleared path makes the next request search
  // again.
  dino->ResetPath();
  ASSERT_TRUE(dino->SetDestination(Vec3(5, 0, -5)));
  EXPECT_EQ(world.destinationSearches(), first + 2) << "a cleared path is planned afresh";
  EXPECT_TRUE(dino->hasPath());
  // The target lies far beyond the edge at 20. Its refusal must not spoil the destination that the
  // agent already has.
  EXPECT_FALSE(dino->SetDestination(Vec3(500, 0, 0)));
  EXPECT_TRUE(dino->SetDestination(Vec3(5, 0, -5))) << "after a refused target the old one still holds";
}
