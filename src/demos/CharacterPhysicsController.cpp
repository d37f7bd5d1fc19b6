// The character demo's controller with jumping and gravity.
#include "demos/CharacterPhysicsController.h"

#include "demos/CharacterOrders.h"
#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/time.h"
#include "platform/ui/Gui.h"

namespace {
constexpr float kArrivedWithin = 0.5f;   // metres: closer than this the character idles
constexpr float kFacingLead = 2.0f;      // metres ahead of the character it turns toward
constexpr float kAttackReach = 20.0f;    // metres ahead of the character an attack faces
constexpr float kGroundPress = -0.5f;    // keeps a grounded character pressed onto the floor
}  // namespace

void CharacterPhysicsController::Start() {
  if (auto* found = gameObject()->GetComponentInChildren<eng::Animator>()) animator = found;
  if (auto* found = gameObject()->GetComponentInChildren<eng::CharacterController>()) charcontroller = found;
  movementTargetPosition = transform().position();
}

void CharacterPhysicsController::Update() {
  takeMoveOrder();
  demos::applyKeyOrder(controller(), &WeaponState);
  if (eng::Animator* a = controller()) a->SetInteger("WeaponState", WeaponState);
  takeAttackOrder();
  if (!eng::Input::GetMouseButton(1)) rightButtonDown = false;
  face();
  demos::turnToward(transform(), lookAtPos, eng::Time::deltaTime() * rotateSpeed);
  const bool arrived = glm::distance(transform().position(), movementTargetPosition) <= kArrivedWithin;
  if (eng::Animator* a = controller()) a->SetBool("Idling", arrived);
  jump();
  fall();
}

void CharacterPhysicsController::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  contact = hit.gameObject;
}

void CharacterPhysicsController::OnGUI() {
  eng::Gui::Label(eng::Rect{10.0f, 5.0f, 1000.0f, 20.0f}, "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons");
}

bool CharacterPhysicsController::floorHitUnderPointer(eng::RaycastHit& hit) {
  eng::Collider* floor = demos::colliderOf(floorPlane.get());
  if (!floor) {
    errors_.report(kTypeName, "no floor collider to click on");
    return false;
  }
  eng::Ray ray;
  if (!demos::pointerRay(ray)) {
    errors_.report(kTypeName, "no main camera to click through");
    return false;
  }
  return demos::raycastCollider(floor, ray, demos::kClickReach, hit);
}

void CharacterPhysicsController::takeMoveOrder() {
  if (eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(0)) return;
  eng::RaycastHit hit;
  if (!floorHitUnderPointer(hit)) return;
  movementTargetPosition = hit.point;
  wasAttacking = false;
}

void CharacterPhysicsController::takeAttackOrder() {
  if (eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(1) || rightButtonDown) return;
  eng::RaycastHit hit;
  if (!floorHitUnderPointer(hit)) return;
  const eng::Vec3 own = transform().position();
  movementTargetPosition = own;
  const eng::Vec3 aim = demos::atHeight(hit.point, own.y);
  attackPos = own + demos::directionOf(aim - own) * kAttackReach;
  if (eng::Animator* a = controller()) {
    a->SetTrigger("Use");
    a->SetBool("Idling", true);
  }
  rightButtonDown = true;
  wasAttacking = true;
}

void CharacterPhysicsController::face() {
  const eng::Vec3 own = transform().position();
  if (wasAttacking) lookAtPos = attackPos;
  else lookAtPos = demos::atHeight(own + demos::directionOf(movementTargetPosition - own) * kFacingLead, own.y);
  movementTargetPosition.y = own.y;
}

void CharacterPhysicsController::jump() {
  if (!eng::Input::GetKey("space") || jumping) return;
  eng::CharacterController* body = charcontroller.get();
  if (!body) {
    errors_.report(kTypeName, "no character controller to jump with");
    return;
  }
  eng::RaycastHit hit;
  if (floorHitUnderPointer(hit)) {
    movementTargetPosition = hit.point;
    wasAttacking = false;
  }
  jumping = true;
  // The farther the jump goes, the higher it starts.
  verticalVelocity = (glm::distance(transform().position(), movementTargetPosition) + 1.0f) * 3.0f;
  body->Move(eng::Vec3(0.0f, verticalVelocity * eng::Time::deltaTime(), 0.0f));
}

void CharacterPhysicsController::fall() {
  eng::CharacterController* body = charcontroller.get();
  if (!body) {
    errors_.report(kTypeName, "no character controller to fall with");
    return;
  }
  const float dt = eng::Time::deltaTime();
  float v = verticalVelocity;
  grounded = body->isGrounded();
  if (grounded) {
    jumping = false;
    v = kGroundPress * dt;
  }
  verticalVelocity = v - gravity * dt;
  body->Move(eng::Vec3(0.0f, verticalVelocity * dt, 0.0f));
}

eng::Animator* CharacterPhysicsController::controller() {
  eng::Animator* a = animator.get();
  if (!a) errors_.report(kTypeName, "no animation controller to drive");
  return a;
}
