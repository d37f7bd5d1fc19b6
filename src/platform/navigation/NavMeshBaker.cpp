// The Recast bake, one square tile at a time: voxelise the walkable triangles, cut the obstacle
// footprints out, shrink the walkable area by the agent radius, then trace regions into polygons.
#include "platform/navigation/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

struct FreeHeightfield { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct FreeCompact { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeContours { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePolyMesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct FreeDetail { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Polygon references are 32 bits: tile, polygon and salt bits share them, and Detour wants at
// least 10 salt bits.
constexpr int kRefBitsForTilesAndPolys = 22;
constexpr int kMinPolyBits = 10;

int bitsFor(unsigned int count) {
  int bits = 0;
  while ((1u << bits) < count) ++bits;
  return bits;
}

struct Box2 {
  float minX, minZ, maxX, maxZ;
  bool overlaps(const Box2& o) const { return minX <= o.maxX && maxX >= o.minX && minZ <= o.maxZ && maxZ >= o.minZ; }
};

struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  bool failed = false;
};

class TileBaker {
 public:
  TileBaker(const NavMeshInput& input, const NavMeshBuildSettings& s) : input_(input), s_(s) { prepare(); }

  bool empty() const { return triangleCount_ == 0; }
  const float* origin() const { return bmin_; }
  float tileWorld() const { return tileWorld_; }
  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }

  TileData bake(int tx, int tz) {
    rcConfig cfg = tileConfig(tx, tz);
    Box2 area{cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2]};
    TileData out;

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
      out.failed = true;
      return out;
    }
    if (!rasterize(area, cfg, *solid)) return out;
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
      out.failed = true;
      return out;
    }
    solid.reset();
    // Obstacles go in before the erosion, so the agent radius is kept clear around them too.
    carveObstacles(area, cfg, *chf);
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx_, *chf) ||
        !rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
      out.failed = true;
      return out;
    }

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
      out.failed = true;
      return out;
    }
    if (contours->nconts == 0) return out;
    std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!polys || !detail || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx_, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
      out.failed = true;
      return out;
    }
    if (polys->npolys == 0) return out;
    if (polys->nverts >= 0xffff) {
      out.failed = true;
      return out;
    }
    return package(tx, tz, *polys, *detail);
  }

 private:
  void prepare() {
    const auto& t = input_.triangles;
    triangleCount_ = static_cast<int>(t.size() / 3);
    if (triangleCount_ == 0) return;
    verts_.reserve(triangleCount_ * 9);
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < triangleCount_ * 3; ++i) {
      const Vec3& v = t[i];
      const float c[3] = {v.x, v.y, v.z};
      for (int k = 0; k < 3; ++k) {
        verts_.push_back(c[k]);
        lo[k] = std::min(lo[k], c[k]);
        hi[k] = std::max(hi[k], c[k]);
      }
    }
    indices_.resize(triangleCount_ * 3);
    for (int i = 0; i < triangleCount_ * 3; ++i) indices_[i] = i;
    areas_.assign(triangleCount_, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx_, s_.agentMaxSlope, verts_.data(), triangleCount_ * 3, indices_.data(),
                            triangleCount_, areas_.data());
    bounds_.reserve(triangleCount_);
    for (int i = 0; i < triangleCount_; ++i) {
      const float* a = &verts_[i * 9];
      bounds_.push_back({std::min({a[0], a[3], a[6]}), std::min({a[2], a[5], a[8]}),
                         std::max({a[0], a[3], a[6]}), std::max({a[2], a[5], a[8]})});
    }
    obstacleBounds_.reserve(input_.obstacles.size());
    for (const auto& o : input_.obstacles) {
      Box2 b{1e30f, 1e30f, -1e30f, -1e30f};
      for (Vec2 p : o.outline) b = {std::min(b.minX, p.x), std::min(b.minZ, p.y), std::max(b.maxX, p.x), std::max(b.maxZ, p.y)};
      obstacleBounds_.push_back(b);
    }

    bmin_[0] = lo[0];
    bmin_[1] = lo[1] - 1.0f;
    bmin_[2] = lo[2];
    bmax_[0] = hi[0];
    bmax_[1] = hi[1] + s_.agentHeight + 1.0f;
    bmax_[2] = hi[2];
    tileWorld_ = s_.tileSize * s_.cellSize;
    tilesX_ = std::max(1, static_cast<int>(std::ceil((hi[0] - lo[0]) / tileWorld_)));
    tilesZ_ = std::max(1, static_cast<int>(std::ceil((hi[2] - lo[2]) / tileWorld_)));

    base_ = {};
    base_.cs = s_.cellSize;
    base_.ch = s_.cellHeight;
    base_.walkableSlopeAngle = s_.agentMaxSlope;
    base_.walkableHeight = static_cast<int>(std::ceil(s_.agentHeight / s_.cellHeight));
    base_.walkableClimb = static_cast<int>(std::floor(s_.agentMaxClimb / s_.cellHeight));
    base_.walkableRadius = static_cast<int>(std::ceil(s_.agentRadius / s_.cellSize));
    base_.maxEdgeLen = static_cast<int>(s_.maxEdgeLength / s_.cellSize);
    base_.maxSimplificationError = s_.maxSimplificationError;
    base_.minRegionArea = s_.minRegionArea * s_.minRegionArea;
    base_.mergeRegionArea = s_.mergeRegionArea * s_.mergeRegionArea;
    base_.maxVertsPerPoly = 6;
    base_.tileSize = s_.tileSize;
    base_.borderSize = base_.walkableRadius + 3;
    base_.width = base_.tileSize + base_.borderSize * 2;
    base_.height = base_.width;
    base_.detailSampleDist = s_.cellSize * 6.0f;
    base_.detailSampleMaxError = s_.cellHeight;
  }

  rcConfig tileConfig(int tx, int tz) const {
    rcConfig cfg = base_;
    float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = bmin_[0] + tx * tileWorld_ - border;
    cfg.bmin[1] = bmin_[1];
    cfg.bmin[2] = bmin_[2] + tz * tileWorld_ - border;
    cfg.bmax[0] = bmin_[0] + (tx + 1) * tileWorld_ + border;
    cfg.bmax[1] = bmax_[1];
    cfg.bmax[2] = bmin_[2] + (tz + 1) * tileWorld_ + border;
    return cfg;
  }

  // False when no triangle reaches this tile (an empty tile, not a failure).
  bool rasterize(const Box2& area, const rcConfig& cfg, rcHeightfield& solid) {
    tileTriangles_.clear();
    tileAreas_.clear();
    for (int i = 0; i < triangleCount_; ++i)
      if (bounds_[i].overlaps(area)) {
        tileTriangles_.insert(tileTriangles_.end(), {i * 3, i * 3 + 1, i * 3 + 2});
        tileAreas_.push_back(areas_[i]);
      }
    if (tileAreas_.empty()) return false;
    return rcRasterizeTriangles(&ctx_, verts_.data(), triangleCount_ * 3, tileTriangles_.data(), tileAreas_.data(),
                                static_cast<int>(tileAreas_.size()), solid, cfg.walkableClimb);
  }

  void carveObstacles(const Box2& area, const rcConfig& cfg, rcCompactHeightfield& chf) {
    std::vector<float> outline;
    for (std::size_t i = 0; i < input_.obstacles.size(); ++i) {
      const ObstacleFootprint& o = input_.obstacles[i];
      if (o.outline.size() < 3 || !obstacleBounds_[i].overlaps(area)) continue;
      outline.clear();
      for (Vec2 p : o.outline) outline.insert(outline.end(), {p.x, o.bottom, p.y});
      // Reach down by a step height, so the ground a rock stands on is caught.
      rcMarkConvexPolyArea(&ctx_, outline.data(), static_cast<int>(o.outline.size()), o.bottom - cfg.walkableClimb * cfg.ch,
                           o.top, RC_NULL_AREA, chf);
    }
  }

  TileData package(int tx, int tz, rcPolyMesh& polys, const rcPolyMeshDetail& detail) {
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
    p.walkableHeight = s_.agentHeight;
    p.walkableRadius = s_.agentRadius;
    p.walkableClimb = s_.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, polys.bmin);
    rcVcopy(p.bmax, polys.bmax);
    p.cs = base_.cs;
    p.ch = base_.ch;
    p.buildBvTree = true;
    TileData out;
    out.polygons = polys.npolys;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) out.failed = true;
    return out;
  }

  const NavMeshInput& input_;
  const NavMeshBuildSettings& s_;
  rcContext ctx_{false};
  rcConfig base_{};
  int triangleCount_ = 0;
  std::vector<float> verts_;
  std::vector<int> indices_;
  std::vector<unsigned char> areas_;
  std::vector<Box2> bounds_;
  std::vector<Box2> obstacleBounds_;
  std::vector<int> tileTriangles_;
  std::vector<unsigned char> tileAreas_;
  float bmin_[3] = {0, 0, 0};
  float bmax_[3] = {0, 0, 0};
  float tileWorld_ = 1.0f;
  int tilesX_ = 0;
  int tilesZ_ = 0;
};

bool settingsSound(const NavMeshBuildSettings& s) {
  return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
         s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f && s.tileSize >= 16 &&
         s.tileSize <= 1024 && s.maxEdgeLength >= 0.0f && s.maxSimplificationError >= 0.0f;
}

}  // namespace

NavMeshBakeResult NavMeshBaker::bake(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
  NavMeshBakeResult result;
  if (!settingsSound(settings)) {
    result.error = "the build settings are out of range";
    return result;
  }
  TileBaker baker(input, settings);
  if (baker.empty()) {
    result.error = "there is no walkable geometry";
    return result;
  }

  int tileBits = bitsFor(static_cast<unsigned>(baker.tilesX() * baker.tilesZ()));
  int polyBits = kRefBitsForTilesAndPolys - tileBits;
  if (polyBits < kMinPolyBits) {
    result.error = "the walkable ground spans too many tiles";
    return result;
  }
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  rcVcopy(params.orig, baker.origin());
  params.tileWidth = baker.tileWorld();
  params.tileHeight = baker.tileWorld();
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  NavMeshHandle mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    result.error = "the navigation mesh could not be set up";
    return result;
  }

  int failedTiles = 0;
  for (int tz = 0; tz < baker.tilesZ(); ++tz)
    for (int tx = 0; tx < baker.tilesX(); ++tx) {
      TileData tile = baker.bake(tx, tz);
      if (tile.failed || tile.polygons > params.maxPolys) {
        ++failedTiles;
        dtFree(tile.data);
        continue;
      }
      if (!tile.data) continue;
      if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        ++failedTiles;
        dtFree(tile.data);
        continue;
      }
      ++result.tiles;
      result.polygons += tile.polygons;
    }
  if (failedTiles > 0) result.error = std::to_string(failedTiles) + " tiles failed to build";
  if (result.tiles == 0) {
    if (result.error.empty()) result.error = "no walkable area is left after the obstacles and the agent radius";
    return result;
  }
  result.mesh = std::move(mesh);
  return result;
}

}  // namespace eng
