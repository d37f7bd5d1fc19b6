// What a body costs the step: one shape on its centre of mass is the body's own shape, and a body
// frozen on every axis stands in the world as a collider does, while it still meets what moves,
// triggers and rays as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace physics_test;

// Writes down the contacts its object hears.
class Ear : public Component {
  ENG_COMPONENT(Ear)

 public:
  std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter(Collider* other) override { lines->push_back("enter " + other->gameObject()->name()); }
  void OnCollisionEnter(const Collision& c) override { lines->push_back("hit " + c.gameObject->name()); }
};

struct ShapeCase {
  const char* name;
  Vec3 centre;       // of the collider, on the body's object
  bool offCentre;    // a centre of mass set away from the shape
  int compounds;     // bodies wrapped in a compound
};

TEST(BodyCost, OneShapeOnTheCentreOfMassIsTheBodysOwnShape) {
  const ShapeCase cases[] = {
      {"a box on its object's origin", Vec3(0.0f), false, 0},
      {"a box whose collider centre is moved", Vec3(0.0f, 0.5f, 0.0f), false, 0},
      {"a box with a centre of mass set off it", Vec3(0.0f), true, 1},
  };
  for (const ShapeCase& c : cases) {
    Engine engine(oneStepPerFrame());
    Rigidbody* crate = nullptr;
    engine.Build([&](Engine& e) {
      floorSlab(e);
      crate = dynamicBox(e, "Crate", Vec3(0, 2, 0), Vec3(1));
      crate->gameObject()->GetComponent<BoxCollider>()->center = c.centre;
      if (c.offCentre) crate->setCenterOfMass(Vec3(0.3f, 0.0f, 0.0f));
    });
    engine.RunFrames(1);
    const PhysicsWorld::Census census = engine.module<PhysicsWorld>().census();
    EXPECT_EQ(census.compound, c.compounds) << c.name;
    EXPECT_EQ(census.simulated, 1) << c.name;
  }
}

TEST(BodyCost, ABodyOfTwoShapesKeepsItsCompoundAndAMovedShapeGetsOne) {
  Engine engine(oneStepPerFrame());
  Rigidbody* car = nullptr;
  GameObject* hitBox = nullptr;
  engine.Build([&](Engine& e) {
    car = dynamicBox(e, "Car", Vec3(0, 2, 0), Vec3(1));
    hitBox = e.CreateObject("Roof", car->gameObject());
    hitBox->AddComponent<BoxCollider>()->size = Vec3(0.5f);
  });
  engine.RunFrames(1);
  EXPECT_EQ(engine.module<PhysicsWorld>().census().compound, 1);

  // An animated hit box alone on a body: once it moves off the centre, the body wraps it.
  Engine second(oneStepPerFrame());
  Rigidbody* raptor = nullptr;
  GameObject* head = nullptr;
  second.Build([&](Engine& e) {
    GameObject* body = e.CreateObject("Raptor");
    raptor = body->AddComponent<Rigidbody>();
    raptor->setUseGravity(false);
    head = e.CreateObject("Head", body);
    head->AddComponent<SphereCollider>()->radius = 0.3f;
  });
  second.RunFrames(1);
  EXPECT_EQ(second.module<PhysicsWorld>().census().compound, 0);
  head->transform().setLocalPosition(Vec3(0.0f, 0.0f, 1.0f));
  second.RunFrames(1);
  EXPECT_EQ(second.module<PhysicsWorld>().census().compound, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0, 1), Vec3(1, 0, 0), hit, 10.0f)) << "the ray meets the head where it now is";
  EXPECT_EQ(hit.collider->gameObject(), head);
}

TEST(BodyCost, ACreatureFrozenOnEveryAxisStaysOutOfTheDynamics) {
  Engine engine(oneStepPerFrame());
  Rigidbody* raptor = nullptr;
  engine.Build([&](Engine& e) {
    floorSlab(e);
    GameObject* body = e.CreateObject("Raptor");
    body->transform().setPosition(Vec3(0, 0.5f, 0));
    body->AddComponent<CapsuleCollider>()->radius = 0.5f;
    raptor = body->AddComponent<Rigidbody>();
    raptor->setUseGravity(false);
    raptor->setConstraints(RigidbodyConstraints::FreezeAll);
  });
  engine.RunFrames(3);
  PhysicsWorld& world = engine.module<PhysicsWorld>();
  EXPECT_EQ(world.census().simulated, 0);
  EXPECT_EQ(world.census().frozen, 1);

  // Moved by its walk, it is where the rays look.
  raptor->transform().setPosition(Vec3(4, 0.5f, 0));
  engine.RunFrames(1);
  EXPECT_EQ(raptor->transform().position(), Vec3(4, 0.5f, 0)) << "the step leaves a frozen body where it was put";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(4, 5, 0), Vec3(0, -1, 0), hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject(), raptor->gameObject());

  // Thawed, it joins the dynamics again.
  raptor->setConstraints(RigidbodyConstraints::None);
  engine.RunFrames(1);
  EXPECT_EQ(world.census().simulated, 1);
  EXPECT_EQ(world.census().frozen, 0);
}

TEST(BodyCost, AFrozenCreatureStillStopsABallAndFillsATrigger) {
  Engine engine(oneStepPerFrame());
  Rigidbody* shot = nullptr;
  Rigidbody* raptor = nullptr;
  std::vector<std::string> heard;
  engine.Build([&](Engine& e) {
    GameObject* zone = box(e, "Zone", Vec3(10, 0, 0), Vec3(2));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Ear>()->lines = &heard;
    GameObject* body = e.CreateObject("Raptor");
    body->AddComponent<SphereCollider>()->radius = 0.5f;
    raptor = body->AddComponent<Rigidbody>();
    raptor->setUseGravity(false);
    raptor->setConstraints(RigidbodyConstraints::FreezeAll);
    body->AddComponent<Ear>()->lines = &heard;
    shot = ball(e, "Shot", Vec3(-3, 0, 0), 0.2f);
    shot->setUseGravity(false);
    shot->setVelocity(Vec3(10, 0, 0));
  });
  engine.RunFrames(30);
  EXPECT_LT(shot->transform().position().x, 0.0f) << "the ball bounced off the creature";
  EXPECT_NE(std::find(heard.begin(), heard.end(), "hit Shot"), heard.end());
  EXPECT_EQ(raptor->transform().position(), Vec3(0.0f)) << "nothing pushes a frozen creature";

  raptor->transform().setPosition(Vec3(10, 0, 0));
  engine.RunFrames(2);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "enter Raptor"), heard.end());
}

}  // namespace
