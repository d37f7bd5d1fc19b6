// A square grid of ground heights made from a seed and a few shape numbers: rolling hills of
// layered noise, ridges for a mountain, a rising rim at the map's edge or a ring of cliffs, and
// flattened clearings, worn paths, river beds and lake hollows cut into it. Plain data, no scene
// access: the terrain drawer, the physics collider and the navigation mesh all read the same grid,
// so the ground is walked, hit and drawn in the same place.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/transform.h"

namespace eng {

// A line across the ground (a path or a river): its centre line in (x, z) and its width.
struct TerrainStroke {
  std::vector<Vec2> points;
  float width = 4.0f;
  // A graded path runs straight from the height at one end to the height at the other (cut
  // through a ridge, banked over a hollow) rather than following the hills.
  bool graded = false;
};

// A round patch of ground (a clearing or a lake): centre (x, z) and radius.
struct TerrainDisc {
  Vec2 centre{0.0f};
  float radius = 10.0f;
};

struct TerrainShape {
  std::uint32_t seed = 1;
  float size = 640.0f;    // metres across (rounded up to whole chunks of the grid)
  float spacing = 2.0f;   // metres between grid points
  float baseHeight = 4.0f;
  float hillHeight = 14.0f;  // reach of the rolling hills above and below the base
  float hillScale = 160.0f;  // metres from one hill to the next
  int octaves = 5;
  float roughness = 0.5f;    // share each finer layer of noise keeps
  float ridgeHeight = 0.0f;  // sharp ridges (the mountain), metres
  float ridgeScale = 220.0f;
  float edgeRise = 18.0f;    // the map's border rises into hills over edgeWidth
  float edgeWidth = 50.0f;
  float cliffHeight = 0.0f;  // a ring of cliffs round the middle (the arena)
  float cliffRadius = 200.0f;
  float cliffWidth = 14.0f;
  float floorHeight = 0.0f;  // lowest the hills go (water stays in the river and lakes only)
  float waterLevel = 0.0f;
  bool hasWater = false;
  float riverDepth = 2.5f;   // below the water line at the middle of the bed
  std::vector<TerrainStroke> paths;
  std::vector<TerrainStroke> rivers;
  std::vector<TerrainDisc> lakes;
  std::vector<TerrainDisc> clearings;
};

// Walkable ground of the grid as triangles for the navigation mesh: steep ground is left to the
// baker's slope limit; triangles under water are left out.
struct TerrainTriangles {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
};

class Heightfield {
 public:
  static constexpr int kChunkCells = 32;  // the grid is made of whole chunks of this many cells

  // The grid of the shape; every number is used as given (the scene reader checks them).
  static Heightfield generate(const TerrainShape& shape);
  // A flat grid (tests, and the fallback when a scene's shape cannot be read).
  static Heightfield flat(float size, float spacing, float height);

  int columns() const { return columns_; }  // grid points along x
  int rows() const { return rows_; }        // grid points along z
  float spacing() const { return spacing_; }
  Vec2 origin() const { return origin_; }  // (x, z) of the first grid point
  Vec2 extent() const;                     // metres across in x and z
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  const std::vector<float>& heights() const { return heights_; }
  // How worn each grid point is (1 on a path or in a clearing, 0 in the wild): drawn as dirt.
  const std::vector<float>& wear() const { return wear_; }
  float heightAtPoint(int i, int j) const;  // clamped to the grid
  float wearAtPoint(int i, int j) const;
  Vec3 pointAt(int i, int j) const;

  // The ground's height under (x, z), on the same two triangles per cell the collider and the
  // drawer use (split from the cell's (+x, -z) corner to its (-x, +z) corner); clamped to the grid.
  float heightAt(float x, float z) const;
  Vec3 normalAt(float x, float z) const;
  // 0 on level ground, 1 on a wall: one minus the normal's upward share.
  float slopeAt(float x, float z) const;
  bool inside(float x, float z, float margin = 0.0f) const;
  // Distance in (x, z) from the nearest path's centre line (a large number without paths).
  float pathDistance(float x, float z) const;

  bool hasWater() const { return hasWater_; }
  float waterLevel() const { return waterLevel_; }
  bool underWater(float x, float z, float margin = 0.0f) const;

  // The triangles a creature may walk on, `step` grid cells to a triangle side.
  TerrainTriangles walkableTriangles(int step = 1) const;

 private:
  int columns_ = 0, rows_ = 0;
  float spacing_ = 1.0f;
  Vec2 origin_{0.0f};
  float minHeight_ = 0.0f, maxHeight_ = 0.0f;
  bool hasWater_ = false;
  float waterLevel_ = 0.0f;
  std::vector<float> heights_;
  std::vector<float> wear_;
  std::vector<TerrainStroke> paths_;
  void updateRange();
};

// Distance in (x, z) from p to the poly-line (a large number for an empty line).
float distanceToLine(const std::vector<Vec2>& line, Vec2 p);

}  // namespace eng
