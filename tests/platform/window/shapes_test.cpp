// The primitive shapes keep the sizes scene content relies on and face outwards, at every level of
// detail, and a coarser level is used only where it shows as the finest does.
#include <gtest/gtest.h>

#include "platform/window/PrimitiveMeshes.h"

namespace {

using namespace eng;
using namespace eng::window;

// Checks the triangle lists unitShape() makes for each primitive at each level of detail, level 0
// being the finest. One group of tests holds the geometry to its size, normals and winding;
// another holds detailForRadius() to the level expected for a radius in pixels. The last runs
// shareCorners(), which turns a plain triangle list into vertices and indices. Rows in a table
// carry the expected values, so a new shape needs its row here and its place among the round or
// flat ones.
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
  for (const ShapeRow& row : rows)
    for (int detail = 0; detail < kShapeDetails; ++detail) {
      SCOPED_TRACE(testing::Message() << row.name << ", detail " << detail);
      const std::vector<ShapeVertex> triangles = unitShape(row.shape, detail);
      ASSERT_FALSE(triangles.empty()) << row.name;
      EXPECT_EQ(triangles.size() % 3, 0u) << row.name;
      // They start at opposite extremes, so the first vertex replaces both.
      Vec3 low(1e9f), high(-1e9f);
      for (const ShapeVertex& v : triangles) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << row.name;
        // The origin is the middle of each of these shapes, so an outward normal never points
        // against its own position. The plane lies at y = 0 and gives 0, hence the small
        // tolerance.
        EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << row.name << ": a normal points inwards";
      }
      for (int axis = 0; axis < 3; ++axis) {
        // Holds for coarse levels too: a rough sphere must still reach its full half metre along
        // each axis.
        EXPECT_NEAR(low[axis], row.low[axis], 1e-4f) << row.name;
        EXPECT_NEAR(high[axis], row.high[axis], 1e-4f) << row.name;
      }
      // Counter-clockwise seen from outside: the renderer skips faces wound the other way.
      for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3 turn = glm::cross(triangles[i + 1].position - triangles[i].position, triangles[i + 2].position - triangles[i].position);
        // The three corner normals are summed because on a round shape they differ; the sum stands
        // for the side the face should show. A triangle without area gives 0 and passes.
        const Vec3 out = triangles[i].normal + triangles[i + 1].normal + triangles[i + 2].normal;
        EXPECT_GE(glm::dot(turn, out), 0.0f) << "triangle " << i / 3 << " is wound inwards";
      }
    }
}

TEST(PrimitiveShapes, CoarserLevelsHaveFewerCornersAndOnlyRoundShapesHaveThem) {
  auto corners = [](PrimitiveShape shape, int detail) { return unitShape(shape, detail).size(); };
  for (PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
    EXPECT_TRUE(isRound(shape));
    for (int detail = 1; detail < kShapeDetails; ++detail) EXPECT_LT(corners(shape, detail), corners(shape, detail - 1));
  }
  for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Plane}) {
    EXPECT_FALSE(isRound(shape));
    // Flat sides gain nothing from more corners, so the coarsest level has as many as the finest.
    EXPECT_EQ(corners(shape, kShapeDetails - 1), corners(shape, 0));
  }
}

struct DetailRow {
  PrimitiveShape shape;
  float pixels;  // radius on the screen
  int detail;
};

TEST(PrimitiveShapes, TheDetailFollowsTheSizeOnTheScreen) {
  // The rows pin levels, not the exact limits between them. A sphere is at level 0 with 20 pixels,
  // 1 with 4 and 2 with 1, so the limits may move within those gaps. A box or plane stays at 0
  // however small it is.
  const DetailRow rows[] = {
      {PrimitiveShape::Sphere, 300.0f, 0}, {PrimitiveShape::Sphere, 20.0f, 0},  {PrimitiveShape::Sphere, 4.0f, 1},
      {PrimitiveShape::Sphere, 1.0f, 2},   {PrimitiveShape::Capsule, 12.0f, 0}, {PrimitiveShape::Capsule, 0.5f, 2},
      {PrimitiveShape::Cylinder, 2.0f, 2}, {PrimitiveShape::Box, 0.5f, 0},      {PrimitiveShape::Plane, 0.1f, 0},
  };
  for (const DetailRow& row : rows)
    EXPECT_EQ(detailForRadius(row.shape, row.pixels), row.detail) << static_cast<int>(row.shape) << " at " << row.pixels << " px";
}

TEST(PrimitiveShapes, SharedCornersKeepEveryTriangle) {
  const std::vector<ShapeVertex> triangles = unitShape(PrimitiveShape::Box);
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;
  shareCorners(triangles, vertices, indices);
  // Corners merge only when the normal agrees as well: 6 faces of 4 corners make 24, where merging
  // by position alone would leave 8.
  EXPECT_EQ(vertices.size(), 24u) << "four corners per face, each face its own normal";
  ASSERT_EQ(indices.size(), triangles.size());
  // The indices keep the order of the triangle list, so corner i can be compared directly.
  for (std::size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(vertices[indices[i]].position, triangles[i].position);
}

}  // namespace
