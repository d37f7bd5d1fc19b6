// Base of every solid or trigger shape on a scene object. The object's layer decides what it meets;
// the nearest Rigidbody on the object or its parents carries it, otherwise it stays where code puts it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const;
  bool Intersects(const Bounds& other) const;
};

enum class ColliderShape { Box, Sphere, Capsule, Plane, Mesh, Heightfield };

// The shape a collider asks the physics world for, in world metres (the object's scale applied).
// The world checks it before building: sizes that are not positive numbers are logged and clamped.
struct ShapeParams {
  ColliderShape kind = ColliderShape::Box;
  Vec3 halfExtents{0.5f};
  float radius = 0.5f;
  float height = 2.0f;  // capsule: end to end, caps included
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  Vec3 center{0.0f};    // offset from the object's origin along its own axes, scaled
  Vec3 scale{1.0f};     // meshes: applied to every vertex
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
  std::size_t vertexCount = 0;
  std::size_t indexCount = 0;
  unsigned meshVersion = 0;
  // Heightfields: `columns` by `rows` heights, x fastest, `spacing` metres apart; the shape is
  // centred on `center` (the middle of the grid, halfway between its lowest and highest point).
  const std::vector<float>* heights = nullptr;
  int columns = 0;
  int rows = 0;
  float spacing = 1.0f;
  float minHeight = 0.0f;
  float maxHeight = 0.0f;
  // Exact comparison, bit for bit: a NaN size compares equal to itself, so it is reported once.
  bool sameAs(const ShapeParams& other) const;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};

  Rigidbody* attachedRigidbody() const;
  Bounds bounds() const;
  virtual ShapeParams shapeParams(const Vec3& scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
