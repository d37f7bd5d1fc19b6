/*
 * Runs the ability demo's controller, shots, damage numbers and enemies in a small scene and
 * checks the outcome frame by frame. An attack sets the counter ahc to the number of its collision
 * checks; a raised hitCheck flag makes the next frame carry out one of them, as a melee blow, a
 * missile or a ray shot. Blows and shots that strike leave a damage number, and the tests read
 * those texts to learn what was hit. Timing matters throughout: objects are built first, then a
 * frame must run before their effects can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_fixture.h"
#include "demos/ASCLBasicController.h"
#include "demos/BasicHitCheck.h"
#include "demos/Enemy.h"
#include "demos/Missile.h"
#include "demos/PointerCursor.h"
#include "demos/RayShot.h"
#include "demos/RootMotionOff.h"
#include "demos/SelfDestroy.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time.h"

using namespace eng;

namespace {

// Type 0 is a melee check; the tests below use 1 for a missile and 2 for a ray shot. The angle is
// the full width of the cone, so 90 reaches 45 degrees to either side.
AbilityCollision melee(float damage, float range = 5.0f, float angle = 90.0f) {
  AbilityCollision c;
  c.type = 0;
  c.damage = damage;
  c.range = range;
  c.angle = angle;
  return c;
}

Enemy* enemyAt(Engine& e, const std::string& name, Vec3 at) {
  GameObject* body = e.CreateObject(name);
  body->transform().setPosition(at);
  auto* capsule = body->AddComponent<CapsuleCollider>();
  // Raises the capsule so that its middle is 1 m above the enemy's origin, the height at which the
  // shots below fly.
  capsule->center = Vec3(0, 1, 0);
  return body->AddComponent<Enemy>();
}

// Builds a flying shot where the art placed it: 1 m up at the origin, facing +z.
Prefab missileTemplate(float lifespan = 100.0f) {
  // The template is a function that builds a new shot whenever it is called. It captures the
  // lifespan by value because it is run long after missileTemplate has returned.
  return [lifespan](Engine& e) {
    GameObject* root = e.CreateObject("Fireball");
    root->transform().setPosition(Vec3(0, 1, 0));
    auto* m = root->AddComponent<Missile>();
    m->lifespan = lifespan;
    m->hitReport = demotest::damageNumber();
    m->particleHit = demotest::impactEffect();
    return root;
  };
}

Prefab rayShotTemplate(float lifespan = 100.0f) {
  return [lifespan](Engine& e) {
    GameObject* root = e.CreateObject("Bolt");
    root->transform().setPosition(Vec3(0, 1, 0));
    root->AddComponent<LineRenderer>();
    auto* shot = root->AddComponent<RayShot>();
    shot->lifespan = lifespan;
    shot->hitReport = demotest::damageNumber();
    GameObject* end = e.CreateObject("Ray end", root);
    // Starts hidden; the shot switches it on when it strikes an enemy, and a miss leaves it off.
    end->SetActive(false);
    shot->rayEnd = end;
    return root;
  };
}

struct AbilityScene {
  Engine engine;
  ASCLBasicController* hero = nullptr;
  Animator* animator = nullptr;
  GameObject* floor = nullptr;
  Collider* attackPlane = nullptr;
  MeshRenderer* marker = nullptr;
  std::vector<Enemy*> enemies;

  // The character stands at the origin facing +z, on a floor it is a child of.
  explicit AbilityScene(std::vector<Ability> abilities, std::vector<Vec3> enemyPlaces = {Vec3(0, 0, 2)},
                        bool withFloor = true) {
    Debug::clear();
    engine.Build([&](Engine& e) {
      demotest::cameraAbove(e);
      if (withFloor) floor = demotest::floorBox(e, "Floor", Vec3(0), 20.0f);
      GameObject* plane = e.CreateObject("Attack plane");
      plane->transform().setPosition(Vec3(0, 0.5f, 0));
      auto* box = plane->AddComponent<BoxCollider>();
      box->size = Vec3(200, 0.01f, 200);
      // Kept off so that it does not catch other rays. The controller turns it on for its own
      // pointer test and off again in the same frame.
      box->setEnabled(false);
      attackPlane = box;
      GameObject* body = e.CreateObject("Hero", floor);
      body->transform().setPosition(Vec3(0));
      hero = body->AddComponent<ASCLBasicController>();
      // Stays null when the scene is built without a floor, the case in which the controller must
      // log its complaints and leave the character in place.
      hero->floorPlane = floor ? floor->GetComponent<Collider>() : nullptr;
      hero->attackPlane = attackPlane;
      hero->hitReport = demotest::damageNumber();
      hero->particleHit = demotest::impactEffect();
      hero->abilities = std::move(abilities);
      // Added after the controller but within the same Build, and the controller still finds it at
      // its start.
      animator = body->AddComponent<Animator>();
      demotest::addCharacterParameters(*animator);
      marker = e.CreateObject("Marker")->AddComponent<MeshRenderer>();
      hero->movementTarget = marker;
      int n = 0;
      for (const Vec3& at : enemyPlaces) enemies.push_back(enemyAt(e, "Enemy " + std::to_string(++n), at));
    });
    engine.Frame();
  }
  // Stands in for the animation state that normally raises the flag, then runs the frame in which
  // the controller acts on it.
  void hitCheckNow() {
    hero->hitCheck = true;
    engine.Frame();
  }
  int count(const char* typeName) {
    int n = 0;
    for (GameObject* o : engine.allObjects())
      if (o->alive() && o->GetComponentByName(typeName)) ++n;
    return n;
  }
};

AbilityCollision missileCheckWithoutTemplate() {
  AbilityCollision c;
  c.type = 1;
  return c;
}

Ability abilityOf(std::vector<AbilityCollision> checks) {
  Ability a;
  a.collChecks = std::move(checks);
  return a;
}

}  // namespace

TEST(AbilityDemo, AtStartTheControllerFindsItsEnemiesAndShowsItsMarker) {
  AbilityScene s({abilityOf({melee(10)})}, {Vec3(0, 0, 2), Vec3(3, 0, 3)});
  EXPECT_EQ(s.hero->enemies.size(), 2u);
  EXPECT_EQ(s.hero->animator.get(), s.animator);
  EXPECT_EQ(s.hero->lookAtPos, s.marker->transform().position()) << "on the floor it faces its marker";
  EXPECT_FALSE(s.marker->enabled()) << "shown at start, hidden once the character stands on it";
}

// The check used is the number of checks minus ahc: 3 - 3 = 0, 3 - 2 = 1, 3 - 1 = 2, which gives
// 10, 20 and 30 while ahc falls to 0. The right button stays down during all three, so a held
// button must not order a second attack. A further hit moment with the count at 0 uses the last
// check again.
TEST(AbilityDemo, AnAttackWithThreeMeleeChecksUsesThemInListOrder) {
  AbilityScene s({abilityOf({melee(10), melee(20), melee(30)})});
  // The point lies on the attack plane, 0.5 m up, so the pointer's ray meets the plane at z = 6,
  // the value expected in attackPos.
  demotest::pointAt(s.engine, Vec3(0, 0.5f, 6));
  s.engine.input().pressMouse(1);
  s.engine.Frame();
  EXPECT_EQ(s.hero->ahc, 3);
  EXPECT_TRUE(s.animator->GetBool("Use"));
  EXPECT_NEAR(s.hero->attackPos.z, 6.0f, 1e-2f);
  EXPECT_FALSE(s.attackPlane->enabled()) << "the attack plane is off again after its test";
  for (int i = 0; i < 3; ++i) s.hitCheckNow();
  EXPECT_EQ(demotest::damageTexts(s.engine), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(s.hero->ahc, 0);
  EXPECT_EQ(s.hero->ahc, 0) << "the held button gave no second attack order";
  s.engine.input().releaseMouse(1);
  s.engine.Frame();
  EXPECT_FALSE(s.hero->rightButtonDown);
  s.hitCheckNow();
  EXPECT_EQ(demotest::damageTexts(s.engine).back(), "30") << "a spent count starts again at the last check";
  s.engine.input().pressMouse(1);
  s.engine.Frame();
  EXPECT_EQ(s.hero->ahc, 3) << "a new press is a new attack";
}

TEST(AbilityDemo, AMissileCheckRepeatsAtEveryHitMomentOfTheAttack) {
  AbilityCollision fire;
  fire.type = 1;
  fire.speed = 12;
  fire.damage = 40;
  fire.missile = missileTemplate();
  AbilityScene s({abilityOf({fire, melee(5)})}, {});
  // With two checks and ahc at 2 the index is 2 - 2 = 0, the missile. A missile check does not
  // lower ahc, so the second hit moment picks the same entry and the melee check behind it is not
  // reached.
  s.hero->ahc = 2;
  s.hitCheckNow();
  s.hitCheckNow();
  EXPECT_EQ(s.hero->ahc, 2);
  EXPECT_EQ(s.count("Missile"), 2);
  Missile* m = s.engine.FindObjectOfType<Missile>();
  EXPECT_FLOAT_EQ(m->speed, 12);
  EXPECT_FLOAT_EQ(m->damage, 40);
  EXPECT_EQ(m->abc.get(), s.hero);
  EXPECT_TRUE(demotest::damageTexts(s.engine).empty());
}

// Both limits are strict. An enemy at (2, 0, 0) stands 90 degrees from the facing direction: an
// angle of 180 has a half of exactly 90 and misses, while 181 has 90.5 and strikes. In the same
// way a range of 5 misses at 5 m and strikes at 4.99 m.
TEST(AbilityDemo, TheMeleeConeAndRangeLeaveOutEnemiesExactlyOnTheirEdge) {
  struct Row {
    const char* name;
    Vec3 enemy;
    float angle, range;
    bool struck;
  };
  const Row rows[] = {
      {"straight ahead", Vec3(0, 0, 2), 90, 5, true},
      {"exactly at the half angle", Vec3(2, 0, 0), 180, 5, false},
      {"just inside the half angle", Vec3(2, 0, 0), 181, 5, true},
      {"behind", Vec3(0, 0, -2), 90, 5, false},
      {"exactly at the range", Vec3(0, 0, 5), 90, 5, false},
      {"just inside the range", Vec3(0, 0, 4.99f), 90, 5, true},
  };
  for (const Row& r : rows) {
    AbilityScene s({abilityOf({melee(7, r.range, r.angle)})}, {r.enemy});
    s.hitCheckNow();
    EXPECT_EQ(s.count("Hit"), r.struck ? 1 : 0) << r.name;
    EXPECT_EQ(s.count("killParticle"), r.struck ? 1 : 0) << r.name;
    if (!r.struck) continue;
    Hit* number = s.engine.FindObjectOfType<Hit>();
    EXPECT_NEAR(number->transform().position().y, 1.6f, 0.05f) << r.name;
    EXPECT_EQ(number->text, "7") << r.name;
    // The effect starts 1.5 m up the enemy and stands 2 m out toward the camera.
    const Vec3 from = r.enemy + Vec3(0, 1.5f, 0);
    const Vec3 expected = from + 2.0f * glm::normalize(Camera::main()->transform().position() - from);
    const Vec3 impact = s.engine.FindObjectOfType<killParticle>()->transform().position();
    EXPECT_NEAR(glm::distance(impact, expected), 0.0f, 1e-3f) << r.name;
  }
}

TEST(AbilityDemo, ARayShotReachesTheFirstEnemyOnItsRay) {
  AbilityScene s({}, {Vec3(0, 0, 6)});
  s.engine.Build([&](Engine& e) {
    GameObject* bolt = rayShotTemplate()(e);
    auto* shot = bolt->GetComponent<RayShot>();
    shot->damage = 15;
    // No controller fired this shot, so the test itself hands over the enemies it may strike.
    shot->enemies = {s.enemies[0]};
    shot->endPos = Vec3(0, 1, 20);
  });
  s.engine.Frame();
  RayShot* shot = s.engine.FindObjectOfType<RayShot>();
  ASSERT_NE(shot, nullptr);
  // The ray runs at the height of the capsule's middle, which is at z = 6, and enters its surface
  // half a metre earlier. The end point moves from 20 to that spot, and the line is drawn to it.
  EXPECT_NEAR(shot->endPos.z, 5.5f, 1e-2f) << "the capsule's near side";
  EXPECT_TRUE(shot->rayEnd->activeSelf());
  EXPECT_EQ(demotest::damageTexts(s.engine), std::vector<std::string>{"15"});
  EXPECT_NEAR(s.engine.FindObjectOfType<Hit>()->transform().position().y, 1.6f, 0.05f);
  LineRenderer* line = shot->line.get();
  EXPECT_EQ(line->GetPosition(0), Vec3(0, 1, 0));
  EXPECT_EQ(line->GetPosition(1), shot->endPos);
}

TEST(AbilityDemo, ARayShotWithNoEnemyOnItsRayAndNoneTargetedDrawsToItsEndAndShowsNoNumber) {
  AbilityScene s({}, {Vec3(4, 0, 6)});
  s.engine.Build([&](Engine& e) {
    auto* shot = rayShotTemplate()(e)->GetComponent<RayShot>();
    shot->enemies = {s.enemies[0]};
    shot->endPos = Vec3(0, 1, 20);
  });
  s.engine.Frame();
  RayShot* shot = s.engine.FindObjectOfType<RayShot>();
  EXPECT_EQ(shot->line->GetPosition(1), Vec3(0, 1, 20));
  EXPECT_FALSE(shot->rayEnd->activeSelf());
  EXPECT_TRUE(demotest::damageTexts(s.engine).empty());
}

TEST(AbilityDemo, ATargetedEnemyOffTheRayStillTakesTheShot) {
  AbilityScene s({}, {Vec3(4, 0, 6)});
  // The enemy stands 4 m beside the ray, so the mark alone makes it take the damage.
  s.enemies[0]->targeted = true;
  s.engine.Build([&](Engine& e) {
    auto* shot = rayShotTemplate()(e)->GetComponent<RayShot>();
    shot->damage = 9;
    shot->enemies = {s.enemies[0]};
    shot->endPos = Vec3(0, 1, 20);
  });
  s.engine.Frame();
  RayShot* shot = s.engine.FindObjectOfType<RayShot>();
  EXPECT_EQ(shot->endPos, Vec3(4, 1.4f, 6)) << "the line bends to 1.4 m above the enemy";
  EXPECT_EQ(shot->rayEnd->transform().position(), Vec3(4, 1.4f, 6));
  EXPECT_EQ(demotest::damageTexts(s.engine), std::vector<std::string>{"9"});
}

TEST(AbilityDemo, ARayShotCheckAimsItsRangeFromTheShotTowardTheAttackedPoint) {
  AbilityCollision bolt;
  bolt.type = 2;
  bolt.range = 10;
  bolt.damage = 3;
  bolt.missile = rayShotTemplate();
  AbilityScene s({abilityOf({bolt})}, {});
  // The shot starts at (0, 1, 0). The level direction to the attacked point is (3, 0, 4) / 5 =
  // (0.6, 0, 0.8), and 10 m along it ends at (6, 1, 8). The point's own height is ignored, so the
  // shot stays 1 m up.
  s.hero->attackPos = Vec3(3, 0, 4);
  s.hero->ahc = 1;
  s.hitCheckNow();
  RayShot* shot = s.engine.FindObjectOfType<RayShot>();
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(glm::distance(shot->endPos, Vec3(6, 1, 8)), 0.0f, 1e-4f);
  EXPECT_EQ(shot->abc.get(), s.hero);
  EXPECT_EQ(s.hero->ahc, 1) << "ray shots leave the count as it is";
}

TEST(AbilityDemo, TheNearerOfTwoEnemiesCrossedInOneFrameTakesTheMissile) {
  // The farther enemy comes first in the list, so the test would fail if list order instead of
  // distance decided who is struck.
  AbilityScene s({}, {Vec3(0, 0, 6), Vec3(0, 0, 3)});
  s.engine.Build([&](Engine& e) {
    auto* m = missileTemplate()(e)->GetComponent<Missile>();
    m->speed = 600;  // 10 m in one frame
    m->damage = 25;
    m->enemies = {s.enemies[0], s.enemies[1]};
  });
  s.engine.Frame();
  s.engine.Frame();
  ASSERT_EQ(demotest::damageTexts(s.engine), std::vector<std::string>{"25"});
  EXPECT_NEAR(s.engine.FindObjectOfType<Hit>()->transform().position().z, 3.0f, 0.05f);
  EXPECT_EQ(s.count("killParticle"), 1) << "one impact, at the nearer enemy";
  EXPECT_EQ(s.count("Missile"), 0) << "the missile is gone";
}

TEST(AbilityDemo, AMissileFliesAheadAtItsSpeedUntilItsLifespanEnds) {
  AbilityScene s({}, {});
  Missile* m = nullptr;
  s.engine.Build([&](Engine& e) {
    m = missileTemplate(0.5f)(e)->GetComponent<Missile>();
    m->speed = 6;
  });
  s.engine.Frame();
  const float z = m->transform().position().z;
  s.engine.Frame();
  // At 60 frames a second this is 0.1 m. The first frame is left out of the measurement because it
  // also starts the missile.
  EXPECT_NEAR(m->transform().position().z - z, 6.0f * Time::deltaTime(), 1e-4f);
  s.engine.RunSeconds(0.6);
  EXPECT_EQ(s.count("Missile"), 0);
}

// The scale follows (currentTime + 0.01) * 3 until a step has reached maxSize, then stays. From
// 0.5 s on the opacity is (1 - currentTime) / 0.5, so at 0.75 s it is 0.5 and at 1 s it would be
// 0.
TEST(AbilityDemo, ADamageNumberGrowsToItsSizeRisesFadesAndGoes) {
  AbilityScene s({}, {});
  eng::Debug::clear();
  Hit* number = nullptr;
  s.engine.Build([&](Engine& e) {
    number = demotest::damageNumber(1.0f)(e)->GetComponent<Hit>();
    number->fadeTime = 0.5f;
    number->fadeSpeed = 0.5f;
    number->maxSize = 0.5f;
    number->speed = 2.0f;
    number->text = "12";
    number->transform().setLocalScale(Vec3(0.0f));
  });
  // Tells when the number has been destroyed, after which the plain pointer must not be used.
  Ref<Hit> alive = number;
  s.engine.Frame();
  EXPECT_EQ(number->yellow->text, "12");
  EXPECT_EQ(number->black->text, "12");
  float lastScale = 0;
  bool stopped = false;
  // Stops at 0.9 s, ahead of the 1 s lifespan, so the body of the loop does not read a number that
  // is gone. The 0.2 s that follow carry it past its end.
  while (alive && Time::fixedTime() - number->startTime < 0.9f) {
    const float y = number->transform().position().y;
    s.engine.Frame();
    const float scale = number->transform().localScale().x;
    // Tests the scale of the frame before: a frame that begins below the limit still grows, and so
    // the final size ends a little above 0.5.
    if (lastScale < 0.5f) {
      EXPECT_FLOAT_EQ(scale, (number->currentTime + 0.01f) * 3.0f);
    } else {
      EXPECT_EQ(scale, lastScale) << "no growth once the size is reached";
      stopped = true;
    }
    lastScale = scale;
    EXPECT_NEAR(number->transform().position().y - y, 2.0f * Time::deltaTime(), 1e-4f);
    if (number->currentTime > 0.5f) {
      EXPECT_FLOAT_EQ(number->yellow->color.w, (2 * 0.5f - number->currentTime) / 0.5f);
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_GT(lastScale, 0.5f) << "the last growth step overshoots";
  s.engine.RunSeconds(0.2);
  EXPECT_FALSE(alive) << "gone after its lifespan";
  for (const eng::LogLine& line : eng::Debug::lines())
    EXPECT_NE(line.level, eng::LogLevel::Error) << "its last frame runs on meshes already gone: " << line.text;
}

// The checks fall at about 0.25, 0.35, 0.6 and 1.05 s. The effect with 0.3 s goes between the
// first two and the shot with 0.5 s before the third. SelfDestroy keeps its default time, which
// must therefore lie between 0.6 and 1.05 s.
TEST(AbilityDemo, EffectsShotsAndSelfDestroyersGoAtTheirTime) {
  AbilityScene s({}, {});
  Ref<GameObject> effect, shot, timed;
  s.engine.Build([&](Engine& e) {
    GameObject* a = e.CreateObject("Spark");
    a->AddComponent<killParticle>()->lifespan = 0.3f;
    effect = a;
    GameObject* b = rayShotTemplate(0.5f)(e);
    b->GetComponent<RayShot>()->endPos = Vec3(0, 1, 5);
    shot = b;
    GameObject* c = e.CreateObject("Smoke");
    c->AddComponent<SelfDestroy>();
    timed = c;
  });
  s.engine.RunSeconds(0.25);
  EXPECT_TRUE(effect && shot && timed);
  s.engine.RunSeconds(0.1);
  EXPECT_FALSE(effect);
  EXPECT_TRUE(shot);
  s.engine.RunSeconds(0.25);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(timed);
  s.engine.RunSeconds(0.45);
  EXPECT_FALSE(timed);
}

TEST(AbilityDemo, EachPassThroughAHitCheckStateRequestsExactlyOneCheck) {
  AbilityScene s({abilityOf({melee(10)})});
  BasicHitCheck* check = nullptr;
  RootMotionOff* still = nullptr;
  s.animator->addState("Attack", 1.0f, true);
  s.animator->addState("Pain", 0.5f, false);
  s.animator->addTransition("Idle", "Attack", [](Animator& a) { return a.GetBool("Use"); });
  // The attack loops with a length of 1 s and leaves after two and a half rounds, so it passes the
  // test time of 0.4 three times, at 0.4, 1.4 and 2.4.
  s.animator->addTransition("Attack", "Idle", [](Animator& a) { return a.normalizedTime() >= 2.5f; });
  s.animator->addTransition("Idle", "Pain", [](Animator& a) { return a.GetBool("Pain"); });
  s.animator->addTransition("Pain", "Idle", [](Animator& a) { return a.normalizedTime() >= 1.0f; });
  check = s.animator->addBehaviour<BasicHitCheck>("Attack");
  check->colliderTestTime = 0.4f;
  still = s.animator->addBehaviour<RootMotionOff>("Pain");
  s.animator->applyRootMotion = true;

  s.animator->SetTrigger("Use");
  s.engine.RunSeconds(3.0);  // two and a half rounds of the looping attack, then back to idle
  EXPECT_EQ(s.animator->currentState(), "Idle");
  // One blow for three passes of the test time: collChecked holds back the later ones until the
  // state is left, and that reset is what lets the second attack below strike again.
  EXPECT_EQ(demotest::damageTexts(s.engine).size(), 1u);
  EXPECT_FALSE(check->collChecked) << "cleared on leaving the state";
  EXPECT_EQ(check->abilityController.get(), s.hero);
  s.animator->SetTrigger("Use");
  s.engine.RunSeconds(3.0);
  EXPECT_EQ(demotest::damageTexts(s.engine).size(), 2u);

  s.animator->SetTrigger("Pain");
  // One frame is not relied on here; after two the animator must be in the state and root motion
  // switched off.
  s.engine.Frame();
  s.engine.Frame();
  EXPECT_EQ(s.animator->currentState(), "Pain");
  EXPECT_FALSE(s.animator->applyRootMotion);
  // Longer than the 0.5 s of the Pain state, so the animator has left it and RootMotionOff has put
  // root motion back.
  s.engine.RunSeconds(1.0);
  EXPECT_TRUE(s.animator->applyRootMotion);
  (void)still;
}

TEST(AbilityDemo, OffTheFloorTheCharacterLetsGoAndFallsFasterEachFrameThenSnapsBackOn) {
  AbilityScene s({abilityOf({melee(1)})}, {});
  GameObject* body = s.hero->gameObject();
  // Far outside the 20 m floor, so there is nothing under the character to stand on.
  body->transform().setPosition(Vec3(30, 0, 0));
  s.engine.Frame();
  EXPECT_EQ(body->parent(), nullptr);
  EXPECT_EQ(s.marker->gameObject()->parent(), nullptr);
  EXPECT_FLOAT_EQ(s.hero->fallspeed, 0.3f);
  const float y = body->transform().position().y;
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.hero->fallspeed, 0.6f);
  // The fall speed grows by 0.3 a frame and is used after it has grown, so the second frame drops
  // the character by 0.6 / 60 = 0.01 m.
  EXPECT_NEAR(body->transform().position().y - y, -0.6f * Time::deltaTime(), 1e-5f);

  struct Row {
    const char* name;
    float height;
    float after;
  };
  const Row rows[] = {
      {"a little above: drops onto it", 0.1f, 0.0f},
      {"within the tolerance: left be", 0.01f, 0.01f},
      {"just under: lifted onto it", -0.5f, 0.0f},
  };
  for (const Row& r : rows) {
    body->transform().setPosition(Vec3(1, r.height, 1));
    // A fall speed set beforehand shows whether the snap happened: it is cleared when the
    // character is moved onto the floor and stays 0.9 when the height is within the tolerance.
    s.hero->fallspeed = 0.9f;
    s.engine.Frame();
    EXPECT_NEAR(body->transform().position().y, r.after, 1e-4f) << r.name;
    EXPECT_FLOAT_EQ(s.hero->fallspeed, r.after != r.height ? 0.0f : 0.9f) << r.name;
  }
}

TEST(AbilityDemo, ALeftClickMovesTheMarkerAndTheCharacterIdlesOnceThere) {
  AbilityScene s({abilityOf({melee(1)})}, {});
  demotest::pointAt(s.engine, Vec3(5, 0, 0));
  s.engine.input().pressMouse(0);
  s.engine.Frame();
  s.engine.input().releaseMouse(0);
  EXPECT_NEAR(s.marker->transform().position().x, 5.0f, 1e-3f);
  EXPECT_TRUE(s.marker->enabled());
  EXPECT_FALSE(s.animator->GetBool("Idling"));
  s.engine.RunFrames(30);
  EXPECT_NEAR(glm::dot(s.hero->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-3f) << "turned toward the marker";
  // The test moves the character by hand to 0.3 m from the marker at x = 5, which is close enough
  // to count as arrived.
  s.hero->transform().setPosition(Vec3(4.7f, 0, 0));
  s.engine.Frame();
  EXPECT_TRUE(s.animator->GetBool("Idling"));
  EXPECT_FALSE(s.marker->enabled());
}

TEST(AbilityDemo, AnEnemyUnderThePointerIsTargetedAndShowsItsPointer) {
  AbilityScene s({}, {Vec3(3, 0, 3)});
  Enemy* enemy = s.enemies[0];
  enemy->cursorTexture = makePicture("crosshair");
  // Aims at the middle of the enemy's capsule, 1 m up, so that the pointer's ray is sure to cross
  // it.
  demotest::pointAt(s.engine, Vec3(3, 1, 3));
  s.engine.Frame();
  EXPECT_TRUE(enemy->targeted);
  EXPECT_EQ(PointerCursor::of(s.engine).picture, enemy->cursorTexture);
  demotest::pointAt(s.engine, Vec3(-5, 0, -5));
  s.engine.Frame();
  EXPECT_FALSE(enemy->targeted);
  EXPECT_EQ(PointerCursor::of(s.engine).picture, nullptr);
  // Taking the picture away does not reset the hot spot, which keeps the value set for the enemy's
  // pointer.
  EXPECT_EQ(PointerCursor::of(s.engine).hotSpot, Vec2(16, 16));
}

// The check numbers in the messages follow from the number of checks minus ahc: 0 - 1 = -1 for an
// ability without checks and 1 - 4 = -3 for a count past the list. A bad index must be caught
// before the list is read.
TEST(AbilityDemo, BadAbilityDataIsLoggedAndTheHitCheckIsDropped) {
  struct Row {
    const char* name;
    std::vector<Ability> abilities;
    int weaponState;
    int ahc;
    const char* error;
  };
  const std::vector<Row> rows = {
      {"no abilities", {}, 0, 1, "weapon state 0 has no ability (0 abilities)"},
      {"weapon state past the list", {abilityOf({melee(1)})}, 5, 1, "weapon state 5 has no ability (1 abilities)"},
      {"negative weapon state", {abilityOf({melee(1)})}, -1, 1, "weapon state -1 has no ability"},
      {"an ability without checks", {abilityOf({})}, 0, 1, "ability 0 has no collision check -1"},
      {"a count past the checks", {abilityOf({melee(1)})}, 0, 4, "ability 0 has no collision check -3"},
      {"a missile without template", {abilityOf({missileCheckWithoutTemplate()})}, 0, 1, "missile check without a template"},
  };
  for (const Row& r : rows) {
    AbilityScene s(r.abilities);
    s.hero->WeaponState = r.weaponState;
    s.hero->ahc = r.ahc;
    s.hitCheckNow();
    // A second request with the same bad data: the flag must be cleared again, but the error may
    // appear just once.
    s.hitCheckNow();
    EXPECT_FALSE(s.hero->hitCheck) << r.name;
    EXPECT_EQ(demotest::errorCount(r.error), 1) << r.name;
    EXPECT_TRUE(demotest::damageTexts(s.engine).empty()) << r.name;
  }
}

TEST(AbilityDemo, WithoutAFloorTheCharacterStaysPutAndTheProblemIsLoggedOnce) {
  AbilityScene s({abilityOf({melee(1)})}, {}, false);
  // The held button asks the character to walk, which brings out the second message; the first
  // comes from the missing floor alone. Five frames must not repeat either of them.
  s.engine.input().pressMouse(0);
  s.engine.RunFrames(5);
  EXPECT_EQ(s.hero->transform().position(), Vec3(0));
  EXPECT_FLOAT_EQ(s.hero->fallspeed, 0);
  EXPECT_EQ(demotest::errorCount("ASCLBasicController: no floor to follow"), 1);
  EXPECT_EQ(demotest::errorCount("ASCLBasicController: no floor to walk on"), 1);
}

TEST(AbilityDemo, WithoutAMainCameraThePointerIsLoggedOnceAndNothingIsOrdered) {
  AbilityScene s({abilityOf({melee(1)})}, {Vec3(0, 0, 2)});
  s.engine.Destroy(Camera::main()->gameObject());
  // Lets the camera's removal take effect before the marker's place is noted and the buttons are
  // pressed.
  s.engine.Frame();
  const Vec3 marker = s.marker->transform().position();
  s.engine.input().pressMouse(0);
  s.engine.input().pressMouse(1);
  s.engine.RunFrames(3);
  EXPECT_EQ(demotest::errorCount("ASCLBasicController: no main camera to aim the pointer with"), 1);
  EXPECT_EQ(demotest::errorCount("Enemy: no main camera to find the pointer with"), 1);
  EXPECT_EQ(s.marker->transform().position(), marker);
  // The press is not recorded, because without a camera no aimed point can be found and no attack
  // is ordered.
  EXPECT_FALSE(s.hero->rightButtonDown);
  EXPECT_FALSE(s.enemies[0]->targeted);
}

TEST(AbilityDemo, ADamageNumberMissingItsNumberMeshOrCameraOrFadeSpeedIsLoggedAndStillGoes) {
  AbilityScene s({}, {});
  s.engine.Destroy(Camera::main()->gameObject());
  Hit* number = nullptr;
  s.engine.Build([&](Engine& e) {
    number = demotest::damageNumber(0.5f)(e)->GetComponent<Hit>();
    // One of the two meshes is taken away. The other must still receive the text and the fade.
    number->yellow = nullptr;
    number->fadeTime = 0.2f;
    number->fadeSpeed = 0.0f;
    number->speed = 1.0f;
    number->text = "8";
  });
  Ref<Hit> alive = number;
  // At 0.3 s the fade, due at 0.2 s, has begun but the lifespan of 0.5 s has not ended. With a
  // fade speed of 0 there is nothing to divide by, and the opacity goes straight to 0. The number
  // still rises at 1 m/s, so it is about 0.3 m up.
  s.engine.RunSeconds(0.3);
  ASSERT_TRUE(alive);
  EXPECT_EQ(number->black->text, "8");
  EXPECT_EQ(number->black->color.w, 0.0f) << "no fade speed: gone from sight once the fade begins";
  EXPECT_GT(number->transform().position().y, 0.2f);
  s.engine.RunSeconds(0.3);
  EXPECT_FALSE(alive);
  EXPECT_EQ(demotest::errorCount("Hit: no text mesh for the number"), 1);
  EXPECT_EQ(demotest::errorCount("Hit: no main camera to face"), 1);
}
