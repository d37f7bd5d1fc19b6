// Position, rotation and scale of a scene object, local to its parent. The game's geometry is
// y up, +z forward, x to the right; Euler angles are (pitch, yaw, roll) in degrees, applied roll
// first, then pitch, then yaw.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& pitchYawRoll);

  // World values.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& pitchYawRoll);
  Vec3 lossyScale() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;

  Vec3 forward() const;
  Vec3 up() const;
  Vec3 right() const;
  void setForward(const Vec3& dir);

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;

  // Counts every write; physics and other observers compare it to notice code-driven moves.
  unsigned version() const { return version_; }

 private:
  friend class GameObject;
  void touched();
  // The world matrix is kept until this transform, a parent's or the parent itself changes. A
  // transform whose matrix is unknown has children whose matrices are unknown too.
  void forgetWorld();

  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  unsigned version_ = 0;
  mutable Mat4 world_{1.0f};
  mutable bool worldKnown_ = false;
};

// Euler helpers with the game's convention (degrees, yaw about y, pitch about x, roll about z).
Quat eulerToQuat(const Vec3& pitchYawRoll);
Vec3 quatToEuler(const Quat& q);  // each angle in [0, 360)
// A rotation whose forward (+z) looks along dir, with up as close to worldUp as possible.
Quat lookRotation(const Vec3& dir, const Vec3& worldUp = Vec3(0, 1, 0));

}  // namespace eng
