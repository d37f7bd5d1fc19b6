// Transform maths on glm, in the game's y-up, +z-forward convention.
#include "platform/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/game_object.h"

namespace eng {

namespace {
// Stores position, rotation and scale relative to the parent and works out world values by walking
// up the parent chain. Local setters end in touched(), which raises the version, drops cached
// world matrices and tells the owner; world setters first convert into the parent's space, then
// call the local ones. Points go through the matrix, scale included, while directions use rotation
// alone.
constexpr float kDegToRad = 0.01745329251994329577f;
constexpr float kRadToDeg = 57.2957795130823208768f;

// fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
// which the last test turns into 0.
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quat eulerToQuat(const Vec3& e) {
  Quat yaw = glm::angleAxis(e.y * kDegToRad, Vec3(0, 1, 0));
  Quat pitch = glm::angleAxis(e.x * kDegToRad, Vec3(1, 0, 0));
  Quat roll = glm::angleAxis(e.z * kDegToRad, Vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

Vec3 quatToEuler(const Quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes a matrix by column first; this lets the formulas below read as row, column.
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin would give NaN.
  float sinPitch = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis. Roll is then set
  // to 0 and yaw carries the whole turn.
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(at(0, 2), at(2, 2));
    roll = std::atan2(at(1, 0), at(1, 1));
  } else {
    yaw = std::atan2(-at(2, 0), at(0, 0));
    roll = 0.0f;
  }
  return Vec3(wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg));
}

Quat lookRotation(const Vec3& dir, const Vec3& worldUp) {
  float len = glm::length(dir);
  // Written as a negation so that a NaN length also yields the identity rotation.
  if (!(len > 1e-6f)) return Quat(1, 0, 0, 0);
  Vec3 f = dir / len;
  Vec3 up = worldUp;
  // An up vector nearly parallel to f would make the cross product vanish, so another axis stands
  // in: y, or z when f itself is close to vertical.
  if (std::abs(glm::dot(glm::normalize(up), f)) > 0.9999f) up = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
  Vec3 r = glm::normalize(glm::cross(up, f));
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::touched() {
  ++version_;
  forgetWorld();
  owner_.transformChanged();
}

void Transform::forgetWorld() {
  // Stopping here is enough: localToWorld fills the parent's matrix before the child's, so below
  // an unknown matrix none is known.
  if (!worldKnown_) return;
  worldKnown_ = false;
  for (GameObject* child : owner_.children()) child->transform().forgetWorld();
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  touched();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  touched();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  touched();
}
Vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& e) { setLocalRotation(eulerToQuat(e)); }

Mat4 Transform::localToWorld() const {
  if (worldKnown_) return world_;
  // Read right to left: scale first, then rotate, then move.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  Transform* p = parent();
  world_ = p ? p->localToWorld() * local : local;
  worldKnown_ = true;
  return world_;
}
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}
void Transform::setPosition(const Vec3& pos) {
  Transform* p = parent();
  setLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}
Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}
void Transform::setRotation(const Quat& q) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}
Vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& e) { setRotation(eulerToQuat(e)); }
// A plain per-axis product that ignores rotations between the levels.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
void Transform::setForward(const Vec3& dir) { setRotation(lookRotation(dir)); }

void Transform::Translate(const Vec3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& e, Space space) {
  Quat r = eulerToQuat(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  if (!(glm::length(axis) > 1e-6f)) return;
  Quat r = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
  // With the point at the origin, 90 degrees about y takes (1, 0, 0) to (0, 0, -1).
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  // Keeps the current rotation when the target is at this position; lookRotation would return
  // identity.
  if (!(glm::length(dir) > 1e-6f)) return;
  setRotation(lookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

}  // namespace eng
