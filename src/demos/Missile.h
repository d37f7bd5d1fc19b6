// A flying shot of the ability demo: it flies straight ahead and strikes the nearest enemy it
// reaches in a frame, or vanishes after its lifespan.
#pragma once

#include <vector>

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"

class ASCLBasicController;
class Enemy;

class Missile : public eng::Component {
  ENG_COMPONENT(Missile)

 public:
  std::vector<eng::Ref<Enemy>> enemies;
  float speed = 0.0f;  // metres per second
  float damage = 0.0f;
  eng::Ref<ASCLBasicController> abc;
  float lifespan = 0.0f, startTime = 0.0f;  // seconds of fixed time
  eng::Prefab hitReport;
  eng::Prefab particleHit;

  void Start() override;
  void Update() override;

 private:
  Enemy* nearestEnemyReached();

  demos::ErrorOnce errors_;
};
