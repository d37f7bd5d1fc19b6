// Contact steps: trigger enter, stay and exit, collision enter, and objects destroyed mid-contact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

using namespace eng;
using namespace physics_test;

namespace {

// Writes every contact step it hears as "kind other @step".
class ContactJournal : public Component {
  ENG_COMPONENT(ContactJournal)

 public:
  std::vector<std::string> lines;
  std::vector<Collision> collisions;
  bool destroyOtherOnEnter = false;
  bool destroySelfOnEnter = false;

  // Writes the line before destroying anything, since the line needs the other object's name. An
  // enter is therefore recorded even if it ends one of the two.
  void OnTriggerEnter(Collider* other) override {
    note("enter", other);
    if (destroyOtherOnEnter) engine().Destroy(other->gameObject());
    if (destroySelfOnEnter) engine().Destroy(gameObject());
  }
  void OnTriggerStay(Collider* other) override { note("stay", other); }
  void OnTriggerExit(Collider* other) override { note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    note("hit", c.collider);
    // Keeps a copy, so that normals and speeds can be checked after the run.
    collisions.push_back(c);
  }

  // Searching from position 0 only makes this a test of how the line starts. The added space keeps
  // a kind from matching a longer word that begins the same way.
  int count(const std::string& kind) const {
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(kind + " ", 0) == 0;
    return n;
  }

 private:
  // A failed ASSERT returns from this function, so a dead collider fails the test and is not asked
  // for its name. A good call leaves a line such as "enter Raptor @16".
  void note(const char* kind, Collider* other) {
    ASSERT_TRUE(other && other->alive()) << kind << " with a dead collider";
    lines.push_back(std::string(kind) + " " + other->gameObject()->name() + " @" +
                    std::to_string(engine().module<PhysicsWorld>().stepCount()));
  }
};

// Plain pointers into the scene, owning nothing. Once a test has one of the objects destroyed, the
// matching pointer must not be followed.
struct TriggerZone {
  ContactJournal* zone = nullptr;
  ContactJournal* raptor = nullptr;
  Rigidbody* body = nullptr;
};

// A raptor (ball of radius 0.5) runs along x at 5 m/s through a 2 m trigger box at the origin.
TriggerZone buildZone(Engine& engine) {
  TriggerZone t;
  // Fills t by reference while the scene is built, so the pointers are ready when the function
  // returns. Both sides get a journal, which lets tests compare what each one heard.
  engine.Build([&](Engine& e) {
    GameObject* zone = box(e, "Zone", Vec3(0), Vec3(2));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    t.zone = zone->AddComponent<ContactJournal>();
    t.body = ball(e, "Raptor", Vec3(-3, 0, 0), 0.5f);
    t.body->setUseGravity(false);
    t.body->setVelocity(Vec3(5, 0, 0));
    t.raptor = t.body->gameObject()->AddComponent<ContactJournal>();
  });
  return t;
}

// Reads the number after the '@', so "exit Raptor @46" gives 46. It relies on object names having
// no '@' of their own.
int stepOf(const std::string& line) { return std::stoi(line.substr(line.find('@') + 1)); }

}  // namespace

TEST(Contacts, ATriggerHearsEnterThenStayEveryStepThenExitOnce) {
  Engine engine(oneStepPerFrame());
  TriggerZone t = buildZone(engine);
  // Holds the start pose at index 0, so index n is the pose after n steps and matches the step
  // numbers in the journal.
  std::vector<float> xAtStep{-3.0f};
  for (int i = 0; i < 80; ++i) {
    engine.Frame();
    xAtStep.push_back(t.body->transform().position().x);
  }
  const auto& lines = t.zone->lines;
  ASSERT_EQ(t.zone->count("enter"), 1);
  ASSERT_EQ(t.zone->count("exit"), 1);
  EXPECT_EQ(lines.front().rfind("enter Raptor", 0), 0u);
  EXPECT_EQ(lines.back().rfind("exit Raptor", 0), 0u);
  int enter = stepOf(lines.front()), exit = stepOf(lines.back());
  // With an enter at step 16 and an exit at step 46 this asks for 29 stays, one for each step in
  // between.
  EXPECT_EQ(t.zone->count("stay"), exit - enter - 1);
  // Line i has to carry step enter + i, which rules out gaps and doubles that the mere count would
  // miss. The last line, the exit, is left out.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(stepOf(lines[i]), enter + static_cast<int>(i));
  // Shapes meet where the ball's surface reaches the box (|x| = 1.5), one step of 0.1 m either way:
  // the step that finds the touch began from the pose the previous step left.
  EXPECT_NEAR(xAtStep[enter - 1], -1.5f, 0.11f);
  EXPECT_NEAR(xAtStep[exit - 1], 1.5f, 0.11f);
  // The ball hears the same steps as the trigger.
  EXPECT_EQ(t.raptor->lines.size(), lines.size());
  EXPECT_EQ(t.raptor->lines.front(), "enter Zone @" + std::to_string(enter));
}

TEST(Contacts, ABoxLandingOnTheFloorHearsOneCollisionEnter) {
  Engine engine(oneStepPerFrame());
  ContactJournal* crate = nullptr;
  ContactJournal* ground = nullptr;
  engine.Build([&](Engine& e) {
    ground = floorSlab(e)->AddComponent<ContactJournal>();
    crate = dynamicBox(e, "Crate", Vec3(0, 2, 0), Vec3(1))->gameObject()->AddComponent<ContactJournal>();
  });
  engine.RunFrames(120);
  // Of the 120 steps most are spent at rest, and lasting contact must not count as a new hit.
  ASSERT_EQ(crate->count("hit"), 1);
  ASSERT_EQ(ground->count("hit"), 1);
  EXPECT_EQ(stepOf(crate->lines[0]), stepOf(ground->lines[0]));
  const Collision& c = crate->collisions[0];
  EXPECT_EQ(c.gameObject->name(), "Floor");
  // The floor has a collider but no Rigidbody, so the crate is given null here, while the floor is
  // given the crate's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  // The floor approaches the falling crate from below at about the speed of a 1.5 m fall.
  EXPECT_NEAR(c.relativeVelocity.y, 5.4f, 0.4f);
  ASSERT_FALSE(c.contacts.empty());
  // The normal points towards the listener: up for the crate, and down for the floor further on.
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3);
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
  const Collision& g = ground->collisions[0];
  EXPECT_EQ(g.gameObject->name(), "Crate");
  EXPECT_NE(g.rigidbody, nullptr);
  EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3);
  // Each side hears the other's velocity minus its own, so the same fall reads about 5.4 for the
  // crate and -5.4 for the floor.
  EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4);
}

TEST(Contacts, ARaptorDestroyedOnEnteringGetsNoMoreStepsAndNobodyCrashes) {
  Engine engine(oneStepPerFrame());
  TriggerZone t = buildZone(engine);
  t.zone->destroyOtherOnEnter = true;
  // Turns false once the component is destroyed, which the raw pointer in t can't tell.
  Ref<ContactJournal> raptor(t.raptor);
  engine.RunFrames(80);
  EXPECT_FALSE(raptor);
  EXPECT_EQ(t.zone->count("enter"), 1);
  // The raptor is destroyed during its enter, so no later step may find the pair still touching.
  EXPECT_EQ(t.zone->count("stay"), 0);
  EXPECT_EQ(t.zone->count("exit"), 0);  // exit is never delivered about a dead object
}

TEST(Contacts, ATriggerThatDestroysItselfLeavesTheRaptorRunning) {
  Engine engine(oneStepPerFrame());
  TriggerZone t = buildZone(engine);
  t.zone->destroySelfOnEnter = true;
  engine.RunFrames(80);
  EXPECT_LE(t.raptor->count("enter"), 1);  // told only if it comes before the zone vanishes
  EXPECT_EQ(t.raptor->count("stay"), 0);
  EXPECT_EQ(t.raptor->count("exit"), 0);
  // Nothing slows the raptor: 80 steps of 0.1 m take it from -3 to about 5.
  EXPECT_GT(t.body->transform().position().x, 3.0f);
}

TEST(Contacts, TwoTrafficCarTriggersHearEachOther) {
  Engine engine(oneStepPerFrame());
  ContactJournal* a = nullptr;
  ContactJournal* b = nullptr;
  engine.Build([&](Engine& e) {
    for (int i = 0; i < 2; ++i) {
      Rigidbody* car = dynamicBox(e, i == 0 ? "CarA" : "CarB", Vec3(0, 0, 4.0f * i), Vec3(2, 1, 4));
      car->setUseGravity(false);
      // The cars are 4 long and 4 apart, so their hulls just meet at z = 2. A sensor 4.4 long
      // reaches 0.2 past that and overlaps the other car from the start.
      GameObject* sensor = box(e, "Sensor", Vec3(0, 0, 4.0f * i), Vec3(2.2f, 1.2f, 4.4f));
      sensor->GetComponent<BoxCollider>()->isTrigger = true;
      sensor->SetParent(car->gameObject());
      (i == 0 ? a : b) = car->gameObject()->AddComponent<ContactJournal>();
    }
  });
  engine.RunFrames(3);
  // Each car's body hears the other's sensor (and its own body touching the other sensor).
  EXPECT_GT(a->count("enter"), 0);
  EXPECT_GT(b->count("enter"), 0);
  EXPECT_GT(a->count("stay"), 0);
}

TEST(Contacts, ACarHitByThePlayerVehicleHearsThePlayersRootObject) {
  Engine engine(oneStepPerFrame());
  ContactJournal* traffic = nullptr;
  engine.Build([&](Engine& e) {
    Rigidbody* car = dynamicBox(e, "TrafficCar", Vec3(0, 0, 6), Vec3(2, 1, 4));
    car->setUseGravity(false);
    traffic = car->gameObject()->AddComponent<ContactJournal>();
    // The root carries the tag and the body but no shape; the shape sits on the child BodyShell.
    // That split is what the checks at the end tell apart.
    GameObject* player = e.CreateObject("PlayerVehicle");
    player->setTag("Player");
    Rigidbody* body = player->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity(Vec3(0, 0, 10));
    box(e, "BodyShell", Vec3(0), Vec3(2, 1, 4))->SetParent(player);
  });
  // The shell's front is at z = 2 and the car's back at 4. At 10 m/s the gap closes in about 10
  // steps, so 30 are enough.
  engine.RunFrames(30);
  ASSERT_EQ(traffic->collisions.size(), 1u);
  const Collision& c = traffic->collisions[0];
  EXPECT_EQ(c.collider->gameObject()->name(), "BodyShell");
  // The collider names the child that was touched, whereas gameObject is the root that owns the
  // body, so code looking for the tag needs no walk up the parents.
  EXPECT_TRUE(c.gameObject->CompareTag("Player"));
  EXPECT_NEAR(c.relativeVelocity.z, 10.0f, 0.5f);
}

// Highway coins are hidden when picked up and shown again when strewn anew, many times a drive.
TEST(Contacts, ACoinHiddenAndShownAgainIsTouchedAfreshEveryTime) {
  Engine engine(oneStepPerFrame());
  std::vector<GameObject*> coins;
  ContactJournal* car = nullptr;
  engine.Build([&](Engine& e) {
    // The two boxes overlap, and the ball at 0.25 touches both, so one step must report two
    // separate pairs.
    for (float x : {0.0f, 0.5f}) {
      GameObject* coin = box(e, x == 0.0f ? "Coin A" : "Coin B", Vec3(x, 0, 0), Vec3(1));
      coin->GetComponent<BoxCollider>()->isTrigger = true;
      coins.push_back(coin);
    }
    Rigidbody* body = ball(e, "Car", Vec3(0.25f, 0, 0), 0.5f);
    body->setUseGravity(false);
    car = body->gameObject()->AddComponent<ContactJournal>();
  });
  engine.Frame();
  ASSERT_EQ(car->count("enter"), 2);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    coins[0]->SetActive(false);
    coins[1]->SetActive(false);
    engine.Frame();
    // Shown again in the other order: each takes back a record another coin left.
    coins[1]->SetActive(true);
    coins[0]->SetActive(true);
    // Drops all that was heard so far, including the steps of the last round, so that the counts
    // below cover this round alone.
    car->lines.clear();
    engine.Frame();
    // A pair wrongly taken as lasting from before the coin was hidden would show up as a stay and
    // leave this count short.
    EXPECT_EQ(car->count("enter"), 2);
    engine.Frame();
    EXPECT_EQ(car->count("stay"), 2);
  }
}

TEST(Contacts, ACarsOwnTriggerNeverTouchesItsOwnHull) {
  Engine engine(oneStepPerFrame());
  ContactJournal* car = nullptr;
  engine.Build([&](Engine& e) {
    Rigidbody* body = dynamicBox(e, "Traffic Car", Vec3(0, 5, 0), Vec3(2, 1, 4));
    body->setUseGravity(false);
    GameObject* sensor = e.CreateObject("Sensor", body->gameObject());
    auto* trigger = sensor->AddComponent<BoxCollider>();
    // Larger than the hull on each axis, so the two overlap in every step. The silence must come
    // from their sharing one body, not from distance.
    trigger->size = Vec3(2.2f, 1.2f, 4.4f);
    trigger->isTrigger = true;
    car = body->gameObject()->AddComponent<ContactJournal>();
  });
  engine.RunFrames(5);
  // The text after << is evaluated only when the check fails, and then there is a first line to
  // show.
  EXPECT_TRUE(car->lines.empty()) << car->lines.front();
}
