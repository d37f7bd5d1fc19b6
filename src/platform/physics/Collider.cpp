// Colliders join the physics world while they are enabled on an active object.
#include "platform/physics/Collider.h"

#include <bit>
#include <cstdint>

#include "platform/engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// Compares bits, not values: a NaN equals itself, so a bad size isn't seen as a change every time,
// while 0.0 and -0.0 differ.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(const Vec3& a, const Vec3& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

}  // namespace

// Faces count as inside; a NaN coordinate fails every test and gives false.
bool Bounds::Contains(const Vec3& p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes must overlap on all three axes, and touching is enough: 0 to 1 meets 1 to 2.
bool Bounds::Intersects(const Bounds& other) const {
  Vec3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

// Fields the kind doesn't use count too, so two boxes with different radii differ. A new field
// must be added here, or its changes go unnoticed.
bool ShapeParams::sameAs(const ShapeParams& o) const {
  return kind == o.kind && sameBits(halfExtents, o.halfExtents) && sameBits(radius, o.radius) &&
         sameBits(height, o.height) && axis == o.axis && sameBits(center, o.center) && sameBits(scale, o.scale) &&
         vertices == o.vertices && indices == o.indices && vertexCount == o.vertexCount && indexCount == o.indexCount &&
         meshVersion == o.meshVersion && heights == o.heights && columns == o.columns && rows == o.rows &&
         sameBits(spacing, o.spacing) && sameBits(minHeight, o.minHeight) && sameBits(maxHeight, o.maxHeight);
}

// Looked up afresh on each call. If the body found is disabled the result is null, without trying
// one further up.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
  return (body && body->isActiveAndEnabled()) ? body : nullptr;
}

Bounds Collider::bounds() const { return engine().module<PhysicsWorld>().boundsOf(*this); }

// Hands the world a bare pointer, which OnDisable takes back.
void Collider::OnEnable() { engine().module<PhysicsWorld>().addCollider(this); }

void Collider::OnDisable() { engine().module<PhysicsWorld>().removeCollider(this); }

}  // namespace eng
