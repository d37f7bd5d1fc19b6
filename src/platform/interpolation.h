// Blending numbers, points, angles and rotations the way the game expects: every factor is clamped
// to [0, 1], angles are degrees, and angles and rotations blend the shorter way round.
#pragma once

#include "platform/transform.h"

namespace eng {

float clamp01(float t);
float lerp(float from, float to, float t);
Vec3 lerp(const Vec3& from, const Vec3& to, float t);
// Where value lies between from and to, clamped to [0, 1] (0 when from equals to).
float inverseLerp(float from, float to, float value);
// Signed difference from current to target in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float from, float to, float t);
// A step of at most maxDelta towards target, never past it.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Quat slerp(const Quat& from, const Quat& to, float t);

}  // namespace eng
