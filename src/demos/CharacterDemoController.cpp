// The character demo's controller without the vertical part.
#include "demos/CharacterDemoController.h"

#include "demos/CharacterOrders.h"
#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/Gui.h"

namespace {
constexpr float kArrivedWithin = 0.5f;   // metres: closer than this the character idles
constexpr float kFacingLead = 2.0f;      // metres ahead of the character it turns toward
constexpr float kAttackReach = 20.0f;    // metres ahead of the character an attack faces
}  // namespace

void CharacterDemoController::Start() {
  if (auto* found = gameObject()->GetComponentInChildren<eng::Animator>()) animator = found;
  movementTargetPosition = transform().position();
}

void CharacterDemoController::Update() {
  takeMoveOrder();
  demos::applyKeyOrder(controller(), &WeaponState);
  if (eng::Animator* a = controller()) a->SetInteger("WeaponState", WeaponState);
  takeAttackOrder();
  if (!eng::Input::GetMouseButton(1)) rightButtonDown = false;
  face();
  demos::turnToward(transform(), lookAtPos, eng::Time::deltaTime() * rotateSpeed);
  const bool arrived = glm::distance(transform().position(), movementTargetPosition) <= kArrivedWithin;
  if (eng::Animator* a = controller()) a->SetBool("Idling", arrived);
}

void CharacterDemoController::OnGUI() {
  eng::Gui::Label(eng::Rect{10.0f, 5.0f, 1000.0f, 20.0f}, "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons");
}

bool CharacterDemoController::floorHitUnderPointer(eng::RaycastHit& hit) {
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

void CharacterDemoController::takeMoveOrder() {
  if (eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(0)) return;
  eng::RaycastHit hit;
  if (!floorHitUnderPointer(hit)) return;
  movementTargetPosition = hit.point;
  wasAttacking = false;
}

void CharacterDemoController::takeAttackOrder() {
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

void CharacterDemoController::face() {
  const eng::Vec3 own = transform().position();
  if (wasAttacking) lookAtPos = attackPos;
  else lookAtPos = demos::atHeight(own + demos::directionOf(movementTargetPosition - own) * kFacingLead, own.y);
  movementTargetPosition.y = own.y;
}

eng::Animator* CharacterDemoController::controller() {
  eng::Animator* a = animator.get();
  if (!a) errors_.report(kTypeName, "no animation controller to drive");
  return a;
}
