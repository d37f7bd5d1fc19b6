// Scattering: candidate points from a fixed sequence, kept where the rule's ground is.
#include "platform/terrain/Vegetation.h"

#include <algorithm>
#include <cmath>

#include <stb_perlin.h>

namespace eng {

namespace {

// A fixed sequence, not the game's random numbers, so every load gives the same forest.
struct Sequence {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float next(float low, float high) { return low + (high - low) * next(); }
};

bool fits(const Heightfield& field, const ScatterRule& rule, float x, float z, float seedShift) {
  if (!field.inside(x, z, 1.0f)) return false;
  const float h = field.heightAt(x, z);
  if (h < rule.minHeight || h > rule.maxHeight) return false;
  if (field.hasWater() && h < field.waterLevel() + rule.waterClearance) return false;
  if (field.slopeAt(x, z) > rule.maxSlope) return false;
  if (rule.pathClearance > 0.0f && field.pathDistance(x, z) < rule.pathClearance) return false;
  if (rule.groveScale > 0.0f) {
    const float grove = 0.5f + 0.7f * stb_perlin_noise3(x / rule.groveScale + seedShift, z / rule.groveScale, 3.7f, 0, 0, 0);
    if (grove < rule.groveShare) return false;
  }
  return true;
}

}  // namespace

std::vector<PropInstance> scatterProps(const Heightfield& field, const std::vector<ScatterRule>& rules, std::uint32_t seed,
                                       const std::vector<TerrainDisc>& keepClear) {
  std::vector<PropInstance> out;
  const Vec2 lo = field.origin(), hi = field.origin() + field.extent();
  Sequence seq{seed * 2654435761u + 12345u};
  for (std::size_t r = 0; r < rules.size(); ++r) {
    const ScatterRule& rule = rules[r];
    const float seedShift = static_cast<float>(r) * 17.31f + static_cast<float>(seed % 101u);
    const int tries = std::max(rule.count, 0) * 12;
    for (int n = 0, placed = 0; placed < rule.count && n < tries; ++n) {
      const float x = seq.next(lo.x, hi.x), z = seq.next(lo.y, hi.y);
      const float yaw = seq.next(0.0f, 360.0f), scale = seq.next(rule.minScale, rule.maxScale);
      const float shade = seq.next(0.82f, 1.15f), keep = seq.next();
      if (!fits(field, rule, x, z, seedShift)) continue;
      bool clear = true;
      for (const TerrainDisc& d : keepClear) clear = clear && glm::length(Vec2(x, z) - d.centre) > d.radius;
      if (!clear) continue;
      // Sunk a little, so a prop on a slope has no gap under its downhill side.
      out.push_back({rule.kind, Vec3(x, field.heightAt(x, z) - 0.15f, z), yaw, scale, shade, keep});
      ++placed;
    }
  }
  return out;
}

}  // namespace eng
