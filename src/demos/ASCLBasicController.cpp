// The ability demo's character controller.
#include "demos/ASCLBasicController.h"

#include "demos/AbilityEffects.h"
#include "demos/CharacterOrders.h"
#include "demos/Enemy.h"
#include "demos/Missile.h"
#include "demos/RayShot.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/time.h"
#include "platform/ui/Gui.h"

namespace {
// Measured in three dimensions, so a height difference counts too; exactly 0.5 m already counts as
// arrived.
constexpr float kArrivedWithin = 0.5f;     // metres between the marker and the character
constexpr float kStepUpReach = 1.0f;       // the floor ray starts this far above the feet
// Together the two reaches find floor from 1 m above the feet to 0.2 m below them: with the feet
// at height 2 the ray runs from 3 down to 1.8.
constexpr float kStepDownReach = 1.2f;     // and reaches this far down
constexpr float kSnapTolerance = 0.02f;    // floor closer than this to the feet leaves them be
constexpr float kFallSpeedGain = 0.3f;     // metres per second, added every frame without floor
}  // namespace

// The enemy list is rebuilt from the scene, so entries set beforehand are dropped and enemies
// created later are not in it. The marker starts on the character itself, which counts as having
// arrived.
void ASCLBasicController::Start() {
  if (auto* found = gameObject()->GetComponentInChildren<eng::Animator>()) animator = found;
  showMarker(transform().position(), true);
  lookAtPos = transform().position() + transform().forward();
  enemies.clear();
  for (Enemy* enemy : engine().FindObjectsOfType<Enemy>()) enemies.emplace_back(enemy);
}

// The order matters. A pending hit moment is settled first, before a new attack order can reset
// ahc. Orders then set the look point, the floor step corrects the height, and only after that
// does the character turn and compare its position with the marker. Without a pointer ray the two
// mouse orders are skipped, while the keys still work.
void ASCLBasicController::LateUpdate() {
  if (hitCheck) runHitCheck();
  eng::Ray ray;
  const eng::Ray* pointer = demos::pointerRay(ray) ? &ray : nullptr;
  if (!pointer) errors_.report(kTypeName, "no main camera to aim the pointer with");
  takeMoveOrder(pointer);
  takeKeyOrders();
  takeAttackOrder(pointer);
  // Releasing the button rearms the attack, so one press gives one attack however long it is held.
  if (rightButtonDown && !eng::Input::GetMouseButton(1)) rightButtonDown = false;
  followFloor();
  aimAtMarkerOnFloor();
  demos::turnToward(transform(), lookAtPos, eng::Time::deltaTime() * rotateSpeed);
  eng::Renderer* marker = movementTarget.get();
  const bool arrived = !marker || glm::distance(marker->transform().position(), transform().position()) <= kArrivedWithin;
  if (eng::Animator* a = controller()) a->SetBool("Idling", arrived);
  if (arrived && marker) marker->setEnabled(false);
}

void ASCLBasicController::OnGUI() {
  eng::Gui::Label(eng::Rect{10.0f, 5.0f, 1000.0f, 20.0f}, "LMB=move RMB=attack p=pain abc=deaths");
}

// The angle is the full width of the cone: 90 accepts enemies less than 45 to either side of
// forward.
void ASCLBasicController::CheckForHit(Enemy& enemy, const AbilityCollision& check) {
  if (check.type != 0) return;
  const eng::Vec3 toEnemy = enemy.transform().position() - transform().position();
  // Exactly on the cone's edge or exactly at the range is a miss.
  if (demos::angleBetween(transform().forward(), toEnemy) < check.angle * 0.5f && glm::length(toEnemy) < check.range)
    demos::strike(*enemy.gameObject(), check.damage, hitReport, particleHit, kTypeName, errors_);
}

// Melee checks count ahc down, so an attack's hit moments walk through the list in order; a
// missile or ray shot leaves it, and every hit moment of that attack fires the same check again.
void ASCLBasicController::runHitCheck() {
  // Cleared before any early return, so one raised flag leads to at most one check.
  hitCheck = false;
  // Once the melee checks are used up, a further hit moment repeats the last one instead of
  // running past the end.
  if (ahc <= 0) ahc = 1;
  const Ability* ability = currentAbility();
  if (!ability) return;
  // With three melee checks ahc goes 3, 2, 1 and the index 0, 1, 2. An ability without checks
  // gives 0 - 1 = -1, which the range test below catches, as it does when WeaponState has changed
  // to an ability with fewer checks than ahc.
  const int index = static_cast<int>(ability->collChecks.size()) - ahc;
  if (index < 0 || index >= static_cast<int>(ability->collChecks.size())) {
    errors_.report(kTypeName, "ability " + eng::toText(WeaponState) + " has no collision check " + eng::toText(index));
    return;
  }
  const AbilityCollision& check = ability->collChecks[static_cast<std::size_t>(index)];
  switch (check.type) {
    case 0:
      for (const eng::Ref<Enemy>& enemy : enemies)
        if (Enemy* e = enemy.get()) CheckForHit(*e, check);
      ahc -= 1;
      break;
    case 1: fireMissile(check); break;
    case 2: fireRayShot(check); break;
    default: errors_.report(kTypeName, "unknown collision check type " + eng::toText(check.type)); break;
  }
}

// The pointer leads into the abilities vector, so use it at once and don't keep it across a change
// to that vector.
const Ability* ASCLBasicController::currentAbility() {
  if (WeaponState < 0 || WeaponState >= static_cast<int>(abilities.size())) {
    errors_.report(kTypeName, "weapon state " + eng::toText(WeaponState) + " has no ability (" +
                                  eng::toText(static_cast<int>(abilities.size())) + " abilities)");
    return nullptr;
  }
  return &abilities[static_cast<std::size_t>(WeaponState)];
}

// The template is built where the art placed it, in its own pose.
void ASCLBasicController::fireMissile(const AbilityCollision& check) {
  if (!check.missile) {
    errors_.report(kTypeName, "missile check without a template");
    return;
  }
  eng::GameObject* copy = engine().Instantiate(check.missile);
  if (!copy) return;
  // Activated explicitly, so a template kept inactive still yields a working copy; the search
  // below includes inactive children too.
  copy->SetActive(true);
  Missile* missile = copy->GetComponentInChildren<Missile>(true);
  if (!missile) {
    errors_.report(kTypeName, "the missile template has no Missile");
    return;
  }
  missile->speed = check.speed;
  missile->damage = check.damage;
  missile->enemies = enemies;
  missile->abc = this;
}

void ASCLBasicController::fireRayShot(const AbilityCollision& check) {
  if (!check.missile) {
    errors_.report(kTypeName, "ray shot check without a template");
    return;
  }
  eng::GameObject* copy = engine().Instantiate(check.missile);
  if (!copy) return;
  copy->SetActive(true);
  RayShot* shot = copy->GetComponentInChildren<RayShot>(true);
  if (!shot) {
    errors_.report(kTypeName, "the ray shot template has no RayShot");
    return;
  }
  const eng::Vec3 from = copy->transform().position();
  // Aiming at the start's own height keeps the shot level. From (0, 1, 0) toward an attacked point
  // (3, 0, 4) with range 10, the aim is (3, 1, 4) and the end (6, 1, 8).
  const eng::Vec3 aim = demos::atHeight(attackPos, from.y);
  shot->damage = check.damage;
  shot->enemies = enemies;
  // The shot reaches the check's range from where it starts, toward the attacked point.
  shot->endPos = from + demos::directionOf(aim - from) * check.range;
  shot->abc = this;
}

// Reads the button as held, not just pressed, so dragging keeps moving the marker. Left alt blocks
// the order.
void ASCLBasicController::takeMoveOrder(const eng::Ray* pointer) {
  if (!pointer || eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(0)) return;
  eng::Collider* floor = floorPlane.get();
  if (!floor) {
    errors_.report(kTypeName, "no floor to walk on");
    return;
  }
  eng::RaycastHit hit;
  if (!demos::raycastCollider(floor, *pointer, demos::kClickReach, hit)) return;
  showMarker(hit.point, true);
  lookAtPos = demos::atHeight(hit.point, transform().position().y);
  wasAttacking = false;
}

void ASCLBasicController::takeKeyOrders() {
  eng::Animator* a = controller();
  demos::applyKeyOrder(a, nullptr);
  // Sent every frame, so a change to WeaponState reaches the animator without a separate call.
  if (a) a->SetInteger("WeaponState", WeaponState);
}

void ASCLBasicController::takeAttackOrder(const eng::Ray* pointer) {
  if (!pointer || eng::Input::GetKey("left alt") || !eng::Input::GetMouseButton(1) || rightButtonDown) return;
  eng::Collider* plane = attackPlane.get();
  if (!plane) {
    errors_.report(kTypeName, "no attack plane to aim at");
    return;
  }
  // The plane is only there for this test, so it never stops a move click or a shot.
  plane->setEnabled(true);
  eng::RaycastHit hit;
  // A miss leaves rightButtonDown unset, so a held button tries again next frame.
  const bool aimed = demos::raycastCollider(plane, *pointer, demos::kClickReach, hit);
  plane->setEnabled(false);
  if (!aimed) return;
  const eng::Vec3 own = transform().position();
  // Moving the marker onto the character cancels any walk in progress, including one ordered
  // earlier this frame.
  showMarker(own, movementTarget && movementTarget->enabled());
  attackPos = demos::atHeight(hit.point, own.y);
  lookAtPos = attackPos;
  const Ability* ability = currentAbility();
  // Counting from the full number of checks makes the first hit moment pick index 0.
  ahc = ability ? static_cast<int>(ability->collChecks.size()) : 1;
  if (eng::Animator* a = controller()) {
    a->SetTrigger("Use");
    a->SetBool("Idling", true);
  }
  rightButtonDown = true;
  wasAttacking = true;
}

// Tests only the floor collider, so other objects underfoot neither carry the character nor stop a
// fall.
void ASCLBasicController::followFloor() {
  eng::Collider* floor = floorPlane.get();
  if (!floor) {
    errors_.report(kTypeName, "no floor to follow");
    return;
  }
  const eng::Vec3 feet = transform().position();
  const eng::Vec3 up = transform().up();
  eng::RaycastHit hit;
  const bool found = demos::raycastCollider(floor, eng::Ray{feet + up * kStepUpReach, -up}, kStepDownReach, hit);
  if (!found) {
    // Off the floor: let go of it and fall, faster every frame.
    gameObject()->SetParent(nullptr);
    lookAtPos = transform().position();
    if (eng::Renderer* marker = movementTarget.get()) {
      // The marker comes along, so a walk order from before the fall does not remain.
      marker->transform().setPosition(transform().position());
      marker->gameObject()->SetParent(nullptr);
    }
    // Raised before the move: from rest, a frame of 0.02 s falls 0.3 * 0.02 = 0.006 m.
    fallspeed += kFallSpeedGain;
    transform().Translate(eng::Vec3(0.0f, -fallspeed * eng::Time::deltaTime(), 0.0f), eng::Space::World);
    return;
  }
  // With upright feet at height 0, floor at 0.3 is met after 0.7 m and is a step up, floor at -0.1
  // is a step down, and floor at 0.01 changes nothing.
  const bool stepUp = hit.distance <= kStepUpReach && hit.point.y > feet.y + kSnapTolerance;
  const bool stepDown = hit.point.y < feet.y - kSnapTolerance;
  if (stepUp || stepDown) {
    transform().setPosition(hit.point);
    lookAtPos.y = hit.point.y;
    fallspeed = 0.0f;
  }
}

// While the character is parented to the floor object, the marker replaces whatever look point the
// orders chose. The height is levelled in either case, after followFloor has settled it, so the
// character does not tilt.
void ASCLBasicController::aimAtMarkerOnFloor() {
  eng::Collider* floor = floorPlane.get();
  eng::Renderer* marker = movementTarget.get();
  if (floor && marker && gameObject()->parent() == floor->gameObject()) lookAtPos = marker->transform().position();
  lookAtPos.y = transform().position().y;
}

void ASCLBasicController::showMarker(const eng::Vec3& at, bool shown) {
  eng::Renderer* marker = movementTarget.get();
  if (!marker) {
    errors_.report(kTypeName, "no move target marker");
    return;
  }
  marker->transform().setPosition(at);
  marker->setEnabled(shown);
}

// May return null after reporting, so callers test the result before driving the animator.
eng::Animator* ASCLBasicController::controller() {
  eng::Animator* a = animator.get();
  if (!a) errors_.report(kTypeName, "no animation controller to drive");
  return a;
}
