// Fixed ground made of a grid of heights (a terrain): each cell is two triangles, split from its
// (+x, -z) corner to its (-x, +z) corner, as the terrain is drawn. Never carried by a body.
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class TerrainCollider : public Collider {
  ENG_COMPONENT(TerrainCollider)

 public:
  // `columns` by `rows` heights, x fastest, `spacing` metres apart, the first at (origin.x,
  // origin.y) in the object's x-z plane. The heights are shared, not copied.
  void setGrid(std::shared_ptr<const std::vector<float>> heights, int columns, int rows, float spacing, Vec2 origin);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  ShapeParams shapeParams(const Vec3& scale) const override;

 private:
  std::shared_ptr<const std::vector<float>> heights_;
  int columns_ = 0, rows_ = 0;
  float spacing_ = 1.0f;
  Vec2 origin_{0.0f};
  float minHeight_ = 0.0f, maxHeight_ = 0.0f;
};

}  // namespace eng
