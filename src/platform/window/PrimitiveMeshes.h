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

// Levels of detail of the round shapes (sphere, capsule, cylinder): 0 is the finest; the box and
// the plane have one.
inline constexpr int kShapeDetails = 3;
// How far, in pixels, a coarser outline may stray from the true round one and still be used. Kept
// small, so the light blended across the coarser faces looks as the finest mesh's does.
inline constexpr float kMostStrayPixels = 0.2f;

// Three corners per triangle, counter-clockwise seen from outside.
std::vector<ShapeVertex> unitShape(PrimitiveShape shape, int detail = 0);

// Whether the shape is turned round an axis (and so has coarser levels of detail).
bool isRound(PrimitiveShape shape);
// The coarsest level of detail whose outline strays from the finest one by at most
// kMostStrayPixels, for a round part that shows `pixels` in radius on the screen.
int detailForRadius(PrimitiveShape shape, float pixels);

// The same triangles with each distinct corner stored once, and the corner numbers per triangle.
void shareCorners(const std::vector<ShapeVertex>& triangles, std::vector<ShapeVertex>& vertices,
                  std::vector<std::uint32_t>& indices);

}  // namespace eng::window
