// The ability demo's character: walks to clicked points of the floor, turns, attacks toward clicked
// points of the attack plane and, at each hit moment of the attack animation, carries out the
// current ability's next check (a melee cone, a missile or a ray shot). It follows the floor and
// falls where there is none; the animations carry it along.
#pragma once

#include <vector>

#include "demos/Ability.h"
#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Renderer;
}  // namespace eng

class Enemy;

class ASCLBasicController : public eng::Component {
  ENG_COMPONENT(ASCLBasicController)

 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Collider> floorPlane;
  eng::Ref<eng::Collider> attackPlane;
  std::vector<eng::Ref<Enemy>> enemies;
  eng::Prefab hitReport;
  eng::Prefab particleHit;
  std::vector<Ability> abilities;
  int ahc = 1;  // counts down over the melee checks of the current attack
  bool hitCheck = false;
  int WeaponState = 0;
  bool wasAttacking = false;
  eng::Ref<eng::Renderer> movementTarget;
  eng::Ref<eng::GameObject> destFloor;
  float rotateSpeed = 20.0f;
  eng::Vec3 attackPos{0.0f};
  eng::Vec3 lookAtPos{0.0f};
  float gravity = -0.298828125f;
  float fallspeed = 0.0f;  // metres per second
  bool rightButtonDown = false;

  void Start() override;
  void LateUpdate() override;
  void OnGUI() override;

  // A melee check against one enemy: inside the cone and the range, it is struck.
  void CheckForHit(Enemy& enemy, const AbilityCollision& check);

 private:
  void runHitCheck();
  const Ability* currentAbility();
  void fireMissile(const AbilityCollision& check);
  void fireRayShot(const AbilityCollision& check);
  void takeMoveOrder(const eng::Ray* pointer);
  void takeKeyOrders();
  void takeAttackOrder(const eng::Ray* pointer);
  void followFloor();
  void aimAtMarkerOnFloor();
  void showMarker(const eng::Vec3& at, bool shown);
  eng::Animator* controller();

  demos::ErrorOnce errors_;
};
