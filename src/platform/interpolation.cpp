// Clamped blends of numbers, points, angles and rotations.
#include "platform/interpolation.h"

#include <cmath>

namespace eng {

// Computes blends and bounded steps as pure functions with no shared state. The blends pass their
// factor through clamp01, so a factor outside the range lands on an endpoint. Angles go through
// deltaAngle and are not wrapped afterwards: lerpAngle from 350 to 10 at 0.5 gives 360.
float clamp01(float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN blends as 0
  return t < 1.0f ? t : 1.0f;
}

float lerp(float from, float to, float t) { return from + (to - from) * clamp01(t); }

Vec3 lerp(const Vec3& from, const Vec3& to, float t) { return from + (to - from) * clamp01(t); }

float inverseLerp(float from, float to, float value) {
  if (from == to) return 0.0f;
  return clamp01((value - from) / (to - from));
}

float deltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one turn
  // corrects it: 350 to 10 gives -340, then 20.
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float lerpAngle(float from, float to, float t) { return from + deltaAngle(from, to) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 gap = target - current;
  float distance = glm::length(gap);
  // The zero test matters for a negative maxDistance, which would otherwise reach the division by
  // zero.
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + gap / distance * maxDistance;
}

Quat slerp(const Quat& from, const Quat& to, float t) {
  Quat end = glm::dot(from, to) < 0.0f ? -to : to;  // q and -q are the same turn: take the short way
  return glm::normalize(glm::slerp(from, end, clamp01(t)));
}

}  // namespace eng
