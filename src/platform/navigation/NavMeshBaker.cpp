// The Recast bake, one square tile at a time: voxelise the walkable triangles, cut the obstacle
// footprints out, shrink the walkable area by the agent radius, then trace regions into polygons.
// Tiles are independent, so they bake on several threads and join the mesh in grid order.
#include "platform/navigation/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace eng {

// Turns triangles and obstacle footprints into a tiled Detour navigation mesh. NavMeshBaker::bake
// checks the settings, then BakeInput works out the grid, bounds and configuration once, and the
// workers only read it. bakeTiles gives each thread its own TileBaker, which takes a tile from
// triangles to a packed Detour block and leaves it in that tile's slot. The calling thread adds
// the blocks after all helpers have joined, so the mesh needs no lock. The deleters return Recast
// and Detour objects through the libraries' own free functions, on early returns too.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Polygon references are 32 bits: tile, polygon and salt bits share them, and Detour wants at
// least 10 salt bits.
constexpr int kRefBitsForTilesAndPolys = 22;
// Leaves at most 12 of the 22 bits for tiles, so a grid may have up to 4096 of them.
constexpr int kMinPolyBits = 10;
constexpr int kMaxBakeThreads = 8;

// The smallest number of bits that can number count things: 1 gives 0, 5 gives 3, 300 gives 9.
int bitsFor(unsigned int count) {
  int bits = 0;
  while ((1u << bits) < count) ++bits;
  return bits;
}

// A rectangle on the ground plane. Boxes that only touch count as overlapping, so a triangle on a
// tile's edge goes to both neighbours.
struct Box2 {
  float minX, minZ, maxX, maxZ;
  bool overlaps(const Box2& o) const { return minX <= o.maxX && maxX >= o.minX && minZ <= o.maxZ && maxZ >= o.minZ; }
};

// Has three outcomes: failed set, data filled, or neither, which means an empty tile and is no
// error. Until the mesh has taken the data, whoever holds this must free it.
struct TileData {
  unsigned char* data = nullptr;  // Detour tile data; the mesh owns it once added
  int size = 0;
  int polygons = 0;
  bool failed = false;
};

// Everything the tiles share, worked out once: the triangles with their walkable marks and bounds,
// the obstacle bounds, the tile grid and the Recast configuration.
struct BakeInput {
  // Keeps references, so the input and the settings must outlive this object. Without a whole
  // triangle, prepare returns early and leaves the grid at zero tiles, so callers check
  // triangleCount first.
  BakeInput(const NavMeshInput& in, const NavMeshBuildSettings& settings) : input(in), s(settings) { prepare(); }

  const NavMeshInput& input;
  const NavMeshBuildSettings& s;
  rcConfig base{};
  int triangleCount = 0;
  std::vector<float> verts;
  std::vector<unsigned char> areas;
  std::vector<Box2> bounds;
  std::vector<Box2> obstacleBounds;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  float tileWorld = 1.0f;
  int tilesX = 0;
  int tilesZ = 0;

  rcConfig tileConfig(int tx, int tz) const {
    rcConfig cfg = base;
    // Each tile is baked with a border on all sides, so its edge sees the neighbours' geometry.
    // With 64 cells of 0.2 and a border of 6 cells, tile 1 proper spans 12.8 to 25.6 from the
    // origin and is baked from 11.6 to 26.8.
    float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = bmin[0] + tx * tileWorld - border;
    cfg.bmin[1] = bmin[1];
    cfg.bmin[2] = bmin[2] + tz * tileWorld - border;
    cfg.bmax[0] = bmin[0] + (tx + 1) * tileWorld + border;
    cfg.bmax[1] = bmax[1];
    cfg.bmax[2] = bmin[2] + (tz + 1) * tileWorld + border;
    return cfg;
  }

 private:
  void prepare() {
    const auto& t = input.triangles;
    triangleCount = static_cast<int>(t.size() / 3);
    if (triangleCount == 0) return;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    verts.reserve(triangleCount * 9);
    for (int i = 0; i < triangleCount * 3; ++i) {
      const float c[3] = {t[i].x, t[i].y, t[i].z};
      for (int k = 0; k < 3; ++k) {
        verts.push_back(c[k]);
        lo[k] = std::min(lo[k], c[k]);
        hi[k] = std::max(hi[k], c[k]);
      }
    }
    std::vector<int> indices(triangleCount * 3);
    // The triangles share no vertices, so each index is simply its own position.
    for (int i = 0; i < triangleCount * 3; ++i) indices[i] = i;
    // Recast only marks the walkable triangles and leaves the others as they were, so all must
    // start as unwalkable. It judges by the upward normal: steep triangles and those facing down
    // stay unwalkable, which makes the winding matter.
    areas.assign(triangleCount, RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts.data(), triangleCount * 3, indices.data(), triangleCount,
                            areas.data());
    bounds.reserve(triangleCount);
    for (int i = 0; i < triangleCount; ++i) {
      const float* a = &verts[i * 9];
      bounds.push_back({std::min({a[0], a[3], a[6]}), std::min({a[2], a[5], a[8]}), std::max({a[0], a[3], a[6]}),
                        std::max({a[2], a[5], a[8]})});
    }
    for (const auto& o : input.obstacles) {
      // Starts inside out, so an obstacle with an empty outline overlaps no tile.
      Box2 b{1e30f, 1e30f, -1e30f, -1e30f};
      for (Vec2 p : o.outline)
        b = {std::min(b.minX, p.x), std::min(b.minZ, p.y), std::max(b.maxX, p.x), std::max(b.maxZ, p.y)};
      obstacleBounds.push_back(b);
    }

    bmin[0] = lo[0];
    // The margins below and above keep the lowest and highest ground inside the voxel volume, with
    // headroom for an agent on top.
    bmin[1] = lo[1] - 1.0f;
    bmin[2] = lo[2];
    bmax[0] = hi[0];
    bmax[1] = hi[1] + s.agentHeight + 1.0f;
    bmax[2] = hi[2];
    tileWorld = s.tileSize * s.cellSize;
    // Rounds up, so the last tile may reach past the geometry: 30 metres at 12.8 a tile gives 3.
    // Flat extents still get one tile.
    tilesX = std::max(1, static_cast<int>(std::ceil((hi[0] - lo[0]) / tileWorld)));
    tilesZ = std::max(1, static_cast<int>(std::ceil((hi[2] - lo[2]) / tileWorld)));

    base.cs = s.cellSize;
    base.ch = s.cellHeight;
    base.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets the agent through a
    // tighter gap or up a higher step than its settings allow. A radius of 0.5 with cells of 0.2
    // becomes 3 cells; a climb of 0.4 with cell height 0.15 becomes 2.
    base.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    base.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    base.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    base.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    base.maxSimplificationError = s.maxSimplificationError;
    // The region settings are side lengths in cells, while Recast wants areas: 8 becomes 64 cells.
    base.minRegionArea = s.minRegionArea * s.minRegionArea;
    base.mergeRegionArea = s.mergeRegionArea * s.mergeRegionArea;
    // Detour's own limit of vertices per polygon.
    base.maxVertsPerPoly = 6;
    base.tileSize = s.tileSize;
    // Erosion also eats inwards from the edge of the voxel grid. A border wider than the radius
    // takes that loss, so the tile proper keeps its ground right up to its neighbour.
    base.borderSize = base.walkableRadius + 3;
    base.width = base.tileSize + base.borderSize * 2;
    base.height = base.width;
    base.detailSampleDist = s.cellSize * 6.0f;
    base.detailSampleMaxError = s.cellHeight;
  }
};

// One thread's worker: a Recast context and scratch lists, reused tile after tile.
class TileBaker {
 public:
  // The context and the lists change with every bake, so a baker must stay on one thread.
  explicit TileBaker(const BakeInput& in) : in_(in) {}

  TileData bake(int tx, int tz) {
    rcConfig cfg = in_.tileConfig(tx, tz);
    Box2 area{cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2]};
    TileData out;
    // From here on, returning out reports a failure, while returning a fresh TileData reports an
    // empty tile.
    out.failed = true;  // until the tile is through

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return out;
    if (!gatherTriangles(area)) return TileData{};
    if (!rcRasterizeTriangles(&ctx_, in_.verts.data(), in_.triangleCount * 3, triangles_.data(), areas_.data(),
                              static_cast<int>(areas_.size()), *solid, cfg.walkableClimb))
      return out;
    // Runs before the ledge filter, because it can make spans walkable again that the ledge filter
    // has to rule out.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return out;
    // The compact field holds its own copy of what is needed, so the larger one is freed early;
    // several threads may hold one each.
    solid.reset();
    // Obstacles go in before the erosion, so the agent radius is kept clear around them too.
    carveObstacles(area, cfg, *chf);
    // Regions are traced on what the erosion leaves, so the partition has to come second.
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf) || !partition(cfg, *chf)) return out;

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return out;
    if (contours->nconts == 0) return TileData{};
    std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!polys || !detail || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx_, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
      return out;
    if (polys->npolys == 0) return TileData{};
    // Detour numbers a tile's vertices with 16 bits, so a mesh this large can't be packed.
    if (polys->nverts >= 0xffff) return out;
    return package(tx, tz, *polys, *detail);
  }

 private:
  // False when no triangle reaches this tile: an empty tile, not a failure.
  bool gatherTriangles(const Box2& area) {
    triangles_.clear();
    areas_.clear();
    for (int i = 0; i < in_.triangleCount; ++i)
      if (in_.bounds[i].overlaps(area)) {
        // The indices point into the shared vertex list, so no vertices are copied per tile.
        // Unwalkable triangles are taken too, since they still block the space they fill. The two
        // lists must grow together, one area for three indices.
        triangles_.insert(triangles_.end(), {i * 3, i * 3 + 1, i * 3 + 2});
        areas_.push_back(in_.areas[i]);
      }
    return !areas_.empty();
  }

  void carveObstacles(const Box2& area, const rcConfig& cfg, rcCompactHeightfield& chf) {
    for (std::size_t i = 0; i < in_.input.obstacles.size(); ++i) {
      const ObstacleFootprint& o = in_.input.obstacles[i];
      if (o.outline.size() < 3 || !in_.obstacleBounds[i].overlaps(area)) continue;
      outline_.clear();
      // Recast reads only x and z of the outline; the height range comes from the two values
      // passed below. With a bottom of 2.0 and a climb of 2 cells of 0.15, marking starts at 1.7.
      for (Vec2 p : o.outline) outline_.insert(outline_.end(), {p.x, o.bottom, p.y});
      // Reach down by a step height, so the ground a rock stands on is caught.
      rcMarkConvexPolyArea(&ctx_, outline_.data(), static_cast<int>(o.outline.size()),
                           o.bottom - cfg.walkableClimb * cfg.ch, o.top, RC_NULL_AREA, chf);
    }
  }

  bool partition(const rcConfig& cfg, rcCompactHeightfield& chf) {
    // Only the watershed needs the distance field, and it must be built before the regions. A
    // value outside the enum falls through to false and fails the tile.
    switch (in_.s.partition) {
      case NavPartition::Watershed:
        return rcBuildDistanceField(&ctx_, chf) &&
               rcBuildRegions(&ctx_, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      case NavPartition::Monotone:
        return rcBuildRegionsMonotone(&ctx_, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      case NavPartition::Layers:
        return rcBuildLayerRegions(&ctx_, chf, cfg.borderSize, cfg.minRegionArea);
    }
    return false;
  }

  TileData package(int tx, int tz, rcPolyMesh& polys, const rcPolyMeshDetail& detail) {
    // Detour's default query filter passes over polygons without flags, so walkable ones need at
    // least one bit set.
    for (int i = 0; i < polys.npolys; ++i) polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = polys.verts;
    p.vertCount = polys.nverts;
    p.polys = polys.polys;
    p.polyAreas = polys.areas;
    p.polyFlags = polys.flags;
    p.polyCount = polys.npolys;
    p.nvp = polys.nvp;
    p.detailMeshes = detail.meshes;
    p.detailVerts = detail.verts;
    p.detailVertsCount = detail.nverts;
    p.detailTris = detail.tris;
    p.detailTriCount = detail.ntris;
    // Detour takes these in world units, unlike the cell counts in the Recast configuration.
    p.walkableHeight = in_.s.agentHeight;
    p.walkableRadius = in_.s.agentRadius;
    p.walkableClimb = in_.s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    // The contour step has already taken the border off these bounds, so they are the tile's own.
    rcVcopy(p.bmin, polys.bmin);
    rcVcopy(p.bmax, polys.bmax);
    p.cs = in_.base.cs;
    p.ch = in_.base.ch;
    p.buildBvTree = true;
    TileData out;
    out.polygons = polys.npolys;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) out.failed = true;
    return out;
  }

  const BakeInput& in_;
  rcContext ctx_{false};
  std::vector<int> triangles_;
  std::vector<unsigned char> areas_;
  std::vector<float> outline_;
};

// The cell sizes are divided by later, so zero must not pass. Each test is written so that NaN
// fails it.
bool settingsSound(const NavMeshBuildSettings& s) {
  return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
         s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f && s.tileSize >= 16 &&
         s.tileSize <= 1024 && s.maxEdgeLength >= 0.0f && s.maxSimplificationError >= 0.0f;
}

int threadCount(const NavMeshBuildSettings& s, int tiles) {
  // The hardware count may be 0 when unknown; the clamp turns that into 1. With 16 hardware
  // threads, 5 tiles get 5 threads and 40 tiles get 8.
  int wanted = s.bakeThreads > 0 ? s.bakeThreads : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(std::min(wanted, tiles), 1, kMaxBakeThreads);
}

// Every tile of the grid, baked by a few workers taking the next tile in turn; the slots are in grid
// order, so the mesh comes out the same however the work was shared.
std::vector<TileData> bakeTiles(const BakeInput& in, int threads) {
  // Sized in full before any thread starts and never resized, so workers can write their own slots
  // without a lock.
  std::vector<TileData> tiles(static_cast<std::size_t>(in.tilesX) * in.tilesZ);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    TileBaker baker(in);
    // The atomic counter hands out each index once. In a grid 3 tiles wide, index 7 is x 1, z 2.
    for (std::size_t i = next++; i < tiles.size(); i = next++)
      tiles[i] = baker.bake(static_cast<int>(i % in.tilesX), static_cast<int>(i / in.tilesX));
  };
  std::vector<std::thread> helpers;
  // Counts from 1 because the calling thread works too; one thread starts no helpers.
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so all must end before it returns.
  for (auto& h : helpers) h.join();
  return tiles;
}

}  // namespace

// A result can carry both a mesh and an error, when some tiles failed and others were added; a
// missing mesh is what marks a complete failure.
NavMeshBakeResult NavMeshBaker::bake(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
  NavMeshBakeResult result;
  if (!settingsSound(settings)) {
    result.error = "the build settings are out of range";
    return result;
  }
  BakeInput in(input, settings);
  if (in.triangleCount == 0) {
    result.error = "there is no walkable geometry";
    return result;
  }

  // A grid of 20 by 15 is 300 tiles, taking 9 bits and leaving 13: room for 512 tiles of up to
  // 8192 polygons each.
  int tileBits = bitsFor(static_cast<unsigned>(in.tilesX * in.tilesZ));
  int polyBits = kRefBitsForTilesAndPolys - tileBits;
  if (polyBits < kMinPolyBits) {
    result.error = "the walkable ground spans too many tiles";
    return result;
  }
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  // Must be the same origin and tile size that tileConfig uses, or Detour would look for positions
  // in the wrong tiles.
  rcVcopy(params.orig, in.bmin);
  params.tileWidth = in.tileWorld;
  params.tileHeight = in.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  NavMeshHandle mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    result.error = "the navigation mesh could not be set up";
    return result;
  }

  int failedTiles = 0;
  for (TileData& tile : bakeTiles(in, threadCount(settings, in.tilesX * in.tilesZ))) {
    // The polygon limit is tested before adding, because a higher index would not fit in the
    // reference bits.
    if (tile.failed || tile.polygons > params.maxPolys ||
        (tile.data && dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr)))) {
      ++failedTiles;
      // The mesh takes ownership only when adding succeeds, so a refused block is still ours to
      // free.
      dtFree(tile.data);
      continue;
    }
    if (!tile.data) continue;
    ++result.tiles;
    result.polygons += tile.polygons;
  }
  if (failedTiles > 0) result.error = std::to_string(failedTiles) + " tiles failed to build";
  // With no tile added, the local handle frees the empty mesh on return. A message about failed
  // tiles is kept over the general one.
  if (result.tiles == 0) {
    if (result.error.empty()) result.error = "no walkable area is left after the obstacles and the agent radius";
    return result;
  }
  result.mesh = std::move(mesh);
  return result;
}

}  // namespace eng
