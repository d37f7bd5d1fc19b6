// The character demo's controller with jumping and gravity: clicks on the floor set where the
// character heads, right clicks attack, single keys play pain and deaths; the animations carry
// it along, this only steers, turns, jumps and sets the controller's parameters.
#pragma once

#include "demos/CharacterOrders.h"
#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class Animator;
class CharacterController;
class GameObject;
}  // namespace eng

class CharacterPhysicsController : public eng::Component {
  ENG_COMPONENT(CharacterPhysicsController)

 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> floorPlane;
  int WeaponState = 0;  // weapon pose, 0 to 8
  bool wasAttacking = false;
  float rotateSpeed = 20.0f;
  eng::Ref<eng::CharacterController> charcontroller;
  eng::Vec3 movementTargetPosition{0.0f};
  eng::Vec3 attackPos{0.0f};
  eng::Vec3 lookAtPos{0.0f};
  float gravity = 50.0f;  // metres per second squared
  bool jumping = false, grounded = false;
  eng::Ref<eng::GameObject> contact;
  float verticalVelocity = 0.0f;  // metres per second
  bool rightButtonDown = false;

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
  void OnGUI() override;

 private:
  demos::ClickOrders orders();
  void jump();
  void fall();
  eng::Animator* controller();

  demos::ErrorOnce errors_;
};
