// An instant shot of the ability demo: a line from where it starts to the first enemy on its ray,
// or to a targeted enemy, with a damage number there; it vanishes after its lifespan.
#pragma once

#include <vector>

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

class ASCLBasicController;
class Enemy;

class RayShot : public eng::Component {
  ENG_COMPONENT(RayShot)

 public:
  eng::Ref<eng::LineRenderer> line;
  eng::Ref<eng::GameObject> rayEnd;
  eng::Prefab hitReport;
  eng::Ref<ASCLBasicController> abc;
  std::vector<eng::Ref<Enemy>> enemies;
  float damage = 0.0f;
  float lifespan = 0.0f;  // seconds of fixed time
  float startTime = 0.0f;
  eng::Vec3 endPos{0.0f};  // the world point the shot aims at

  void Start() override;
  void Update() override;

 private:
  Enemy* findStruckEnemy(const eng::Vec3& from);
  void moveRayEnd(const eng::Vec3& to);

  demos::ErrorOnce errors_;
};
