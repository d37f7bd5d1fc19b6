// The orders the click-to-move characters share: the click reach, the single-key animation
// orders, and turning toward a point.
#pragma once

#include "platform/transform.h"

namespace eng {
class Animator;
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

}  // namespace demos
