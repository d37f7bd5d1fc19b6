// The unit shapes as triangles: a 1 m box, a 1 m wide sphere, 2 m tall capsule and cylinder and a
// 10 m plane, centred on the origin (the plane lies flat), normals pointing out, each in a few
// levels of detail for the round ones.
#include "platform/window/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <map>

namespace eng::window {

namespace {

constexpr float kPi = 3.14159265358979f;

// A profile point of a shape turned around the y axis.
struct ProfilePoint {
  float radius, y;
  Vec2 normal;  // (outward, up)
};

std::vector<ShapeVertex> lathe(const std::vector<ProfilePoint>& profile, int slices) {
  std::vector<ShapeVertex> out;
  auto at = [&](const ProfilePoint& p, int slice) {
    const float a = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    const float c = std::cos(a), s = std::sin(a);
    return ShapeVertex{{p.radius * c, p.y, p.radius * s}, glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s))};
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    for (int i = 0; i < slices; ++i) {
      ShapeVertex a = at(profile[k], i), b = at(profile[k], i + 1), c = at(profile[k + 1], i), d = at(profile[k + 1], i + 1);
      out.insert(out.end(), {a, c, b, b, c, d});
    }
  return out;
}

std::vector<ProfilePoint> halfCircle(float yOffset, float fromAngle, float toAngle, int steps) {
  std::vector<ProfilePoint> out;
  for (int i = 0; i <= steps; ++i) {
    const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi) + yOffset, {std::sin(phi), std::cos(phi)}});
  }
  return out;
}

std::vector<ShapeVertex> boxMesh() {
  std::vector<ShapeVertex> out;
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (const Vec3& n : normals) {
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    ShapeVertex a{c - u * 0.5f - v * 0.5f, n}, b{c + u * 0.5f - v * 0.5f, n}, d{c + u * 0.5f + v * 0.5f, n},
        e{c - u * 0.5f + v * 0.5f, n};
    out.insert(out.end(), {a, b, d, a, d, e});
  }
  return out;
}

// Slices round the axis and steps over a quarter circle of the round shapes, per level of detail.
constexpr std::array<int, kShapeDetails> kSlices{16, 12, 8};
constexpr std::array<int, kShapeDetails> kQuarterSteps{5, 3, 2};

std::vector<ShapeVertex> sphereMesh(int detail) {
  return lathe(halfCircle(0.0f, 0.0f, kPi, 2 * kQuarterSteps[detail]), kSlices[detail]);
}

std::vector<ShapeVertex> capsuleMesh(int detail) {
  const int steps = kQuarterSteps[detail];
  std::vector<ProfilePoint> profile = halfCircle(0.5f, 0.0f, kPi / 2, steps);
  std::vector<ProfilePoint> lower = halfCircle(-0.5f, kPi / 2, kPi, steps);
  profile.insert(profile.end(), lower.begin(), lower.end());
  return lathe(profile, kSlices[detail]);
}

std::vector<ShapeVertex> cylinderMesh(int detail) {
  return lathe({{0.0f, 1.0f, {0, 1}}, {0.5f, 1.0f, {0, 1}}, {0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}},
                {0.5f, -1.0f, {0, -1}}, {0.0f, -1.0f, {0, -1}}},
               kSlices[detail]);
}

std::vector<ShapeVertex> planeMesh() {
  const Vec3 n(0, 1, 0);
  ShapeVertex a{{-5, 0, -5}, n}, b{{5, 0, -5}, n}, c{{5, 0, 5}, n}, d{{-5, 0, 5}, n};
  return {a, b, c, a, c, d};
}

// Every triangle turned counter-clockwise as seen from the side its normals point to, so the
// renderer can skip the faces turned away from the eye; triangles without area (where the turned
// profile meets the axis or turns a corner in one place) are left out, as they never show.
std::vector<ShapeVertex> facingOut(const std::vector<ShapeVertex>& triangles) {
  std::vector<ShapeVertex> out;
  out.reserve(triangles.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const ShapeVertex &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
    const Vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(turn) < 1e-7f) continue;
    const bool inwards = glm::dot(turn, a.normal + b.normal + c.normal) < 0.0f;
    out.insert(out.end(), {a, inwards ? c : b, inwards ? b : c});
  }
  return out;
}

}  // namespace

std::vector<ShapeVertex> unitShape(PrimitiveShape shape, int detail) {
  detail = std::clamp(detail, 0, kShapeDetails - 1);
  switch (shape) {
    case PrimitiveShape::Box: return facingOut(boxMesh());
    case PrimitiveShape::Sphere: return facingOut(sphereMesh(detail));
    case PrimitiveShape::Capsule: return facingOut(capsuleMesh(detail));
    case PrimitiveShape::Cylinder: return facingOut(cylinderMesh(detail));
    case PrimitiveShape::Plane: return facingOut(planeMesh());
  }
  return {};
}

bool isRound(PrimitiveShape shape) {
  return shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Capsule || shape == PrimitiveShape::Cylinder;
}

int detailForRadius(PrimitiveShape shape, float pixels) {
  if (!isRound(shape)) return 0;
  int detail = 0;
  // The outline of n slices strays from the true circle by r (1 - cos(pi / n)) at most.
  for (int level = 1; level < kShapeDetails; ++level) {
    const float stray = pixels * (1.0f - std::cos(kPi / static_cast<float>(kSlices[level])));
    if (stray <= kMostStrayPixels) detail = level;
  }
  return detail;
}

// Shared corners are stored once: the software renderer shades each vertex it is handed, so an
// indexed shape costs about a sixth of a triangle list.
void shareCorners(const std::vector<ShapeVertex>& triangles, std::vector<ShapeVertex>& vertices, std::vector<std::uint32_t>& indices) {
  std::map<std::array<float, 6>, std::uint32_t> seen;
  for (const ShapeVertex& v : triangles) {
    const std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
    auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(vertices.size()));
    if (added) vertices.push_back(v);
    indices.push_back(it->second);
  }
}

}  // namespace eng::window
