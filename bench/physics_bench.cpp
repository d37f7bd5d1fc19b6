// Speed of the physics layer: one ray through a field of colliders (target under 5 microseconds
// for 1,000) and one physics step with a pile of moving bodies (target under 1 ms for 100, and
// within 1.1 times the same bodies stepped by the physics library alone).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace eng;

namespace {

GameObject* crate(Engine& e, Vec3 at, Vec3 size) {
  GameObject* go = e.CreateObject("Crate");
  go->transform().setPosition(at);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

}  // namespace

// Rocks and trees scattered over a 200 m square; the ray crosses the field at head height.
static void BM_Raycast(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.Build([&](Engine& e) {
    for (int i = 0; i < count; ++i)
      crate(e, Vec3(e.random().range(-100.0f, 100.0f), e.random().range(0.0f, 3.0f), e.random().range(-100.0f, 100.0f)),
            Vec3(e.random().range(0.5f, 2.0f)));
  });
  engine.RunFrames(1);
  RaycastHit hit;
  int hits = 0;
  int i = 0;
  for (auto _ : state) {
    float z = -100.0f + static_cast<float>(i++ % 200);
    hits += Physics::Raycast(Vec3(-120.0f, 1.5f, z), Vec3(1, 0, 0), hit, 300.0f) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Arg(1000);

// Crates and balls dropped on a floor; every 100 steps they are lifted again, so the step always
// has falling and colliding bodies rather than a pile asleep.
static void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<Rigidbody*> bodies;
  std::vector<Vec3> starts;
  engine.Build([&](Engine& e) {
    crate(e, Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
    for (int i = 0; i < count; ++i) {
      Vec3 at(static_cast<float>(i % 10) * 1.2f - 6.0f, 1.0f + static_cast<float>(i / 10) * 1.1f,
              static_cast<float>(i % 7) * 0.3f);
      GameObject* go = e.CreateObject("Body");
      go->transform().setPosition(at);
      if (i % 2) go->AddComponent<BoxCollider>();
      else go->AddComponent<SphereCollider>();
      bodies.push_back(go->AddComponent<Rigidbody>());
      starts.push_back(at);
    }
  });
  PhysicsWorld& world = engine.module<PhysicsWorld>();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().setPosition(starts[i]);
        bodies[i]->setVelocity(Vec3(0));
      }
      state.ResumeTiming();
    }
    world.fixedStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same floor and the same 100 crates and balls built straight on the physics library, with the
// settings the engine gives them: what a step costs without the engine around it (its pose and
// contact bookkeeping). BM_PhysicsStep/100 should stay within 1.1 times this.
static void BM_PhysicsStepPlainBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  config.setPlaneConvexMultipointIterations();
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0.0f, -9.81f, 0.0f));

  btBoxShape floorShape(btVector3(30.0f, 0.5f, 30.0f));
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
  floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  floor.setActivationState(ISLAND_SLEEPING);
  world.addCollisionObject(&floor, -1, -1);

  const int count = static_cast<int>(state.range(0));
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ballShape(0.5f);
  // The engine's angular drag of 0.05 per second, as damping per second of a 0.02 s step.
  const float angularDamping = 1.0f - std::pow(1.0f - 0.05f * 0.02f, 1.0f / 0.02f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btTransform> starts;
  for (int i = 0; i < count; ++i) {
    btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&boxShape) : &ballShape;
    btVector3 inertia;
    btTransform box;
    box.setIdentity();
    btVector3 lo, hi;
    shape->getAabb(box, lo, hi);
    const btVector3 size = hi - lo;
    inertia = btVector3(size.y() * size.y() + size.z() * size.z(), size.x() * size.x() + size.z() * size.z(),
                        size.x() * size.x() + size.y() * size.y()) / 12.0f;
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    const btTransform start(btQuaternion::getIdentity(),
                            btVector3(static_cast<float>(i % 10) * 1.2f - 6.0f, 1.0f + static_cast<float>(i / 10) * 1.1f,
                                      static_cast<float>(i % 7) * 0.3f));
    body->setWorldTransform(start);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setDamping(0.0f, angularDamping);
    world.addRigidBody(body.get(), -1, -1);
    starts.push_back(start);
    bodies.push_back(std::move(body));
  }
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      state.PauseTiming();
      // As BM_PhysicsStep lifts them: back to the start, turned as they lie, with no speed.
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        btTransform lifted = bodies[i]->getWorldTransform();
        lifted.setOrigin(starts[i].getOrigin());
        bodies[i]->setWorldTransform(lifted);
        bodies[i]->setInterpolationWorldTransform(lifted);
        bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
        bodies[i]->activate(true);
      }
      state.ResumeTiming();
    }
    world.stepSimulation(0.02f, 0);
  }
  for (auto& body : bodies) world.removeRigidBody(body.get());
  world.removeCollisionObject(&floor);
}
BENCHMARK(BM_PhysicsStepPlainBullet)->Arg(100)->Unit(benchmark::kMicrosecond);

// A level's fixed scenery costs each step too: every collider's pose is compared with the last one
// written, so code that moves a rock moves its collider.
static void BM_PhysicsStepAmongScenery(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.Build([&](Engine& e) {
    for (int i = 0; i < count; ++i)
      crate(e, Vec3(e.random().range(-100.0f, 100.0f), 0.0f, e.random().range(-100.0f, 100.0f)), Vec3(1));
  });
  PhysicsWorld& world = engine.module<PhysicsWorld>();
  for (auto _ : state) world.fixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStepAmongScenery)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
