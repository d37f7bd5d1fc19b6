// What a camera can see, as six planes taken from its view-projection matrix: the drawers cull
// shapes, models, terrain chunks and props against it.
#pragma once

#include <algorithm>
#include <array>

#include <glm/glm.hpp>

#include "platform/transform.h"

namespace eng::window {

// The six sides of the view, inward normals, from the view-projection matrix.
struct ViewVolume {
  std::array<Vec4, 6> planes;
  explicit ViewVolume(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
        row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-6f);
  }
  // A sphere with some part inside.
  bool touches(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
  // An axis-aligned box with some part inside (its corner farthest along each plane's normal).
  bool touchesBox(const Vec3& lo, const Vec3& hi) const {
    for (const Vec4& p : planes) {
      const Vec3 far(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
      if (glm::dot(Vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
  }
};

}  // namespace eng::window
