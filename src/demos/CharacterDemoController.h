// The character demo's controller without a vertical part: clicks on the floor set where the
// character heads, right clicks attack, single keys play pain and deaths.
#pragma once

#include "demos/CharacterOrders.h"
#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class CharacterDemoController : public eng::Component {
  ENG_COMPONENT(CharacterDemoController)

 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> floorPlane;
  int WeaponState = 0;  // weapon pose, 0 to 8
  bool wasAttacking = false;
  float rotateSpeed = 20.0f;
  eng::Vec3 movementTargetPosition{0.0f};
  eng::Vec3 attackPos{0.0f};
  eng::Vec3 lookAtPos{0.0f};
  bool rightButtonDown = false;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  demos::ClickOrders orders();
  eng::Animator* controller();

  demos::ErrorOnce errors_;
};
