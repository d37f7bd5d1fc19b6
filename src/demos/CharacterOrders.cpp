// Click, key and turn orders of the demo characters.
#include "demos/CharacterOrders.h"

#include <string>

#include "demos/DemoSupport.h"
#include "platform/animation/Animator.h"
#include "platform/input.h"
#include "platform/interpolation.h"
#include "platform/physics/Physics.h"
#include "platform/ray.h"
#include "platform/ui/Gui.h"
#include "platform/transform.h"

namespace demos {

// Turns raw input into the order state of the click-to-move controllers and into animator
// parameters. A caller gathers its fields into ClickOrders; takeMoveOrder and takeAttackOrder find
// the floor point through floorHitUnderPointer and write the target, face derives lookAtPos from
// it, and turnToward rotates the body. wasAttacking chooses between the two kinds of facing and
// lasts until a move or jump clears it. applyKeyOrder stands apart and needs exactly one typed
// character, so two in the same frame give no order.
void applyKeyOrder(eng::Animator* animator, int* weaponState) {
  const std::string typed = eng::Input::inputString();
  if (typed.size() != 1) return;
  const char key = typed[0];
  if (weaponState && key >= '0' && key <= '8') {
    *weaponState = key - '0';
    return;
  }
  if (!animator) return;
  switch (key) {
    case 'p': animator->SetTrigger("Pain"); break;
    case 'a': animator->SetInteger("Death", 1); break;
    case 'b': animator->SetInteger("Death", 2); break;
    case 'c': animator->SetInteger("Death", 3); break;
    case 'n': animator->SetBool("NonCombat", true); break;
    default: break;
  }
}

eng::Vec3 atHeight(const eng::Vec3& p, float y) { return eng::Vec3(p.x, y, p.z); }

// The factor is a share of the remaining turn, so the turn slows as it closes in: at 0.02 s per
// frame and a rotateSpeed of 20 it is 0.4. Height differences would tilt the body, which is why
// face supplies points at the body's own height.
void turnToward(eng::Transform& body, const eng::Vec3& point, float factor) {
  const eng::Vec3 toPoint = point - body.position();
  if (glm::length(toPoint) < 1e-5f) return;
  body.setRotation(eng::slerp(body.rotation(), eng::lookRotation(toPoint), factor));
}

namespace {
constexpr float kFacingLead = 2.0f;    // metres ahead of the character it turns toward
constexpr float kAttackReach = 20.0f;  // metres ahead of the character an attack faces
}  // namespace

bool floorHitUnderPointer(const ClickOrders& o, eng::RaycastHit& hit) {
  eng::Collider* floor = colliderOf(o.floorPlane);
  if (!floor) {
    o.errors.report(o.component, "no floor collider to click on");
    return false;
  }
  eng::Ray ray;
  if (!pointerRay(ray)) {
    o.errors.report(o.component, "no main camera to click through");
    return false;
  }
  return raycastCollider(floor, ray, kClickReach, hit);
}

void takeMoveOrder(const ClickOrders& o) {
  // The button counts for as long as it is held, so the target follows the pointer.
  if (eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(0)) return;
  eng::RaycastHit hit;
  if (!floorHitUnderPointer(o, hit)) return;
  o.movementTargetPosition = hit.point;
  o.wasAttacking = false;
}

void takeAttackOrder(const ClickOrders& o) {
  if (eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(1) || o.rightButtonDown) return;
  eng::RaycastHit hit;
  if (!floorHitUnderPointer(o, hit)) return;
  const eng::Vec3 own = o.body.position();
  // Making its own position the target stops the character where it attacks.
  o.movementTargetPosition = own;
  const eng::Vec3 aim = atHeight(hit.point, own.y);
  // From (0, 0, 0) a click at (3, 1, 4) flattens to (3, 0, 4), direction (0.6, 0, 0.8), and gives
  // (12, 0, 16). A click on the character itself gives no direction, so attackPos is its own
  // position and turnToward leaves the rotation alone.
  o.attackPos = own + directionOf(aim - own) * kAttackReach;
  if (o.animator) {
    o.animator->SetTrigger("Use");
    o.animator->SetBool("Idling", true);
  }
  // Set only after a floor hit, so a press that begins off the floor can still attack once the
  // held pointer reaches it.
  o.rightButtonDown = true;
  o.wasAttacking = true;
}

void face(const ClickOrders& o) {
  const eng::Vec3 own = o.body.position();
  if (o.wasAttacking) o.lookAtPos = o.attackPos;
  else o.lookAtPos = atHeight(own + directionOf(o.movementTargetPosition - own) * kFacingLead, own.y);
  // With the heights equal, the controllers' arrival test measures horizontal distance only.
  o.movementTargetPosition.y = own.y;
}

void drawOrderHelp() {
  eng::Gui::Label(eng::Rect{10.0f, 5.0f, 1000.0f, 20.0f}, "LMB=move RMB=attack p=pain abc=deaths 12345678 0=change weapons");
}

}  // namespace demos
