// Turns walkable triangles and obstacle footprints into a tiled navigation mesh. Plain computation,
// no scene access: the navigation world gathers the input and owns the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshObstacle.h"
#include "platform/transform.h"

class dtNavMesh;

namespace eng {

// Every size in metres. The defaults suit the hunting maps: a 500 m ground with a few hundred rocks
// bakes in well under a third of a second, and half-metre cells still keep a dinosaur's path clear of
// every rock.
enum class NavPartition { Watershed, Monotone, Layers };

struct NavMeshBuildSettings {
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  int tileSize = 128;           // cells along one side of a tile
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;  // cells
  int minRegionArea = 8;                // cells along the side of the smallest island kept
  int mergeRegionArea = 20;
  // Layers: nearly the polygons of the watershed at a fifth of its cost.
  NavPartition partition = NavPartition::Layers;
  // Tiles are baked side by side on this many threads (0: one per core, at most 8); the mesh is
  // the same whatever the count.
  int bakeThreads = 0;
};

struct NavMeshInput {
  std::vector<Vec3> triangles;  // three corners each
  std::vector<ObstacleFootprint> obstacles;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshHandle = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshBakeResult {
  NavMeshHandle mesh;  // null when nothing walkable came out
  int tiles = 0;       // tiles holding polygons
  int polygons = 0;
  std::string error;  // why the mesh is missing or incomplete; empty when all went well
};

class NavMeshBaker {
 public:
  static NavMeshBakeResult bake(const NavMeshInput& input, const NavMeshBuildSettings& settings);
};

}  // namespace eng
