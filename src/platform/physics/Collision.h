// What a contact step hands to the components of the two objects that touched.
#pragma once

#include <vector>

#include "platform/transform.h"

namespace eng {

class Collider;
class CharacterController;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};
  // Points from the other collider towards this one: the way this object is pushed.
  Vec3 normal{0.0f};
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// The pointers are valid during the contact step that hands the record over; keep a Ref to hold on.
struct Collision {
  Collider* collider = nullptr;      // the other object's collider
  GameObject* gameObject = nullptr;  // the other body's object (a tagged vehicle root), else the collider's
  Rigidbody* rigidbody = nullptr;
  // Velocity of the other object relative to this one, just before the step that brought them together.
  Vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 moveDirection{0.0f};
  float moveLength = 0.0f;
};

}  // namespace eng
