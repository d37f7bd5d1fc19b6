// The browser build's navigation world: the same agents, arrivals, code moves and turning as the
// desktop's, with Recast, Detour and the Detour crowd running in the page's navigation module
// (web/dino-navigation.js, on the npm package's wasm build of the library). Without that module
// (it failed to load) the scene has no mesh, and agents say so once as they ask to walk.
#include "platform/navigation/NavigationWorld.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace eng {

namespace {

// The page's module, one call each; numbers in, numbers out (through `out`).
// clang-format off
EM_JS(int, navAvailable, (), { return Module.dinoNavigation && Module.dinoNavigation.available() ? 1 : 0; });
EM_JS(void, navDrop, (), { if (Module.dinoNavigation) Module.dinoNavigation.drop(); });
// The three >> 2 shifts turn byte addresses into indices of the heap's 4-byte views. The names
// list must keep the order of the config array in bake(), since values are matched by position
// alone. A string answer is an error message, copied into error with at most errorSize bytes, and
// gives 0; otherwise the tile and polygon counts go to out[0] and out[1].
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
// Returns the polygon reference and writes the mesh point to out. Zero means nothing was found,
// and out is then left unwritten.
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
EM_JS(int, navAddAgent, (float x, float y, float z, const float* params), {
  return Module.dinoNavigation.addAgent(x, y, z, Array.from(HEAPF32.subarray(params >> 2, (params >> 2) + 8)));
});
EM_JS(void, navRemoveAgent, (int slot), { Module.dinoNavigation.removeAgent(slot); });
EM_JS(void, navSetParams, (int slot, const float* params), {
  Module.dinoNavigation.setParams(slot, Array.from(HEAPF32.subarray(params >> 2, (params >> 2) + 8)));
});
EM_JS(void, navUpdate, (float dt), { Module.dinoNavigation.update(dt); });
// Copies the whole state array, so out must have room for as many floats as the page reports;
// agentState passes 15. Returns 0 without writing when there is no state for the slot.
EM_JS(int, navAgent, (int slot, float* out), {
  const state = Module.dinoNavigation.agent(slot);
  if (!state) return 0;
  for (let i = 0; i < state.length; ++i) HEAPF32[(out >> 2) + i] = state[i];
  return 1;
});
// ref must be the polygon that navNearest returned for this same point on the present mesh.
EM_JS(int, navRequestMove, (int slot, int ref, float x, float y, float z), {
  return Module.dinoNavigation.requestMove(slot, ref, x, y, z) ? 1 : 0;
});
EM_JS(void, navResetMove, (int slot), { Module.dinoNavigation.resetMove(slot); });
EM_JS(void, navHalt, (int slot), { Module.dinoNavigation.halt(slot); });
EM_JS(float, navPathLength, (int slot), { return Module.dinoNavigation.pathLength(slot); });
// clang-format on

constexpr int kFirstCrowdCapacity = 64;
constexpr float kCrowdAgentRadius = 2.0f;
// Lower bound on the stopping distance, so that an agent with a stoppingDistance of 0 still counts
// as arrived once 0.05 or less is left.
constexpr float kArrivalSlack = 0.05f;
// Differences up to this size between an object's position and placedAt_ are taken as rounding,
// not as a move made by code.
constexpr float kMoveNoise = 1e-3f;
constexpr float kShoveReach = 1.0f;
constexpr float kSameDestination = 0.01f;
constexpr float kNeighbourReach = 6.0f;
constexpr float kShortcutReach = 30.0f;
constexpr int kShortcutEvery = 8;

// Detour's crowd flags and states.
constexpr int kAnticipateTurns = 1, kObstacleAvoidance = 2, kSeparation = 4, kOptimizeVisibility = 8,
              kOptimizeTopology = 16;
constexpr int kSteeringFlags = kAnticipateTurns | kOptimizeTopology | kObstacleAvoidance | kSeparation;
constexpr int kTargetFailed = 1, kTargetValid = 2, kTargetRequesting = 3;
constexpr int kStateWalking = 1;

// Adds the visibility shortcut on one frame in eight, staggered by slot so that neighbouring slots
// take it on different frames. Slot 3 at frame 13 gives 16 % 8 == 0 and flags 31; at frame 14 it
// gets the plain 23.
int steeringFlags(int slot, int frame) {
  bool shortcutFrame = (slot + frame) % kShortcutEvery == 0;
  return kSteeringFlags | (shortcutFrame ? kOptimizeVisibility : 0);
}

// What the page's module reports of one agent.
struct AgentState {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  int targetState = 0;
  int state = 0;
  bool active = false;
  int corners = 0;
  bool endInCorners = false;
  float cornersLeft = 0.0f;  // along the corners, flat
  Vec3 target{0.0f};
};

// Unpacks the page's 15 floats by position; the order here must match what the page module
// reports. Integers and flags travel as floats and are cast back. On false, which a slot of -1
// gives at once, s is left as the caller had it.
bool agentState(int slot, AgentState& s) {
  if (slot < 0) return false;
  std::array<float, 15> v{};
  if (!navAgent(slot, v.data())) return false;
  s.position = Vec3(v[0], v[1], v[2]);
  s.velocity = Vec3(v[3], v[4], v[5]);
  s.targetState = static_cast<int>(v[6]);
  s.state = static_cast<int>(v[7]);
  s.active = v[8] != 0.0f;
  s.corners = static_cast<int>(v[9]);
  s.endInCorners = v[10] != 0.0f;
  s.cornersLeft = v[11];
  s.target = Vec3(v[12], v[13], v[14]);
  return true;
}

std::string describe(const Vec3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.6g, %.6g, %.6g)", v.x, v.y, v.z);
  return text;
}

std::string agentName(const NavMeshAgent& agent) {
  return "NavMeshAgent on " + (agent.gameObject() ? agent.gameObject()->name() : std::string("?"));
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Half extents of the search for ground under an agent, at least 1 in each direction. A radius of
// 0.3 gives max(0.6, 1) = 1 across, a radius of 0.8 gives 1.6.
Vec3 placementExtent(const NavMeshAgent& agent) {
  float across = std::max(agent.radius * 2.0f, 1.0f);
  return Vec3(across, std::max(agent.height, 1.0f), across);
}

// Turns the short way round by at most maxStep, which must not be negative or the clamp's bounds
// cross. From 350 to 10 the remainder of -340 is +20, so with a maxStep of 5 the result is 355.
// The result is not wrapped into 0 to 360.
float yawTowards(float fromDegrees, float toDegrees, float maxStep) {
  float delta = std::remainder(toDegrees - fromDegrees, 360.0f);
  return fromDegrees + std::clamp(delta, -maxStep, maxStep);
}

// The order is fixed by the page module: radius, height, acceleration, top speed, neighbour range,
// shortcut range, separation weight, flags. A stopped agent gets a top speed of 0 and so keeps its
// slot and destination. A radius of 0.5 looks 3 around for neighbours and 15 ahead for shortcuts;
// the 0.1 floor keeps both ranges above zero for a tiny radius.
std::array<float, 8> agentParameters(const NavMeshAgent& agent, int flags) {
  const float radius = std::max(agent.radius, 0.0f);
  return {radius,
          std::max(agent.height, 0.01f),
          std::max(agent.acceleration, 0.0f),
          agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f),
          std::max(radius, 0.1f) * kNeighbourReach,
          std::max(radius, 0.1f) * kShortcutReach,
          2.0f,
          static_cast<float>(flags)};
}

}  // namespace

// This side's record of what the page holds. The crowd flag is set only after mesh, and dropMesh
// clears both, so a standing crowd implies a mesh.
struct NavigationWorld::Crowd {
  bool mesh = false;
  bool crowd = false;
  int capacity = 0;
  int tiles = 0;
  int polygons = 0;
  bool toldMissing = false;  // "no navigation module" was logged in this scene

  // Returns the polygon reference, or 0 when there is no mesh or no point in reach; onMesh is
  // written only on success. The mesh test also keeps the call from reaching a page module that
  // never loaded.
  int nearest(const Vec3& point, const Vec3& extent, Vec3& onMesh) const {
    if (!mesh) return 0;
    float out[3];
    const int ref = navNearest(point.x, point.y, point.z, extent.x, extent.y, extent.z, out);
    if (ref == 0) return 0;
    onMesh = Vec3(out[0], out[1], out[2]);
    return ref;
  }
};

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine), crowd_(std::make_unique<Crowd>()) {}

// Defined here, where Crowd is a complete type, because the unique_ptr's deleter needs its full
// definition.
NavigationWorld::~NavigationWorld() = default;

// ---- the mesh --------------------------------------------------------------------------------

void NavigationWorld::Rebuild() {
  bakeDue_ = true;
  bakeIfDue();
}

bool NavigationWorld::hasMesh() {
  bakeIfDue();
  return crowd_->mesh;
}

int NavigationWorld::tileCount() const { return crowd_->tiles; }
int NavigationWorld::polygonCount() const { return crowd_->polygons; }

bool NavigationWorld::SamplePosition(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh) {
  bakeIfDue();
  return crowd_->nearest(point, halfExtents, onMesh) != 0;
}

void NavigationWorld::bakeIfDue() {
  if (bakeDue_) bake();
}

void NavigationWorld::bake() {
  // Cleared before the work starts, so a bake that fails is not tried again each frame; it waits
  // for Rebuild() or the next scene.
  bakeDue_ = false;
  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) unplace(*agent);
  // Comes after the agents are unplaced, because unplace tells the page to remove a slot only
  // while the crowd flag is still set. Their hasPath_ and destination_ survive, which lets them
  // walk on after the bake.
  dropMesh();

  std::vector<float> triangles;
  for (NavMeshSurface* s : engine_.FindObjectsOfType<NavMeshSurface>())
    if (s->enabled())
      for (const Vec3& corner : s->worldTriangles()) triangles.insert(triangles.end(), {corner.x, corner.y, corner.z});
  std::vector<float> obstacles;
  for (NavMeshObstacle* o : engine_.FindObjectsOfType<NavMeshObstacle>()) {
    if (!o->enabled() || !o->carving) continue;
    // Each obstacle becomes a record that starts with its own length: point count, bottom, top,
    // then the outline as pairs. A four-cornered outline takes 3 + 8 = 11 floats.
    const ObstacleFootprint footprint = o->footprint();
    obstacles.insert(obstacles.end(), {static_cast<float>(footprint.outline.size()), footprint.bottom, footprint.top});
    for (Vec2 p : footprint.outline) obstacles.insert(obstacles.end(), {p.x, p.y});
  }

  if (triangles.empty()) {
    if (!agents_.empty())
      Debug::LogError("NavigationWorld: the scene has no walkable ground; " + std::to_string(agents_.size()) +
                      " agents stay off the mesh");
    return;
  }
  if (!navAvailable()) {
    Debug::LogError("NavigationWorld: the page's navigation module is not loaded; agents stay where they stand");
    return;
  }
  // Recast's numbers, in cells, as the desktop baker works them out.
  const NavMeshBuildSettings& s = settings;
  // Sizes that need clearance are rounded up and the climb is rounded down, so whole cells never
  // promise more room or step height than the settings allow. A radius of 0.5 with cells of 0.2 is
  // 2.5 cells and becomes 3, which makes the border below 6.
  const float walkableRadius = std::ceil(s.agentRadius / s.cellSize);
  const float config[] = {s.cellSize,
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
  int counts[2] = {0, 0};
  char error[256] = {};
  if (!navBake(triangles.data(), static_cast<int>(triangles.size()), obstacles.data(), static_cast<int>(obstacles.size()),
               config, counts, error, sizeof error)) {
    Debug::LogError(std::string("NavigationWorld: ") + error);
    return;
  }
  Crowd& c = *crowd_;
  c.mesh = true;
  c.tiles = counts[0];
  c.polygons = counts[1];
  // After dropMesh the capacity is 0 and no crowd stands, so this call just creates the first
  // crowd of 64 and moves nobody.
  if (!regrowCrowd()) {
    Debug::LogError("NavigationWorld: the path search could not be set up");
    dropMesh();
    return;
  }
  Debug::Log("NavigationWorld: baked " + std::to_string(c.tiles) + " tiles, " + std::to_string(c.polygons) +
             " polygons");

  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) {
      // An agent without ground in reach stays off the mesh but keeps its destination;
      // followCodeMoves tries it again once its object is moved.
      if (place(*agent, agent->transform().position())) resumeWalk(*agent);
    }
}

void NavigationWorld::dropMesh() {
  Crowd& c = *crowd_;
  // Asks the page only when something was built there, so repeated calls do nothing more.
  if (c.mesh || c.crowd) navDrop();
  c.mesh = false;
  c.crowd = false;
  c.capacity = 0;
  c.tiles = 0;
  c.polygons = 0;
}

// A fresh crowd, twice as big once the old one is full; agents already walking are put back with
// their destinations.
bool NavigationWorld::regrowCrowd() {
  Crowd& c = *crowd_;
  // Gives 64 at first, then 128, 256 and so on.
  int capacity = std::max(kFirstCrowdCapacity, c.capacity * 2);
  if (!navCrowd(capacity, kCrowdAgentRadius, 5, 2, 2)) return false;
  bool hadCrowd = c.crowd;
  c.crowd = true;
  c.capacity = capacity;
  if (!hadCrowd) return true;
  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get())
      if (agent->slot_ >= 0) {
        // The old slot number means nothing in the new crowd, so it is forgotten without a removal
        // call. The agent whose placement caused the growth has no slot yet, so this loop passes
        // it by and place() adds it afterwards.
        agent->slot_ = -1;
        if (place(*agent, agent->transform().position())) resumeWalk(*agent);
      }
  return true;
}

// ---- engine steps ----------------------------------------------------------------------------

void NavigationWorld::update(float dt) {
  // The order of the steps matters. Moves made by code are taken in before the crowd steps,
  // otherwise writeBack would overwrite them with the crowd's positions. Parameters are pushed
  // before the step so that a changed speed or isStopped counts in this frame.
  bakeIfDue();
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& a) { return !a; }),
                agents_.end());
  if (!crowd_->crowd) return;
  followCodeMoves();
  pushParameters();
  navUpdate(std::max(dt, 0.0f));
  writeBack(std::max(dt, 0.0f));
}

void NavigationWorld::sceneLoaded() { bakeIfDue(); }

// Leaves the module ready for the next scene: no slots, no mesh, and a bake due at the first step
// or query that needs it.
void NavigationWorld::sceneUnloading() {
  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) unplace(*agent);
  dropMesh();
  crowd_->toldMissing = false;
  bakeDue_ = true;
}

void NavigationWorld::followCodeMoves() {
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    if (!agent) continue;
    Vec3 at = agent->transform().position();
    // Flat distance between where the object stands and where the crowd last left it.
    float moved = glm::length(Vec2(at.x - agent->placedAt_.x, at.z - agent->placedAt_.z));
    // For a placed agent a change of height alone is ignored, and writeBack puts it back on the
    // crowd's height. An agent off the mesh is also retried after a purely vertical move, since
    // that may bring it within reach of the ground.
    if (moved <= kMoveNoise && (agent->slot_ >= 0 || glm::length(at - agent->placedAt_) <= kMoveNoise)) continue;
    if (agent->slot_ >= 0 && moved <= kShoveReach) {
      shove(*agent, at);
      continue;
    }
    unplace(*agent);
    if (place(*agent, at)) resumeWalk(*agent);
  }
}

// The page's crowd cannot slide an agent along its corridor: a small shove puts it down where it
// was pushed and it walks on to the same destination.
void NavigationWorld::shove(NavMeshAgent& agent, const Vec3& to) {
  unplace(agent);
  if (place(agent, to)) resumeWalk(agent);
}

void NavigationWorld::pushParameters() {
  // The frame count shifts which slots get the shortcut flag, so parameters are sent again each
  // frame even when the agent's own settings are unchanged.
  const int frame = engine_.time().frameCount;
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    if (!agent || agent->slot_ < 0) continue;
    const auto p = agentParameters(*agent, steeringFlags(agent->slot_, frame));
    navSetParams(agent->slot_, p.data());
  }
}

void NavigationWorld::writeBack(float dt) {
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    AgentState s;
    if (!agent || !agentState(agent->slot_, s)) continue;
    // Must run before the velocity is copied, so that an agent arriving in this frame reports zero
    // at once.
    checkArrival(*agent);
    // Drops the distance cached earlier in this frame, as the agent has just moved.
    agent->remainingFrame_ = -1;
    agent->velocity_ = agent->arrived_ ? Vec3(0.0f) : s.velocity;
    agent->transform().setPosition(s.position);
    // Read back from the transform instead of taken from s.position, so the next comparison in
    // followCodeMoves starts from the value the transform really reports.
    agent->placedAt_ = agent->transform().position();
    turnTowardsMovement(*agent, dt);
  }
}

void NavigationWorld::checkArrival(NavMeshAgent& agent) {
  AgentState s;
  if (!agentState(agent.slot_, s)) return;
  // No route was found: the destination is given up and hasPath_ turns false, without arrived_
  // being set.
  if (s.targetState == kTargetFailed) {
    agent.hasPath_ = false;
    navResetMove(agent.slot_);
    return;
  }
  if (!agent.hasPath_ || agent.arrived_ || s.targetState != kTargetValid) return;
  // The corners reach the end of the path only when it is near; then they measure what is left.
  if (s.corners > 0 && !s.endInCorners) return;
  // With a stoppingDistance of 1.5 the agent arrives at 1.5 or less along the corners; with 0 the
  // limit is 0.05.
  if (s.cornersLeft > std::max(agent.stoppingDistance, kArrivalSlack)) return;
  // hasPath_ stays true beside arrived_. That lets requestDestination recognise the same
  // destination and return without starting the walk again, while remainingDistance reports 0.
  agent.arrived_ = true;
  navResetMove(agent.slot_);
  navHalt(agent.slot_);
}

void NavigationWorld::turnTowardsMovement(NavMeshAgent& agent, float dt) {
  Vec3 v = agent.velocity_;
  // Below a flat speed of 0.01 (its square is 1e-4) the direction is mostly noise, so the agent
  // keeps its facing.
  if (!agent.updateRotation || v.x * v.x + v.z * v.z < 1e-4f) return;
  // With x before z, a yaw of 0 faces +Z and 90 faces +X. The rotation set below holds yaw alone,
  // so pitch and roll become zero.
  float wanted = glm::degrees(std::atan2(v.x, v.z));
  float now = agent.transform().eulerAngles().y;
  float yaw = yawTowards(now, wanted, std::max(agent.angularSpeed, 0.0f) * dt);
  agent.transform().setRotation(eulerToQuat(Vec3(0.0f, yaw, 0.0f)));
}

// ---- agents ----------------------------------------------------------------------------------

void NavigationWorld::enlist(NavMeshAgent& agent) {
  for (auto& a : agents_)
    if (a.get() == &agent) return;
  agents_.emplace_back(&agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.slot_ = -1;
  // Set off on purpose: the flat difference is about 1.41, well above kMoveNoise, so the next
  // update or ensurePlaced sees a move and tries to place the agent.
  agent.placedAt_ = agent.transform().position() + Vec3(1.0f);
}

void NavigationWorld::dismiss(NavMeshAgent& agent) {
  unplace(agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  // Sweeps out handles of destroyed agents along with this one.
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == &agent; }),
                agents_.end());
}

bool NavigationWorld::place(NavMeshAgent& agent, const Vec3& position) {
  // Recorded before anything can fail, so an agent that finds no ground is not searched for again
  // until its object moves.
  agent.placedAt_ = position;
  Crowd& c = *crowd_;
  Vec3 onMesh;
  if (!c.crowd || !finite(position) || !c.nearest(position, placementExtent(agent), onMesh)) return false;
  // Starting flags only; pushParameters replaces them before the next crowd step.
  const auto p = agentParameters(agent, steeringFlags(0, 0));
  int slot = navAddAgent(onMesh.x, onMesh.y, onMesh.z, p.data());
  // A negative slot is taken to mean a full crowd: grow it once and try again. Growing re-places
  // the other agents, so their slot numbers may change during this call.
  if (slot < 0) {
    if (!regrowCrowd()) return false;
    slot = navAddAgent(onMesh.x, onMesh.y, onMesh.z, p.data());
    if (slot < 0) return false;
  }
  agent.slot_ = slot;
  // Since this is cleared here, a resumeWalk after the placement requests the destination again
  // even for an agent that had already reached it.
  agent.arrived_ = false;
  agent.velocity_ = Vec3(0.0f);
  agent.transform().setPosition(onMesh);
  agent.placedAt_ = agent.transform().position();
  return true;
}

void NavigationWorld::resumeWalk(NavMeshAgent& agent) {
  if (!agent.hasPath_ || agent.arrived_) return;
  // Cleared first, because requestDestination would otherwise see an unchanged destination and
  // return without asking the new slot to move. If the request fails, the agent is left without a
  // path.
  agent.hasPath_ = false;
  requestDestination(agent, agent.destination_);
}

void NavigationWorld::ensurePlaced(NavMeshAgent& agent) {
  bakeIfDue();
  if (agent.slot_ >= 0) return;
  Vec3 at = agent.transform().position();
  // Skips the mesh search when the agent already failed at this very spot.
  if (glm::length(at - agent.placedAt_) > kMoveNoise) place(agent, at);
}

void NavigationWorld::unplace(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && crowd_->crowd) navRemoveAgent(agent.slot_);
  agent.slot_ = -1;
  agent.velocity_ = Vec3(0.0f);
}

bool NavigationWorld::requestDestination(NavMeshAgent& agent, const Vec3& target) {
  ensurePlaced(agent);
  if (agent.slot_ < 0) {
    // Logged once, then silent until a destination is found on the mesh, so that code asking every
    // frame does not flood the log.
    if (!agent.complained_)
      Debug::LogError(agentName(agent) + ": SetDestination needs an agent placed on the navigation mesh");
    agent.complained_ = true;
    return false;
  }
  Vec3 onMesh;
  // A target with a NaN or infinite coordinate is treated like one off the mesh and never reaches
  // the page.
  const int ref = finite(target) ? crowd_->nearest(target, destinationSearchExtent, onMesh) : 0;
  if (ref == 0) {
    if (!agent.complained_)
      Debug::LogError(agentName(agent) + ": the destination " + describe(target) + " is not on the navigation mesh");
    agent.complained_ = true;
    return false;
  }
  agent.complained_ = false;
  // Compares mesh points, not raw targets, so a creature asking for the same place every frame
  // keeps its planned path. A destination that shifts by more than 0.01 is planned afresh.
  if (agent.hasPath_ && glm::length(onMesh - agent.destination_) <= kSameDestination) return true;
  if (!navRequestMove(agent.slot_, ref, onMesh.x, onMesh.y, onMesh.z)) return false;
  agent.destination_ = onMesh;
  agent.hasPath_ = true;
  agent.arrived_ = false;
  agent.remainingFrame_ = -1;
  return true;
}

// The page's crowd plans a moved destination afresh (it has no corridor to slide the end along).
bool NavigationWorld::slideDestination(NavMeshAgent&, const Vec3&) { return false; }

void NavigationWorld::clearDestination(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && crowd_->crowd) navResetMove(agent.slot_);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.remainingFrame_ = -1;
}

bool NavigationWorld::warp(NavMeshAgent& agent, const Vec3& position) {
  bakeIfDue();
  // The old slot and destination go first: a warp ends the walk whether or not the new place is on
  // the mesh.
  unplace(agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.remainingFrame_ = -1;
  if (place(agent, position)) return true;
  if (!finite(position)) {
    Debug::LogError(agentName(agent) + ": cannot warp to " + describe(position));
    return false;
  }
  // No ground in reach: the object is still moved there and the agent stays off the mesh.
  // Recording the position stops followCodeMoves from repeating the search each frame.
  agent.transform().setPosition(position);
  agent.placedAt_ = agent.transform().position();
  return false;
}

// The path's length from the agent to its end, measured on demand and kept for the frame.
float NavigationWorld::remainingDistance(NavMeshAgent& agent) {
  AgentState s;
  if (!agent.hasPath_ || agent.arrived_ || !agentState(agent.slot_, s)) return 0.0f;
  int frame = engine_.time().frameCount;
  // Several readers in one frame share one measurement; a new destination, a warp or the crowd's
  // step resets the mark.
  if (agent.remainingFrame_ == frame) return agent.remaining_;
  float left = glm::length(agent.destination_ - s.position);  // still planned: as the crow flies
  if (s.targetState == kTargetValid) {
    // A negative length means the page could not measure the path, and the straight-line distance
    // stands.
    const float along = navPathLength(agent.slot_);
    if (along >= 0.0f) left = along;
  }
  agent.remainingFrame_ = frame;
  agent.remaining_ = left;
  return left;
}

bool NavigationWorld::pathPending(const NavMeshAgent& agent) const {
  AgentState s;
  // True only while the route is being requested; a failed or valid target no longer counts as
  // pending.
  return agent.hasPath_ && agentState(agent.slot_, s) && s.targetState == kTargetRequesting;
}

bool NavigationWorld::walking(NavMeshAgent& agent) {
  // Places an agent that was enabled or moved since the last step, so the answer need not wait for
  // the next update.
  ensurePlaced(agent);
  AgentState s;
  return agentState(agent.slot_, s) && s.active && s.state == kStateWalking;
}

}  // namespace eng
