// The orders the click-to-move characters share: the click reach, the single-key animation
// orders, and turning toward a point.
#pragma once

#include "platform/transform.h"

#include <string_view>

namespace eng {
struct RaycastHit;
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace demos {

// How far a click reaches into the scene, in metres.
inline constexpr float kClickReach = 500.0f;

// The typed key of this frame as an animation order: "p" pain, "a"/"b"/"c" the three deaths,
// "n" out of combat. With weaponState given, "0" to "8" also choose the weapon pose.
void applyKeyOrder(eng::Animator* animator, int* weaponState);

// p with its height replaced by y.
eng::Vec3 atHeight(const eng::Vec3& p, float y);

// Turns part of the way from the current rotation toward looking at the point; a point the
// character stands on gives no direction and leaves it as it is.
void turnToward(eng::Transform& body, const eng::Vec3& point, float factor);

class ErrorOnce;

// The click orders of a click-to-move character, over the fields its controller keeps (both
// controllers hold the same order state, each in its own field order).
struct ClickOrders {
  eng::Transform& body;
  eng::GameObject* floorPlane;
  eng::Animator* animator;  // may be none; the controller reports that itself
  std::string_view component;
  ErrorOnce& errors;
  eng::Vec3& movementTargetPosition;
  eng::Vec3& attackPos;
  eng::Vec3& lookAtPos;
  bool& wasAttacking;
  bool& rightButtonDown;
};

// The point of the floor under the pointer; a missing floor or camera is reported once.
bool floorHitUnderPointer(const ClickOrders& orders, eng::RaycastHit& hit);
// A left click on the floor (without left alt) sets where the character heads.
void takeMoveOrder(const ClickOrders& orders);
// A right click on the floor (once per press, without left alt) attacks toward it.
void takeAttackOrder(const ClickOrders& orders);
// Where the character looks this frame: its attack, or a little ahead on its way.
void face(const ClickOrders& orders);
// The help line both characters draw.
void drawOrderHelp();

}  // namespace demos
