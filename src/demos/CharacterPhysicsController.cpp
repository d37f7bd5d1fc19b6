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
// Steers a click-to-move character and adds vertical motion through a CharacterController. Update
// first takes orders, turns the body and sets the animator parameters, then runs jump and fall,
// which share verticalVelocity and jumping. jump starts the rise, fall applies gravity in each
// frame and ends the jump on landing. The horizontal target only feeds facing, idling and jump
// strength; no code here moves the body sideways.
constexpr float kArrivedWithin = 0.5f;   // metres: closer than this the character idles
constexpr float kGroundPress = -0.5f;    // keeps a grounded character pressed onto the floor
}  // namespace

void CharacterPhysicsController::Start() {
  if (auto* found = gameObject()->GetComponentInChildren<eng::Animator>()) animator = found;
  if (auto* found = gameObject()->GetComponentInChildren<eng::CharacterController>()) charcontroller = found;
  movementTargetPosition = transform().position();
}

void CharacterPhysicsController::Update() {
  demos::takeMoveOrder(orders());
  demos::applyKeyOrder(controller(), &WeaponState);
  if (eng::Animator* a = controller()) a->SetInteger("WeaponState", WeaponState);
  demos::takeAttackOrder(orders());
  if (!eng::Input::GetMouseButton(1)) rightButtonDown = false;
  demos::face(orders());
  demos::turnToward(transform(), lookAtPos, eng::Time::deltaTime() * rotateSpeed);
  const bool arrived = glm::distance(transform().position(), movementTargetPosition) <= kArrivedWithin;
  // An attack order has just made the current position the target, so this keeps Idling true after
  // it.
  if (eng::Animator* a = controller()) a->SetBool("Idling", arrived);
  // The upward Move in jump has to come before fall reads isGrounded, because a grounded reading
  // there clears jumping and replaces the new velocity.
  jump();
  fall();
}

void CharacterPhysicsController::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  contact = hit.gameObject;
}

void CharacterPhysicsController::OnGUI() {
  demos::drawOrderHelp();
}

demos::ClickOrders CharacterPhysicsController::orders() {
  return {transform(), floorPlane.get(), animator.get(), kTypeName, errors_, movementTargetPosition,
          attackPos, lookAtPos, wasAttacking, rightButtonDown};
}

void CharacterPhysicsController::jump() {
  // jumping blocks a second start until fall sees the ground, so holding space jumps again after
  // landing.
  if (!eng::Input::GetKey("space") || jumping) return;
  eng::CharacterController* body = charcontroller.get();
  if (!body) {
    errors_.report(kTypeName, "no character controller to jump with");
    return;
  }
  eng::RaycastHit hit;
  // A pointer off the floor does not cancel the jump; it then uses the target already set.
  if (demos::floorHitUnderPointer(orders(), hit)) {
    movementTargetPosition = hit.point;
    wasAttacking = false;
  }
  jumping = true;
  // The farther the jump goes, the higher it starts.
  verticalVelocity = (glm::distance(transform().position(), movementTargetPosition) + 1.0f) * 3.0f;
  // A target 4 metres away gives (4 + 1) * 3 = 15 metres per second; a jump on the spot still gets
  // 3 from the added metre.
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
    // Replacing the old speed keeps gravity from piling up while standing. At 0.02 s and gravity
    // 50, v is -0.01 and the stored speed -1.01, a push of about 0.02 metres into the floor that
    // keeps contact.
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
