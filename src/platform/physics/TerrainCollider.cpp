// The grid's middle and height range place the shape: the physics world centres a heightfield on
// its bounds.
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void TerrainCollider::setGrid(std::shared_ptr<const std::vector<float>> heights, int columns, int rows, float spacing,
                              Vec2 origin) {
  heights_ = std::move(heights);
  columns_ = columns;
  rows_ = rows;
  spacing_ = spacing;
  origin_ = origin;
  // A null, empty or wholly non-finite grid keeps this flat range of 0 to 0.
  minHeight_ = maxHeight_ = 0.0f;
  bool first = true;
  if (heights_)
    for (float h : *heights_) {
      // One NaN or infinity would otherwise spoil the range, and with it the centre worked out in
      // shapeParams.
      if (!std::isfinite(h)) continue;
      // The first finite height seeds both ends, so heights of 5 to 8 give 5 to 8, not 0 to 8.
      minHeight_ = first ? h : std::min(minHeight_, h);
      maxHeight_ = first ? h : std::max(maxHeight_, h);
      first = false;
    }
}

ShapeParams TerrainCollider::shapeParams(const Vec3& scale) const {
  ShapeParams params;
  params.kind = ColliderShape::Heightfield;
  params.scale = scale;
  // Borrowed pointer: it lasts only as long as some owner, such as heights_, still shares this
  // grid.
  params.heights = heights_.get();
  params.columns = columns_;
  params.rows = rows_;
  params.spacing = spacing_;
  params.minHeight = minHeight_;
  params.maxHeight = maxHeight_;
  // N columns span N - 1 gaps: 5 columns 2 apart from x = -10 have their middle at -6. The clamp
  // keeps an empty grid's middle at the origin.
  const Vec3 middle(origin_.x + 0.5f * static_cast<float>(std::max(columns_ - 1, 0)) * spacing_,
                    0.5f * (minHeight_ + maxHeight_),
                    origin_.y + 0.5f * static_cast<float>(std::max(rows_ - 1, 0)) * spacing_);
  params.center = (center + middle) * scale;
  return params;
}

}  // namespace eng
