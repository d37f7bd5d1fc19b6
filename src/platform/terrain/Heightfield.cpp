// The ground is made in passes over the grid: layered noise for the hills (and ridges), the
// rising edge and the cliff ring, then a blurred copy that the clearings and paths settle onto,
// then the river beds and lake hollows carved below the water line, and last the paths again, so
// a path crossing a river leaves a shallow ford.
#include "platform/terrain/Heightfield.h"

#include <algorithm>
#include <cmath>
#include <limits>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace eng {

namespace {

constexpr float kFar = 1e9f;

// Eases 0..1 with no slope at either end, so blends built on it join the ground without a crease;
// 0.25 gives 0.0625 * 2.5 = 0.156. Input outside the range is clamped first.
float smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// 1 inside `inner`, falling smoothly to 0 at `outer`.
float falloff(float d, float inner, float outer) {
  // With no band between the radii the division below would be by zero or turn the curve round, so
  // the edge becomes a hard step.
  if (outer <= inner) return d <= inner ? 1.0f : 0.0f;
  return 1.0f - smooth01((d - inner) / (outer - inner));
}

// The share of the way from a to b, 0 to 1, at which the segment is nearest to p. Clamping makes
// points past an end measure to that end; a segment of no length gives 0, which avoids dividing by
// zero.
float alongSegment(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  return len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

float distanceToSegment(Vec2 a, Vec2 b, Vec2 p) { return glm::length(p - (a + (b - a) * alongSegment(a, b, p))); }

// The nearest point of a line to p: its distance, and the segment and share along it.
struct LinePoint {
  float distance = 1e9f;
  std::size_t segment = 0;
  float along = 0.0f;
};

// Needs two points to find anything: a shorter line returns the starting distance of 1e9, so
// callers must handle a single point themselves. On a tie the earlier segment is kept, which at a
// shared corner means share 1 of it.
LinePoint nearestOnLine(const std::vector<Vec2>& line, Vec2 p) {
  LinePoint best;
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const float t = alongSegment(line[k], line[k + 1], p);
    const float d = glm::length(p - (line[k] + (line[k + 1] - line[k]) * t));
    if (d < best.distance) best = {d, k, t};
  }
  return best;
}

// A box blur of the grid `radius` points each way, one axis at a time.
std::vector<float> blurred(const std::vector<float>& h, int columns, int rows, int radius) {
  // Two passes need 2 * (2 * radius + 1) reads for each point, 22 at radius 5, where a full square
  // would need 121. Indices past the border repeat the border value, so the divisor stays the same
  // everywhere.
  std::vector<float> across(h.size()), out(h.size());
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      float sum = 0.0f;
      for (int k = -radius; k <= radius; ++k) sum += h[static_cast<std::size_t>(j * columns + std::clamp(i + k, 0, columns - 1))];
      across[static_cast<std::size_t>(j * columns + i)] = sum / static_cast<float>(2 * radius + 1);
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      float sum = 0.0f;
      for (int k = -radius; k <= radius; ++k) sum += across[static_cast<std::size_t>(std::clamp(j + k, 0, rows - 1) * columns + i)];
      out[static_cast<std::size_t>(j * columns + i)] = sum / static_cast<float>(2 * radius + 1);
    }
  return out;
}

// The hills before anything is cut into them.
float wildHeight(const TerrainShape& s, Vec2 p, Vec2 seedShift, Vec2 lo, Vec2 hi) {
  // Kept at 1 or more, as it divides the coordinates below.
  const float hillScale = std::max(s.hillScale, 1.0f);
  float h = s.baseHeight + s.hillHeight * stb_perlin_fbm_noise3(p.x / hillScale + seedShift.x, p.y / hillScale + seedShift.y,
                                                                 0.5f, 2.0f, s.roughness, std::clamp(s.octaves, 1, 8));
  if (s.ridgeHeight != 0.0f) {
    const float ridgeScale = std::max(s.ridgeScale, 1.0f);
    h += s.ridgeHeight * stb_perlin_ridge_noise3(p.x / ridgeScale - seedShift.y, p.y / ridgeScale + seedShift.x, 0.25f, 2.0f,
                                                 0.5f, 1.0f, 5);
  }
  // The floor limits the noise alone. The rim and cliffs are added on top of it afterwards, and
  // river and lake beds may later go beneath it.
  h = std::max(h, s.floorHeight);
  // Distance to the nearest border, 0 on it, where the full edgeRise applies. With a rise of 18
  // over 50 m, a point 25 m in gains 9 m.
  const float toEdge = std::min({p.x - lo.x, hi.x - p.x, p.y - lo.y, hi.y - p.y});
  if (s.edgeWidth > 0.0f) h += s.edgeRise * smooth01(1.0f - toEdge / s.edgeWidth);
  // Measured from the world's origin, the middle of the grid. The ground climbs over cliffWidth
  // outside cliffRadius and stays high beyond: with 200 and 14, half the height is reached at 207
  // m.
  if (s.cliffHeight != 0.0f)
    h += s.cliffHeight * smooth01((glm::length(p) - s.cliffRadius) / std::max(s.cliffWidth, 0.1f));
  return h;
}

// How deep a bed `depth` below the water lies at `d` from its middle, `half` wide; rising gently
// past its banks.
float bedHeight(float d, float half, float depth, float water) {
  // A parabola: the full depth in the middle, exactly the water level at the bank, where the slope
  // of the next line takes over. Being here means half is above zero, so the division holds.
  if (d < half) return water - depth * (1.0f - (d / half) * (d / half));
  return water + (d - half) * 0.35f;
}

}  // namespace

float distanceToLine(const std::vector<Vec2>& line, Vec2 p) {
  if (line.empty()) return kFar;
  // A single point has no segment for the loop below to measure, so it is handled here.
  if (line.size() == 1) return glm::length(p - line[0]);
  float best = kFar;
  for (std::size_t k = 0; k + 1 < line.size(); ++k) best = std::min(best, distanceToSegment(line[k], line[k + 1], p));
  return best;
}

Heightfield Heightfield::flat(float size, float spacing, float height) {
  Heightfield f;
  f.spacing_ = std::max(spacing, 0.1f);
  // Rounds up to whole chunks, at least one. Size 640 at spacing 2 gives 10 chunks, 320 cells and
  // 321 points a side; size 650 gives 11 chunks, so 704 m.
  const int cells = std::max(1, static_cast<int>(std::ceil(size / f.spacing_ / kChunkCells))) * kChunkCells;
  f.columns_ = f.rows_ = cells + 1;
  // Centres the grid on the world's origin, which the cliff ring relies on.
  f.origin_ = Vec2(-0.5f * static_cast<float>(cells) * f.spacing_);
  f.heights_.assign(static_cast<std::size_t>(f.columns_) * static_cast<std::size_t>(f.rows_), height);
  f.wear_.assign(f.heights_.size(), 0.0f);
  f.updateRange();
  return f;
}

Heightfield Heightfield::generate(const TerrainShape& s) {
  // Sets the grid's size, spacing and origin; the zero heights are placeholders that the passes
  // below overwrite.
  Heightfield f = flat(s.size, s.spacing, 0.0f);
  f.hasWater_ = s.hasWater;
  f.waterLevel_ = s.waterLevel;
  f.paths_ = s.paths;
  // Splits the seed into two shifts of the noise, so different seeds sample different places. The
  // pair repeats after 997 * 991 = 988027 seeds.
  const Vec2 seedShift(static_cast<float>(s.seed % 997u) * 1.618f, static_cast<float>((s.seed / 997u) % 991u) * 2.414f + 0.37f);
  const Vec2 lo = f.origin_, hi = f.origin_ + f.extent();
  const int n = f.columns_;
  auto at = [&](int i, int j) { return static_cast<std::size_t>(j * n + i); };

  for (int j = 0; j < f.rows_; ++j)
    for (int i = 0; i < n; ++i) {
      const Vec3 p = f.pointAt(i, j);
      f.heights_[at(i, j)] = wildHeight(s, Vec2(p.x, p.z), seedShift, lo, hi);
    }
  // Taken once the whole wild grid is filled and before anything is cut. It is a separate copy, so
  // the cutting pass can overwrite heights in place and still read untouched ground.
  const std::vector<float> calm = blurred(f.heights_, n, f.rows_, 5);
  // The smoothed height at the nearest grid point; positions off the map use the border.
  auto calmAt = [&](Vec2 p) {
    const int i = std::clamp(static_cast<int>(std::lround((p.x - lo.x) / f.spacing_)), 0, n - 1);
    const int j = std::clamp(static_cast<int>(std::lround((p.y - lo.y) / f.spacing_)), 0, f.rows_ - 1);
    return calm[at(i, j)];
  };
  // One height for each clearing, read at its centre, so the whole disc ends up level.
  std::vector<float> clearingHeights;
  for (const TerrainDisc& c : s.clearings) clearingHeights.push_back(calmAt(c.centre));
  // A graded path's heights at its corners, from the ground there once the clearings are flat.
  auto settledAt = [&](Vec2 p) {
    // Repeats the clearing blend of the cutting pass, so a path corner inside a clearing starts at
    // that clearing's level. The reach, radius * 1.5 + 18, must be the same in both places or
    // graded paths would meet clearings at a step.
    float h = calmAt(p);
    for (std::size_t k = 0; k < s.clearings.size(); ++k)
      h += (clearingHeights[k] - h) * falloff(glm::length(p - s.clearings[k].centre), s.clearings[k].radius,
                                               s.clearings[k].radius * 1.5f + 18.0f);
    return h;
  };
  std::vector<std::vector<float>> pathHeights;
  for (const TerrainStroke& path : s.paths) {
    std::vector<float> corners;
    if (path.graded)
      for (const Vec2& p : path.points) corners.push_back(settledAt(p));
    // Ungraded paths add an empty list, which keeps the indices in line with the shape's paths and
    // tells the cutting pass to follow the smoothed ground.
    pathHeights.push_back(corners);
  }

  // The order matters: clearings, then water, then paths, each working on the height left by the
  // one before. Where two clearings or two paths overlap, the later one in the list prevails.
  for (int j = 0; j < f.rows_; ++j)
    for (int i = 0; i < n; ++i) {
      const Vec3 point = f.pointAt(i, j);
      const Vec2 p(point.x, point.z);
      float h = f.heights_[at(i, j)];
      float wear = 0.0f;
      for (std::size_t k = 0; k < s.clearings.size(); ++k) {
        const TerrainDisc& c = s.clearings[k];
        const float w = falloff(glm::length(p - c.centre), c.radius, c.radius * 1.5f + 18.0f);
        h += (clearingHeights[k] - h) * w;
        // Clearings wear to 0.35 at most, fully within 0.6 of the radius and fading to nothing at
        // its rim. The larger wear wins, so a path through one still shows.
        wear = std::max(wear, 0.35f * falloff(glm::length(p - c.centre), c.radius * 0.6f, c.radius));
      }
      if (s.hasWater) {
        for (const TerrainStroke& r : s.rivers) {
          const float d = distanceToLine(r.points, p);
          // Taking the minimum means a bed can only lower the ground. The banks rise 0.35 m per
          // metre, so hills close by are cut back to that slope.
          if (d < r.width * 0.5f + 40.0f) h = std::min(h, bedHeight(d, r.width * 0.5f, s.riverDepth, s.waterLevel));
        }
        for (const TerrainDisc& l : s.lakes) {
          const float d = glm::length(p - l.centre);
          if (d < l.radius + 40.0f) h = std::min(h, bedHeight(d, l.radius, s.riverDepth * 1.5f, s.waterLevel));
        }
      }
      for (std::size_t k = 0; k < s.paths.size(); ++k) {
        const TerrainStroke& path = s.paths[k];
        const LinePoint near = nearestOnLine(path.points, p);
        const float d = path.points.size() == 1 ? glm::length(p - path.points[0]) : near.distance;
        const float half = path.width * 0.5f;
        const float shoulder = path.graded ? 14.0f : 8.0f;  // metres over which the way meets the wild ground
        // The blend weight is zero from here on, so the remaining work is skipped.
        if (d > half + shoulder) continue;
        // An ungraded path follows the blurred hills, sunk 0.15 m, which takes out the small
        // bumps.
        float target = calm[at(i, j)] - 0.15f;
        // Interpolates between the corner heights: corners at 10 and 20 with a share of 0.25 give
        // 12.5, less 0.1. A path of one point has no second corner and keeps the target above.
        if (path.graded && near.segment + 1 < pathHeights[k].size())
          target = pathHeights[k][near.segment] + (pathHeights[k][near.segment + 1] - pathHeights[k][near.segment]) * near.along - 0.1f;
        // Keeps the middle of a path 0.4 m above the water level, even where a bed was just carved
        // beneath it.
        if (s.hasWater) target = std::max(target, s.waterLevel + 0.4f);
        h += (target - h) * falloff(d, half, half + shoulder);
        // A graded path is a trail down the middle of a wider level way.
        wear = std::max(wear, path.graded ? falloff(d, 1.2f, 2.6f) : falloff(d, half * 0.6f, half + 1.0f));
      }
      f.heights_[at(i, j)] = h;
      f.wear_[at(i, j)] = wear;
    }
  // The range still describes the flat starting grid until this runs.
  f.updateRange();
  return f;
}

void Heightfield::updateRange() {
  // An empty grid has no element to read, so the range is left as it was.
  if (heights_.empty()) return;
  const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
}

Vec2 Heightfield::extent() const {
  return Vec2(static_cast<float>(columns_ - 1) * spacing_, static_cast<float>(rows_ - 1) * spacing_);
}

float Heightfield::heightAtPoint(int i, int j) const {
  // Also protects the clamps below, whose upper bound would be -1 on an empty grid.
  if (heights_.empty()) return 0.0f;
  i = std::clamp(i, 0, columns_ - 1);
  j = std::clamp(j, 0, rows_ - 1);
  return heights_[static_cast<std::size_t>(j * columns_ + i)];
}

float Heightfield::wearAtPoint(int i, int j) const {
  if (wear_.empty()) return 0.0f;
  i = std::clamp(i, 0, columns_ - 1);
  j = std::clamp(j, 0, rows_ - 1);
  return wear_[static_cast<std::size_t>(j * columns_ + i)];
}

// Only the height is clamped to the grid; x and z carry on past the border for indices outside it.
Vec3 Heightfield::pointAt(int i, int j) const {
  return Vec3(origin_.x + static_cast<float>(i) * spacing_, heightAtPoint(i, j), origin_.y + static_cast<float>(j) * spacing_);
}

float Heightfield::heightAt(float x, float z) const {
  if (heights_.empty()) return 0.0f;
  const float gx = std::clamp((x - origin_.x) / spacing_, 0.0f, static_cast<float>(columns_ - 1));
  const float gz = std::clamp((z - origin_.y) / spacing_, 0.0f, static_cast<float>(rows_ - 1));
  // Stops at the last cell, so a point on the far border is read as share 1 of that cell and not
  // from a cell beyond the grid.
  const int i = std::min(static_cast<int>(gx), columns_ - 2), j = std::min(static_cast<int>(gz), rows_ - 2);
  const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
  const float h00 = heightAtPoint(i, j), h10 = heightAtPoint(i + 1, j), h01 = heightAtPoint(i, j + 1),
              h11 = heightAtPoint(i + 1, j + 1);
  // Picks the triangle by the side of the diagonal. With corners h00 = 0, h10 = 2, h01 = 4, h11 =
  // 10, the point (0.25, 0.5) gives 0.5 + 2 = 2.5, and (0.75, 0.5) gives 10 - 1.5 - 4 = 4.5. Both
  // formulas agree on the diagonal, so there is no seam.
  if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
  return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

Vec3 Heightfield::normalAt(float x, float z) const {
  const float e = spacing_;
  const float dx = heightAt(x + e, z) - heightAt(x - e, z), dz = heightAt(x, z + e) - heightAt(x, z - e);
  // The differences span two spacings, hence 2e upward. Ground rising one metre per metre gives an
  // upward share of 0.707, a slopeAt of 0.293.
  return glm::normalize(Vec3(-dx, 2.0f * e, -dz));
}

float Heightfield::slopeAt(float x, float z) const { return 1.0f - normalAt(x, z).y; }

bool Heightfield::inside(float x, float z, float margin) const {
  const Vec2 hi = origin_ + extent();
  return x >= origin_.x + margin && x <= hi.x - margin && z >= origin_.y + margin && z <= hi.y - margin;
}

float Heightfield::pathDistance(float x, float z) const {
  float best = kFar;
  // Subtracting half the width measures from the path's edge; points on the path go negative and
  // are returned as 0.
  for (const TerrainStroke& p : paths_) best = std::min(best, distanceToLine(p.points, Vec2(x, z)) - p.width * 0.5f);
  return std::max(best, 0.0f);
}

bool Heightfield::underWater(float x, float z, float margin) const {
  return hasWater_ && heightAt(x, z) < waterLevel_ + margin;
}

TerrainTriangles Heightfield::walkableTriangles(int step) const {
  TerrainTriangles out;
  step = std::max(step, 1);
  // Points kept at this step: 321 at step 2 gives 161. A step that does not divide the cells
  // evenly leaves out a strip at the far border: step 3 ends at point 318 of 320.
  const int cols = (columns_ - 1) / step + 1, rws = (rows_ - 1) / step + 1;
  out.vertices.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rws));
  for (int j = 0; j < rws; ++j)
    for (int i = 0; i < cols; ++i) out.vertices.push_back(pointAt(i * step, j * step));
  // Judges a triangle by its lowest corner, so one wet corner drops all of it. Its vertices stay
  // in the list, which keeps the index arithmetic below valid.
  auto dry = [&](int a, int b, int c) {
    if (!hasWater_) return true;
    const float low = std::min({out.vertices[static_cast<std::size_t>(a)].y, out.vertices[static_cast<std::size_t>(b)].y,
                                out.vertices[static_cast<std::size_t>(c)].y});
    return low >= waterLevel_ + 0.05f;
  };
  for (int j = 0; j + 1 < rws; ++j)
    for (int i = 0; i + 1 < cols; ++i) {
      const int a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
      // The collider's split: (i, j) (i, j+1) (i+1, j) and (i+1, j) (i, j+1) (i+1, j+1), both facing up.
      if (dry(a, c, b)) out.indices.insert(out.indices.end(), {a, c, b});
      if (dry(b, c, d)) out.indices.insert(out.indices.end(), {b, c, d});
    }
  return out;
}

}  // namespace eng
