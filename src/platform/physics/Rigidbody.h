// A body that the physics step moves: falling, pushed, driven on wheels or locked to a lane. Its
// object's colliders (and those of children without a body of their own) form its shape.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

class btRigidBody;

namespace eng {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit set of frozen axes; 118 keeps a traffic car on its lane (it moves along z only).
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
  ENG_COMPONENT(Rigidbody)

 public:
  float mass() const { return mass_; }        // kilograms; not positive: logged, kept tiny
  void setMass(float mass);
  Vec3 velocity() const;                      // metres per second
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;               // radians per second, world axes
  void setAngularVelocity(const Vec3& w);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  float drag() const { return drag_; }        // share of speed lost per second, roughly
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  int constraints() const { return constraints_; }
  void setConstraints(int bits);
  bool isKinematic() const { return kinematic_; }  // kinematic: follows its transform, pushes others
  void setIsKinematic(bool kinematic);
  Vec3 centerOfMass() const;                  // local, unscaled; set once, it stays where it is put
  void setCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  // Takes effect in the next physics step (a kinematic body pushes what lies on the way).
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  btRigidBody* body();  // built on demand, null while the body is out of the world
  const btRigidBody* body() const;
  void applySettings();

  btRigidBody* body_ = nullptr;  // owned by the physics world
  float mass_ = 1.0f;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = 0;
  bool kinematic_ = false;
  bool comSet_ = false;
  Vec3 com_{0.0f};
  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngularVelocity_{0.0f};
  bool hasMoveTarget_ = false;
  Vec3 movePosition_{0.0f};
  bool hasRotationTarget_ = false;
  Quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng
