// The primitive shapes keep the sizes scene content relies on and face outwards.
#include <gtest/gtest.h>

#include "platform/window/PrimitiveMeshes.h"

namespace {

using namespace eng;
using namespace eng::window;

struct ShapeRow {
  const char* name;
  PrimitiveShape shape;
  Vec3 low, high;
};

TEST(PrimitiveShapes, EveryShapeHasItsUnitSizeAndFacesOutwards) {
  const ShapeRow rows[] = {
      {"box of 1 m", PrimitiveShape::Box, Vec3(-0.5f), Vec3(0.5f)},
      {"sphere 1 m wide", PrimitiveShape::Sphere, Vec3(-0.5f), Vec3(0.5f)},
      {"capsule 2 m tall", PrimitiveShape::Capsule, Vec3(-0.5f, -1, -0.5f), Vec3(0.5f, 1, 0.5f)},
      {"cylinder 2 m tall", PrimitiveShape::Cylinder, Vec3(-0.5f, -1, -0.5f), Vec3(0.5f, 1, 0.5f)},
      {"plane of 10 m", PrimitiveShape::Plane, Vec3(-5, 0, -5), Vec3(5, 0, 5)},
  };
  for (const ShapeRow& row : rows) {
    const std::vector<ShapeVertex> triangles = unitShape(row.shape);
    ASSERT_FALSE(triangles.empty()) << row.name;
    EXPECT_EQ(triangles.size() % 3, 0u) << row.name;
    Vec3 low(1e9f), high(-1e9f);
    for (const ShapeVertex& v : triangles) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << row.name;
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << row.name << ": a normal points inwards";
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(low[axis], row.low[axis], 1e-4f) << row.name;
      EXPECT_NEAR(high[axis], row.high[axis], 1e-4f) << row.name;
    }
  }
}

TEST(PrimitiveShapes, SharedCornersKeepEveryTriangle) {
  const std::vector<ShapeVertex> triangles = unitShape(PrimitiveShape::Box);
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;
  shareCorners(triangles, vertices, indices);
  EXPECT_EQ(vertices.size(), 24u) << "four corners per face, each face its own normal";
  ASSERT_EQ(indices.size(), triangles.size());
  for (std::size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(vertices[indices[i]].position, triangles[i].position);
}

}  // namespace
