// The character demo's controller without the vertical part.
#include "demos/CharacterDemoController.h"

#include "demos/CharacterOrders.h"
#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/Gui.h"

namespace {
// Steers a click-to-move character: Update turns input into a target, a facing and animator
// parameters, and changes only the rotation of the transform. The shared functions work on this
// component's own fields, which orders() passes by reference. Their order matters, because face
// picks lookAtPos and levels the target before the turn and the arrival test use them.
constexpr float kArrivedWithin = 0.5f;   // metres: closer than this the character idles
}  // namespace

void CharacterDemoController::Start() {
  if (auto* found = gameObject()->GetComponentInChildren<eng::Animator>()) animator = found;
  // Starting on its own target, the character idles until the first order.
  movementTargetPosition = transform().position();
}

void CharacterDemoController::Update() {
  demos::takeMoveOrder(orders());
  demos::applyKeyOrder(controller(), &WeaponState);
  if (eng::Animator* a = controller()) a->SetInteger("WeaponState", WeaponState);
  demos::takeAttackOrder(orders());
  // Releasing the button rearms takeAttackOrder for the next press.
  if (!eng::Input::GetMouseButton(1)) rightButtonDown = false;
  demos::face(orders());
  demos::turnToward(transform(), lookAtPos, eng::Time::deltaTime() * rotateSpeed);
  const bool arrived = glm::distance(transform().position(), movementTargetPosition) <= kArrivedWithin;
  if (eng::Animator* a = controller()) a->SetBool("Idling", arrived);
}

void CharacterDemoController::OnGUI() {
  demos::drawOrderHelp();
}

demos::ClickOrders CharacterDemoController::orders() {
  // Filled by position, so the sequence must match the members of ClickOrders.
  return {transform(), floorPlane.get(), animator.get(), kTypeName, errors_, movementTargetPosition,
          attackPos, lookAtPos, wasAttacking, rightButtonDown};
}

eng::Animator* CharacterDemoController::controller() {
  eng::Animator* a = animator.get();
  if (!a) errors_.report(kTypeName, "no animation controller to drive");
  return a;
}
