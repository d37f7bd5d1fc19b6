// The primitive shapes the scene's mesh renderers name, as triangle lists in their unit size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/transform.h"

namespace eng::window {

struct ShapeVertex {
  Vec3 position;
  Vec3 normal;
};

// Three corners per triangle.
std::vector<ShapeVertex> unitShape(PrimitiveShape shape);

// The same triangles with each distinct corner stored once, and the corner numbers per triangle.
void shareCorners(const std::vector<ShapeVertex>& triangles, std::vector<ShapeVertex>& vertices,
                  std::vector<std::uint32_t>& indices);

}  // namespace eng::window
