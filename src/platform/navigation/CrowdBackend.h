// What the navigation world needs of a crowd library: a mesh baked from the scene's input, nearest
// points on it, and agents that walk paths in a crowd. The desktop runs it on Detour in this
// program (DetourCrowdBackend.cpp); the browser build hands it to the page's navigation module
// (web/PageCrowdBackend.cpp). Agents are numbered by the crowd's slots; every call on a slot the
// crowd does not hold does nothing, or answers false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/navigation/NavMeshBaker.h"
#include "platform/transform.h"

namespace eng {

// A polygon of the mesh, as the crowd library numbers it; 0 is none.
using NavPolygon = std::uint64_t;

// How one agent walks: sizes in metres, speeds in metres per second.
struct CrowdAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxAcceleration = 8.0f;
  float maxSpeed = 3.5f;
  float collisionQueryRange = 3.0f;    // neighbours are looked for this far
  float pathOptimizationRange = 15.0f;  // shortcuts are looked for this far ahead
  float separationWeight = 2.0f;
  bool lookForShortcuts = false;  // this step, straighten the path by line of sight
};

// Where an agent's path stands: none asked for, not found, planned, asked for and not yet looked at
// (a crowd step looks at a few requests), or waiting in the queue of long plans.
enum class CrowdTarget { None, Failed, Valid, Planning, Waiting };

// One agent as the last crowd step left it.
struct CrowdAgentState {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  CrowdTarget target = CrowdTarget::None;
  bool walking = false;  // active and on the mesh
  // The path's next corners reach its end (only once the end is near)...
  bool endInCorners = false;
  int corners = 0;
  // ...and the flat distance along them from the agent (to the path's end when there are none).
  float cornersLeft = 0.0f;
};

struct CrowdBakeCounts {
  int tiles = 0;
  int polygons = 0;
};

class CrowdBackend {
 public:
  virtual ~CrowdBackend() = default;

  // The mesh: baked afresh (the old one, its search and its crowd dropped first). False with the
  // reason in error when nothing usable came out.
  virtual bool bake(const NavMeshInput& input, const NavMeshBuildSettings& settings, CrowdBakeCounts& counts,
                    std::string& error) = 0;
  virtual void drop() = 0;
  virtual bool hasMesh() const = 0;
  // The nearest mesh point within halfExtents of point, and its polygon.
  virtual bool nearest(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh, NavPolygon& polygon) const = 0;

  // The crowd on the mesh: a new one replaces the old, whose agents are gone with it.
  virtual bool makeCrowd(int capacity, float maxAgentRadius) = 0;
  virtual bool hasCrowd() const = 0;
  // The agent's slot, or -1 when the crowd is full.
  virtual int addAgent(const Vec3& onMesh, const CrowdAgentParams& params) = 0;
  virtual void removeAgent(int slot) = 0;
  virtual void setParams(int slot, const CrowdAgentParams& params) = 0;
  virtual void step(float dt) = 0;
  virtual bool state(int slot, CrowdAgentState& out) const = 0;

  // Paths: a new plan to target on polygon; the plan dropped; the agent stood still.
  virtual bool requestMove(int slot, NavPolygon polygon, const Vec3& target) = 0;
  virtual void resetMove(int slot) = 0;
  virtual void halt(int slot) = 0;
  // Moves the end of a planned path along the ground to target, keeping the rest of the path. False
  // when the agent has no planned path or something stands between the old end and the new one
  // (then reached, if not null, says how far the ground led).
  virtual bool slideTarget(int slot, const Vec3& target, Vec3* reached) = 0;
  // Moves the agent along the ground to `to`, keeping its path. False when the crowd cannot: the
  // world then puts the agent down there afresh.
  virtual bool shove(int slot, const Vec3& to) = 0;
  // Along the planned path from the agent to its end; negative when not known.
  virtual float pathLength(int slot) const = 0;
};

// The crowd library of this build.
std::unique_ptr<CrowdBackend> makeCrowdBackend();

}  // namespace eng
