// The player's body: a capsule that walks where code moves it, slides along walls and floors,
// climbs small steps and reports what it touched. It is moved by Move, never by the physics step.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

struct ControllerColliderHit;
struct SweepHit;

// Bit set: which sides of the capsule touched something during the last move.
namespace CollisionFlags {
constexpr int None = 0, Sides = 1, Above = 2, Below = 4;
}  // namespace CollisionFlags

class CharacterController : public Collider {
  ENG_COMPONENT(CharacterController)

 public:
  float height = 2.0f;      // end to end, caps included
  float radius = 0.5f;
  float slopeLimit = 45.0f;  // degrees: ground steeper than this is a wall
  float stepOffset = 0.3f;   // metres: ledges up to this height are stepped onto
  float skinWidth = 0.08f;   // gap kept between the capsule and what it touches

  // Moves by `motion` (world metres) at once; returns the CollisionFlags of the move.
  int Move(const Vec3& motion);
  // Walks at `speed` (metres per second, its y ignored) with gravity; returns whether grounded.
  bool SimpleMove(const Vec3& speed);
  bool isGrounded() const { return grounded_; }
  Vec3 velocity() const { return velocity_; }
  int collisionFlags() const { return flags_; }

  ShapeParams shapeParams(const Vec3& scale) const override;

 private:
  struct Slide;
  Vec3 worldCenter() const;
  void pushOut(Slide& s);
  void slide(Slide& s, Vec3 motion, int iterations);
  bool tryStepUp(Slide& s, const Vec3& horizontal, const Slide& plain);
  ControllerColliderHit hitRecord(const SweepHit& hit, const Vec3& direction, float length);
  void reportHits(const Slide& s);

  bool grounded_ = false;
  Vec3 velocity_{0.0f};
  int flags_ = CollisionFlags::None;
  float fallSpeed_ = 0.0f;
};

}  // namespace eng
