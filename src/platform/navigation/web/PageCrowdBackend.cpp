// The browser's crowd: Recast, Detour and the Detour crowd run in the page's navigation module
// (web/dino-navigation.js, on the npm package's wasm build of the library), reached through a few
// calls of plain numbers. Without that module (it failed to load) no mesh bakes, and the world says
// so.
#include <emscripten.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/CrowdBackend.h"

namespace eng {

namespace {

// The page's module, one call each; numbers in, numbers out (through `out`).
// clang-format off
EM_JS(int, navAvailable, (), { return Module.dinoNavigation && Module.dinoNavigation.available() ? 1 : 0; });
// Checks for the module itself, so it works with the module absent. The calls below it go straight
// to the module: the class must have seen navAvailable succeed, or hold a set mesh_ or crowd_,
// before it makes them.
EM_JS(void, navDrop, (), { if (Module.dinoNavigation) Module.dinoNavigation.drop(); });
// Pointers arrive as byte addresses, and >> 2 turns them into indices of 4-byte elements: address
// 1024 is HEAPF32[256]. The subarray views share memory with the caller's vectors, so they hold
// good only during the call. The order of names must match the order recastConfig fills. A string
// answer means failure and is cut to fit errorSize, terminator included.
EM_JS(int, navBake, (const float* triangles, int floats, const float* obstacles, int obstacleFloats,
                     const float* config, int* out, char* error, int errorSize), {
  const names = ['cs', 'ch', 'walkableSlopeAngle', 'walkableHeight', 'walkableClimb', 'walkableRadius',
                 'maxEdgeLen', 'maxSimplificationError', 'minRegionArea', 'mergeRegionArea', 'maxVertsPerPoly',
                 'tileSize', 'borderSize', 'detailSampleDist', 'detailSampleMaxError'];
  const settings = {};
  names.forEach((name, i) => { settings[name] = HEAPF32[(config >> 2) + i]; });
  const answer = Module.dinoNavigation.bake(HEAPF32.subarray(triangles >> 2, (triangles >> 2) + floats),
                                            HEAPF32.subarray(obstacles >> 2, (obstacles >> 2) + obstacleFloats), settings);
  if (typeof answer === 'string') { stringToUTF8(answer, error, errorSize); return 0; }
  HEAP32[out >> 2] = answer[0];
  HEAP32[(out >> 2) + 1] = answer[1];
  return 1;
});
// Returns the polygon's reference, or 0 when nothing was found; out is then left unwritten.
EM_JS(int, navNearest, (float x, float y, float z, float ex, float ey, float ez, float* out), {
  const found = Module.dinoNavigation.nearest(x, y, z, ex, ey, ez);
  if (!found) return 0;
  HEAPF32[out >> 2] = found[1];
  HEAPF32[(out >> 2) + 1] = found[2];
  HEAPF32[(out >> 2) + 2] = found[3];
  return found[0];
});
EM_JS(int, navCrowd, (int capacity, float maxRadius, int divs, int rings, int depth), {
  return Module.dinoNavigation.crowd(capacity, maxRadius, [divs, rings, depth]) ? 1 : 0;
});
// Array.from copies the eight numbers out of the heap, since params points at a local array of the
// C++ caller that is gone after the call. The 8 here and in navSetParams must match the size
// pageParams returns.
EM_JS(int, navAddAgent, (float x, float y, float z, const float* params), {
  return Module.dinoNavigation.addAgent(x, y, z, Array.from(HEAPF32.subarray(params >> 2, (params >> 2) + 8)));
});
EM_JS(void, navRemoveAgent, (int slot), { Module.dinoNavigation.removeAgent(slot); });
EM_JS(void, navSetParams, (int slot, const float* params), {
  Module.dinoNavigation.setParams(slot, Array.from(HEAPF32.subarray(params >> 2, (params >> 2) + 8)));
});
EM_JS(void, navUpdate, (float dt), { Module.dinoNavigation.update(dt); });
// Writes as many floats as the module hands back, so out must have room for the whole record;
// state() passes 15.
EM_JS(int, navAgent, (int slot, float* out), {
  const state = Module.dinoNavigation.agent(slot);
  if (!state) return 0;
  for (let i = 0; i < state.length; ++i) HEAPF32[(out >> 2) + i] = state[i];
  return 1;
});
EM_JS(int, navRequestMove, (int slot, int ref, float x, float y, float z), {
  return Module.dinoNavigation.requestMove(slot, ref, x, y, z) ? 1 : 0;
});
EM_JS(void, navResetMove, (int slot), { Module.dinoNavigation.resetMove(slot); });
EM_JS(void, navHalt, (int slot), { Module.dinoNavigation.halt(slot); });
// Without an answer out keeps what the caller put there, which slideTarget relies on.
EM_JS(int, navSlide, (int slot, float x, float y, float z, float slack, float* out), {
  const answer = Module.dinoNavigation.slideTarget(slot, x, y, z, slack);
  if (!answer) return 0;
  HEAPF32[out >> 2] = answer[1];
  HEAPF32[(out >> 2) + 1] = answer[2];
  HEAPF32[(out >> 2) + 2] = answer[3];
  return answer[0];
});
EM_JS(float, navPathLength, (int slot), { return Module.dinoNavigation.pathLength(slot); });
// clang-format on

constexpr int kAvoidanceDivs = 5, kAvoidanceRings = 2, kAvoidanceDepth = 2;
constexpr float kSlideSlack = 0.01f;

// Detour's crowd flags and states, as the page's module passes them on.
constexpr int kAnticipateTurns = 1, kObstacleAvoidance = 2, kSeparation = 4, kOptimizeVisibility = 8,
              kOptimizeTopology = 16;
// Adds up to 23 (1 + 16 + 2 + 4). The visibility flag is left out because pageParams decides it
// for each agent, giving 31 when it is on.
constexpr int kSteeringFlags = kAnticipateTurns | kOptimizeTopology | kObstacleAvoidance | kSeparation;
constexpr int kStateWalking = 1;

// Both waiting states, 4 and 5, read as one to the caller; 0 and any number not listed become
// None.
CrowdTarget targetOf(int state) {
  switch (state) {
    case 1: return CrowdTarget::Failed;
    case 2: return CrowdTarget::Valid;
    case 3: return CrowdTarget::Planning;
    case 4:
    case 5: return CrowdTarget::Waiting;
    default: return CrowdTarget::None;
  }
}

// The order is a contract with the page's module, which gets bare numbers without names. The flags
// travel as a float, which holds such small integers exactly.
std::array<float, 8> pageParams(const CrowdAgentParams& p) {
  const int flags = kSteeringFlags | (p.lookForShortcuts ? kOptimizeVisibility : 0);
  return {p.radius, p.height, p.maxAcceleration, p.maxSpeed, p.collisionQueryRange, p.pathOptimizationRange,
          p.separationWeight, static_cast<float>(flags)};
}

// Recast's numbers, in cells, as the desktop's baker works them out from the settings.
std::array<float, 15> recastConfig(const NavMeshBuildSettings& s) {
  // Rounded up so the mesh keeps at least the agent's radius from walls: 0.5 m with 0.3 m cells is
  // 1.67, so 2 cells, and the border below becomes 5.
  const float walkableRadius = std::ceil(s.agentRadius / s.cellSize);
  // Same order as the names in navBake. Height rounds up and climb rounds down, both to the
  // cautious side: with 0.2 m cells a height of 1.9 gives 10 and a climb of 0.5 gives 2. Region
  // sizes are squared into cell counts, so 8 becomes 64.
  return {s.cellSize,
          s.cellHeight,
          s.agentMaxSlope,
          std::ceil(s.agentHeight / s.cellHeight),
          std::floor(s.agentMaxClimb / s.cellHeight),
          walkableRadius,
          std::floor(s.maxEdgeLength / s.cellSize),
          s.maxSimplificationError,
          static_cast<float>(s.minRegionArea * s.minRegionArea),
          static_cast<float>(s.mergeRegionArea * s.mergeRegionArea),
          6.0f,
          static_cast<float>(s.tileSize),
          walkableRadius + 3.0f,
          s.cellSize * 6.0f,
          s.cellHeight};
}

// Triangles as x y z per corner; obstacles as [corners, bottom, top, x z ...] per footprint.
std::vector<float> flatTriangles(const NavMeshInput& input) {
  std::vector<float> out;
  // The input lists corners, not triangles, so each entry makes three floats and a triangle takes
  // nine.
  out.reserve(input.triangles.size() * 3);
  for (const Vec3& corner : input.triangles) out.insert(out.end(), {corner.x, corner.y, corner.z});
  return out;
}

std::vector<float> flatObstacles(const NavMeshInput& input) {
  std::vector<float> out;
  for (const ObstacleFootprint& footprint : input.obstacles) {
    // The corner count leads so the reader can tell where the next footprint starts: four corners
    // take 3 + 8 = 11 floats.
    out.insert(out.end(), {static_cast<float>(footprint.outline.size()), footprint.bottom, footprint.top});
    // The outline is flat, so its y is the world's z.
    for (Vec2 p : footprint.outline) out.insert(out.end(), {p.x, p.y});
  }
  return out;
}

// The mesh and crowd live in the page, and its calls carry no handle to them. This side keeps just
// two flags, tested before the module is called; crowd_ is set only while mesh_ is.
class PageCrowdBackend final : public CrowdBackend {
 public:
  bool bake(const NavMeshInput& input, const NavMeshBuildSettings& settings, CrowdBakeCounts& counts,
            std::string& error) override {
    // The old mesh and crowd go first, so a failed bake leaves neither behind.
    drop();
    if (!navAvailable()) {
      error = "the page's navigation module is not loaded; agents stay where they stand";
      return false;
    }
    // Named locals, because navBake reads their memory directly and they must live until it
    // returns.
    const std::vector<float> triangles = flatTriangles(input), obstacles = flatObstacles(input);
    const std::array<float, 15> config = recastConfig(settings);
    int answer[2] = {0, 0};
    char text[256] = {};
    if (!navBake(triangles.data(), static_cast<int>(triangles.size()), obstacles.data(),
                 static_cast<int>(obstacles.size()), config.data(), answer, text, sizeof text)) {
      error = text;
      return false;
    }
    // Set only after success; on failure counts is left as the caller had it.
    mesh_ = true;
    counts = {answer[0], answer[1]};
    return true;
  }

  void drop() override {
    if (mesh_ || crowd_) navDrop();
    mesh_ = crowd_ = false;
  }

  bool hasMesh() const override { return mesh_; }

  bool nearest(const Vec3& point, const Vec3& extent, Vec3& onMesh, NavPolygon& polygon) const override {
    if (!mesh_) return false;
    float out[3];
    const int ref = navNearest(point.x, point.y, point.z, extent.x, extent.y, extent.z, out);
    // Must come before out is read, as the array is uninitialised until a polygon is found.
    if (ref == 0) return false;
    onMesh = Vec3(out[0], out[1], out[2]);
    // A reference with its top bit set comes back as a negative int; the unsigned cast restores
    // it, and requestMove does the reverse.
    polygon = static_cast<std::uint32_t>(ref);
    return true;
  }

  bool makeCrowd(int capacity, float maxAgentRadius) override {
    // Without a mesh the module isn't asked. A refusal also clears crowd_ from an earlier success.
    crowd_ = mesh_ && navCrowd(capacity, maxAgentRadius, kAvoidanceDivs, kAvoidanceRings, kAvoidanceDepth);
    return crowd_;
  }

  bool hasCrowd() const override { return crowd_; }

  int addAgent(const Vec3& onMesh, const CrowdAgentParams& params) override {
    // The methods taking a slot ignore negative ones, so this -1 can be passed to them without
    // reaching the module.
    if (!crowd_) return -1;
    const std::array<float, 8> p = pageParams(params);
    return navAddAgent(onMesh.x, onMesh.y, onMesh.z, p.data());
  }

  void removeAgent(int slot) override {
    if (crowd_ && slot >= 0) navRemoveAgent(slot);
  }

  void setParams(int slot, const CrowdAgentParams& params) override {
    if (!crowd_ || slot < 0) return;
    const std::array<float, 8> p = pageParams(params);
    navSetParams(slot, p.data());
  }

  void step(float dt) override {
    if (crowd_) navUpdate(dt);
  }

  // [x y z, vx vy vz, target state, state, active, corners, end reached, flat distance along the
  // corners, target x y z], as the module reports it.
  bool state(int slot, CrowdAgentState& out) const override {
    if (!crowd_ || slot < 0) return false;
    // Zeroed, so entries the module doesn't fill read as zero.
    std::array<float, 15> v{};
    if (!navAgent(slot, v.data())) return false;
    out.position = Vec3(v[0], v[1], v[2]);
    out.velocity = Vec3(v[3], v[4], v[5]);
    out.target = targetOf(static_cast<int>(v[6]));
    // An agent counts as walking only if it is active and in the walking state; an inactive slot
    // may still carry a state number.
    out.walking = v[8] != 0.0f && static_cast<int>(v[7]) == kStateWalking;
    out.corners = static_cast<int>(v[9]);
    out.endInCorners = v[10] != 0.0f;
    out.cornersLeft = v[11];
    return true;
  }

  bool requestMove(int slot, NavPolygon polygon, const Vec3& target) override {
    return crowd_ && slot >= 0 &&
           navRequestMove(slot, static_cast<int>(static_cast<std::uint32_t>(polygon)), target.x, target.y, target.z);
  }

  void resetMove(int slot) override {
    if (crowd_ && slot >= 0) navResetMove(slot);
  }

  void halt(int slot) override {
    if (crowd_ && slot >= 0) navHalt(slot);
  }

  bool slideTarget(int slot, const Vec3& target, Vec3* reached) override {
    if (!crowd_ || slot < 0) return false;
    // Starts as the requested target, so reached gets that point back when the module has no
    // answer.
    float out[3] = {target.x, target.y, target.z};
    const bool slid = navSlide(slot, target.x, target.y, target.z, kSlideSlack, out);
    if (reached) *reached = Vec3(out[0], out[1], out[2]);
    return slid;
  }

  // The page's crowd moves an agent only by putting it down afresh.
  bool shove(int, const Vec3&) override { return false; }

  // Negative marks "no crowd or no slot", distinct from a length of 0.
  float pathLength(int slot) const override { return crowd_ && slot >= 0 ? navPathLength(slot) : -1.0f; }

 private:
  bool mesh_ = false;
  bool crowd_ = false;
};

}  // namespace

std::unique_ptr<CrowdBackend> makeCrowdBackend() { return std::make_unique<PageCrowdBackend>(); }

}  // namespace eng
