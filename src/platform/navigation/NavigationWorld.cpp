// Bake bookkeeping and the crowd step: agents join the Detour crowd when enabled, leave it when
// disabled or destroyed, and are written back to their objects after every crowd step.
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace eng {

namespace {

constexpr int kQueryNodes = 4096;
constexpr int kFirstCrowdCapacity = 64;
// Sizes the crowd's neighbour grid; bigger creatures still walk, they just find neighbours a bit
// more slowly.
constexpr float kCrowdAgentRadius = 2.0f;
constexpr int kMaxStraightPath = 256;
// The crowd eases into its goal and never quite touches it; this close counts as there.
constexpr float kArrivalSlack = 0.05f;
// A code-driven move of the object shorter than this is float noise, not a teleport.
constexpr float kMoveNoise = 1e-3f;
constexpr float kShoveReach = 1.0f;
// Creatures ask for their destination every frame; the same point again changes nothing.
constexpr float kSameDestination = 0.01f;
// A destination that moved this little (a dinosaur chasing the player) slides the end of the path
// along the ground instead of planning the whole path again.
constexpr float kSlideReach = 2.0f;
// Neighbours are looked for this many radii around an agent: a creature only steers round what is a
// few strides away, and a wider look costs with the herd's density.
constexpr float kNeighbourReach = 6.0f;
// Shortcuts along the corridor are looked for this many radii ahead, by each agent on one frame in
// kShortcutEvery (staggered by slot): a ray cast a frame over that reach is the dearest part of a
// walking creature's step, and open ground seldom offers a new shortcut within a few frames.
constexpr float kShortcutReach = 30.0f;
constexpr int kShortcutEvery = 8;

constexpr unsigned char kSteeringFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO |
                                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

unsigned char steeringFlags(int slot, int frame) {
  bool shortcutFrame = (slot + frame) % kShortcutEvery == 0;
  return kSteeringFlags | (shortcutFrame ? DT_CROWD_OPTIMIZE_VIS : 0);
}

struct FreeQuery {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct FreeCrowd {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

std::string describe(const Vec3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.6g, %.6g, %.6g)", v.x, v.y, v.z);
  return text;
}

std::string agentName(const NavMeshAgent& agent) {
  return "NavMeshAgent on " + (agent.gameObject() ? agent.gameObject()->name() : std::string("?"));
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 placementExtent(const NavMeshAgent& agent) {
  float across = std::max(agent.radius * 2.0f, 1.0f);
  return Vec3(across, std::max(agent.height, 1.0f), across);
}

float yawTowards(float fromDegrees, float toDegrees, float maxStep) {
  float delta = std::remainder(toDegrees - fromDegrees, 360.0f);
  return fromDegrees + std::clamp(delta, -maxStep, maxStep);
}

}  // namespace

struct NavigationWorld::Crowd {
  NavMeshHandle mesh;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd;
  int capacity = 0;
  int tiles = 0;
  int polygons = 0;
  dtQueryFilter filter;

  bool nearest(const Vec3& point, const Vec3& extent, dtPolyRef& ref, Vec3& onMesh) const {
    if (!query) return false;
    float p[3] = {point.x, point.y, point.z}, e[3] = {extent.x, extent.y, extent.z}, out[3];
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(p, e, &filter, &ref, out)) || ref == 0) return false;
    onMesh = Vec3(out[0], out[1], out[2]);
    return true;
  }
  const dtCrowdAgent* agent(int slot) const { return crowd && slot >= 0 ? crowd->getAgent(slot) : nullptr; }
  dtCrowdAgent* editable(int slot) const { return crowd && slot >= 0 ? crowd->getEditableAgent(slot) : nullptr; }
};

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine), crowd_(std::make_unique<Crowd>()) {}

NavigationWorld::~NavigationWorld() = default;

// ---- the mesh --------------------------------------------------------------------------------

void NavigationWorld::Rebuild() {
  bakeDue_ = true;
  bakeIfDue();
}

bool NavigationWorld::hasMesh() {
  bakeIfDue();
  return crowd_->mesh != nullptr;
}

int NavigationWorld::tileCount() const { return crowd_->tiles; }
int NavigationWorld::polygonCount() const { return crowd_->polygons; }

bool NavigationWorld::SamplePosition(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh) {
  bakeIfDue();
  dtPolyRef ref = 0;
  return crowd_->nearest(point, halfExtents, ref, onMesh);
}

void NavigationWorld::bakeIfDue() {
  if (bakeDue_) bake();
}

void NavigationWorld::bake() {
  bakeDue_ = false;
  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) unplace(*agent);
  dropMesh();

  NavMeshInput input;
  for (NavMeshSurface* s : engine_.FindObjectsOfType<NavMeshSurface>())
    if (s->enabled()) {
      std::vector<Vec3> t = s->worldTriangles();
      input.triangles.insert(input.triangles.end(), t.begin(), t.end());
    }
  for (NavMeshObstacle* o : engine_.FindObjectsOfType<NavMeshObstacle>())
    if (o->enabled() && o->carving) input.obstacles.push_back(o->footprint());

  if (input.triangles.empty()) {
    // Menus and other scenes without ground have no agents either; only say so when someone walks.
    if (!agents_.empty())
      Debug::LogError("NavigationWorld: the scene has no walkable ground; " + std::to_string(agents_.size()) +
                      " agents stay off the mesh");
    return;
  }
  NavMeshBakeResult baked = NavMeshBaker::bake(input, settings);
  if (!baked.error.empty()) Debug::LogError("NavigationWorld: " + baked.error);
  if (!baked.mesh) return;

  Crowd& c = *crowd_;
  c.mesh = std::move(baked.mesh);
  c.tiles = baked.tiles;
  c.polygons = baked.polygons;
  c.query.reset(dtAllocNavMeshQuery());
  if (!c.query || dtStatusFailed(c.query->init(c.mesh.get(), kQueryNodes)) || !regrowCrowd()) {
    Debug::LogError("NavigationWorld: the path search could not be set up");
    dropMesh();
    return;
  }
  Debug::Log("NavigationWorld: baked " + std::to_string(c.tiles) + " tiles, " + std::to_string(c.polygons) +
             " polygons");

  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) {
      if (place(*agent, agent->transform().position())) resumeWalk(*agent);
    }
}

void NavigationWorld::dropMesh() {
  Crowd& c = *crowd_;
  c.crowd.reset();
  c.query.reset();
  c.mesh.reset();
  c.capacity = 0;
  c.tiles = 0;
  c.polygons = 0;
}

// A fresh crowd, twice as big once the old one is full; agents already walking are put back with
// their destinations.
bool NavigationWorld::regrowCrowd() {
  Crowd& c = *crowd_;
  int capacity = std::max(kFirstCrowdCapacity, c.capacity * 2);
  std::unique_ptr<dtCrowd, FreeCrowd> fresh(dtAllocCrowd());
  if (!fresh || !fresh->init(capacity, kCrowdAgentRadius, c.mesh.get())) return false;
  dtObstacleAvoidanceParams avoidance = *fresh->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  fresh->setObstacleAvoidanceParams(0, &avoidance);
  bool hadCrowd = c.crowd != nullptr;
  c.crowd = std::move(fresh);
  c.capacity = capacity;
  if (!hadCrowd) return true;
  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get())
      if (agent->slot_ >= 0) {
        agent->slot_ = -1;
        if (place(*agent, agent->transform().position())) resumeWalk(*agent);
      }
  return true;
}

// ---- engine steps ----------------------------------------------------------------------------

void NavigationWorld::update(float dt) {
  bakeIfDue();
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& a) { return !a; }),
                agents_.end());
  if (!crowd_->crowd) return;
  followCodeMoves();
  pushParameters();
  // With the game paused (dt 0) the crowd still plans the paths asked for; nobody moves.
  crowd_->crowd->update(std::max(dt, 0.0f), nullptr);
  writeBack(std::max(dt, 0.0f));
}

// Something in the new scene may have asked for the mesh already while waking up.
void NavigationWorld::sceneLoaded() { bakeIfDue(); }

void NavigationWorld::sceneUnloading() {
  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) unplace(*agent);
  dropMesh();
  bakeDue_ = true;
}

// Scene code that sets an agent's object somewhere else (a spawner, a respawn) means a teleport: the
// agent is put down there and walks on to its destination. A small shove (a collision, a body
// settling) only slides the agent along the ground and keeps its path; a change of height alone is
// undone by the next write-back, since the agent stands on the mesh.
void NavigationWorld::followCodeMoves() {
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    if (!agent) continue;
    Vec3 at = agent->transform().position();
    float moved = glm::length(Vec2(at.x - agent->placedAt_.x, at.z - agent->placedAt_.z));
    if (moved <= kMoveNoise && (agent->slot_ >= 0 || glm::length(at - agent->placedAt_) <= kMoveNoise)) continue;
    if (agent->slot_ >= 0 && moved <= kShoveReach) {
      shove(*agent, at);
      continue;
    }
    unplace(*agent);
    if (place(*agent, at)) resumeWalk(*agent);
  }
}

void NavigationWorld::shove(NavMeshAgent& agent, const Vec3& to) {
  dtCrowdAgent* ca = crowd_->editable(agent.slot_);
  float p[3] = {to.x, to.y, to.z};
  ca->corridor.movePosition(p, crowd_->query.get(), &crowd_->filter);
  dtVcopy(ca->npos, ca->corridor.getPos());
  agent.placedAt_ = to;
}

void NavigationWorld::pushParameters() {
  const int frame = engine_.time().frameCount;
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    const dtCrowdAgent* ca = agent ? crowd_->agent(agent->slot_) : nullptr;
    if (!ca) continue;
    dtCrowdAgentParams p = ca->params;
    p.radius = std::max(agent->radius, 0.0f);
    p.height = std::max(agent->height, 0.01f);
    p.maxAcceleration = std::max(agent->acceleration, 0.0f);
    p.maxSpeed = agent->isStopped ? 0.0f : std::max(agent->speed, 0.0f);
    p.updateFlags = steeringFlags(agent->slot_, frame);
    crowd_->crowd->updateAgentParameters(agent->slot_, &p);
  }
}

void NavigationWorld::writeBack(float dt) {
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    const dtCrowdAgent* ca = agent ? crowd_->agent(agent->slot_) : nullptr;
    if (!ca) continue;
    checkArrival(*agent);
    agent->remainingFrame_ = -1;
    agent->velocity_ = agent->arrived_ ? Vec3(0.0f) : Vec3(ca->vel[0], ca->vel[1], ca->vel[2]);
    Vec3 at(ca->npos[0], ca->npos[1], ca->npos[2]);
    agent->transform().setPosition(at);
    agent->placedAt_ = agent->transform().position();
    turnTowardsMovement(*agent, dt);
  }
}

void NavigationWorld::checkArrival(NavMeshAgent& agent) {
  dtCrowdAgent* ca = crowd_->editable(agent.slot_);
  if (!ca) return;
  if (ca->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    agent.hasPath_ = false;
    crowd_->crowd->resetMoveTarget(agent.slot_);
    return;
  }
  if (!agent.hasPath_ || agent.arrived_ || ca->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  // The corners reach the end of the path only when it is near; then they measure what is left.
  float left = 0.0f;
  if (ca->ncorners > 0) {
    if (!(ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END)) return;
    left = dtVdist2D(ca->npos, &ca->cornerVerts[0]);
    for (int i = 1; i < ca->ncorners; ++i) left += dtVdist2D(&ca->cornerVerts[(i - 1) * 3], &ca->cornerVerts[i * 3]);
  } else {
    left = dtVdist2D(ca->npos, ca->corridor.getTarget());
  }
  if (left > std::max(agent.stoppingDistance, kArrivalSlack)) return;
  agent.arrived_ = true;
  crowd_->crowd->resetMoveTarget(agent.slot_);
  dtVset(ca->vel, 0, 0, 0);
  dtVset(ca->nvel, 0, 0, 0);
  dtVset(ca->dvel, 0, 0, 0);
}

void NavigationWorld::turnTowardsMovement(NavMeshAgent& agent, float dt) {
  Vec3 v = agent.velocity_;
  if (!agent.updateRotation || v.x * v.x + v.z * v.z < 1e-4f) return;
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
  // Placed at the next crowd step or the first request, whichever comes first, so the scene can
  // finish setting the object up.
  agent.placedAt_ = agent.transform().position() + Vec3(1.0f);
}

void NavigationWorld::dismiss(NavMeshAgent& agent) {
  unplace(agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == &agent; }),
                agents_.end());
}

bool NavigationWorld::place(NavMeshAgent& agent, const Vec3& position) {
  agent.placedAt_ = position;
  Crowd& c = *crowd_;
  dtPolyRef ref = 0;
  Vec3 onMesh;
  if (!c.crowd || !finite(position) || !c.nearest(position, placementExtent(agent), ref, onMesh)) return false;
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(agent.radius, 0.0f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
  p.collisionQueryRange = std::max(p.radius, 0.1f) * kNeighbourReach;
  p.pathOptimizationRange = std::max(p.radius, 0.1f) * kShortcutReach;
  p.separationWeight = 2.0f;
  p.updateFlags = steeringFlags(0, 0);
  float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  int slot = c.crowd->addAgent(pos, &p);
  if (slot < 0) {
    if (!regrowCrowd()) return false;
    slot = c.crowd->addAgent(pos, &p);
    if (slot < 0) return false;
  }
  agent.slot_ = slot;
  agent.arrived_ = false;
  agent.velocity_ = Vec3(0.0f);
  agent.transform().setPosition(onMesh);
  agent.placedAt_ = agent.transform().position();
  return true;
}

// After a fresh placement the crowd knows nothing of the old path: ask for the same destination.
void NavigationWorld::resumeWalk(NavMeshAgent& agent) {
  if (!agent.hasPath_ || agent.arrived_) return;
  agent.hasPath_ = false;
  requestDestination(agent, agent.destination_);
}

// An agent enabled since the last crowd step is put on the mesh as soon as someone asks about it, so
// a creature's first frame already finds its legs.
void NavigationWorld::ensurePlaced(NavMeshAgent& agent) {
  bakeIfDue();
  if (agent.slot_ >= 0) return;
  Vec3 at = agent.transform().position();
  if (glm::length(at - agent.placedAt_) > kMoveNoise) place(agent, at);
}

void NavigationWorld::unplace(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && crowd_->crowd) crowd_->crowd->removeAgent(agent.slot_);
  agent.slot_ = -1;
  agent.requestKnown_ = false;
  agent.velocity_ = Vec3(0.0f);
}

bool NavigationWorld::requestDestination(NavMeshAgent& agent, const Vec3& target) {
  ensurePlaced(agent);
  if (agent.slot_ < 0) {
    if (!agent.complained_)
      Debug::LogError(agentName(agent) + ": SetDestination needs an agent placed on the navigation mesh");
    agent.complained_ = true;
    return false;
  }
  if (agent.hasPath_ && agent.requestKnown_ && target == agent.requested_) {
    agent.complained_ = false;
    return true;
  }
  dtPolyRef ref = 0;
  Vec3 onMesh;
  if (finite(target)) ++destinationSearches_;
  if (!finite(target) || !crowd_->nearest(target, destinationSearchExtent, ref, onMesh)) {
    if (!agent.complained_)
      Debug::LogError(agentName(agent) + ": the destination " + describe(target) + " is not on the navigation mesh");
    agent.complained_ = true;
    return false;
  }
  agent.complained_ = false;
  const bool same = agent.hasPath_ && glm::length(onMesh - agent.destination_) <= kSameDestination;
  if (!same && !slideDestination(agent, onMesh)) {
    float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (!crowd_->crowd->requestMoveTarget(agent.slot_, ref, pos)) return false;
    agent.destination_ = onMesh;
    agent.hasPath_ = true;
    agent.arrived_ = false;
    agent.remainingFrame_ = -1;
  }
  agent.requestKnown_ = true;
  agent.requested_ = target;
  return true;
}

bool NavigationWorld::slideDestination(NavMeshAgent& agent, const Vec3& onMesh) {
  dtCrowdAgent* ca = crowd_->editable(agent.slot_);
  if (!ca || !agent.hasPath_ || agent.arrived_ || ca->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  if (glm::length(onMesh - agent.destination_) > kSlideReach) return false;
  float wanted[3] = {onMesh.x, onMesh.y, onMesh.z};
  if (!ca->corridor.moveTargetPosition(wanted, crowd_->query.get(), &crowd_->filter)) return false;
  const float* reached = ca->corridor.getTarget();
  // Something stands between the old end and the new one: plan afresh.
  if (dtVdist2D(reached, wanted) > kSameDestination) return false;
  dtVcopy(ca->targetPos, reached);
  ca->targetRef = ca->corridor.getLastPoly();
  agent.destination_ = onMesh;
  agent.remainingFrame_ = -1;
  return true;
}

void NavigationWorld::clearDestination(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && crowd_->crowd) crowd_->crowd->resetMoveTarget(agent.slot_);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.remainingFrame_ = -1;
}

bool NavigationWorld::warp(NavMeshAgent& agent, const Vec3& position) {
  bakeIfDue();
  unplace(agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.remainingFrame_ = -1;
  if (place(agent, position)) return true;
  if (!finite(position)) {
    Debug::LogError(agentName(agent) + ": cannot warp to " + describe(position));
    return false;
  }
  agent.transform().setPosition(position);
  agent.placedAt_ = agent.transform().position();
  return false;
}

// Walks the corridor's corners from the agent to the end of its path. Measured on demand and kept
// for the rest of the frame: creatures read it every frame, the crowd never needs it.
float NavigationWorld::remainingDistance(NavMeshAgent& agent) {
  const dtCrowdAgent* ca = crowd_->agent(agent.slot_);
  if (!ca || !agent.hasPath_ || agent.arrived_) return 0.0f;
  int frame = engine_.time().frameCount;
  if (agent.remainingFrame_ == frame) return agent.remaining_;
  float left = 0.0f;
  if (ca->targetState != DT_CROWDAGENT_TARGET_VALID) {
    // The path is still being planned: as the crow flies.
    float goal[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
    left = dtVdist(ca->npos, goal);
  } else {
    float corners[kMaxStraightPath * 3];
    int count = 0;
    const dtPathCorridor& corridor = ca->corridor;
    crowd_->query->findStraightPath(ca->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                    corners, nullptr, nullptr, &count, kMaxStraightPath);
    for (int i = 1; i < count; ++i) left += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    if (count == 0) left = dtVdist(ca->npos, corridor.getTarget());
  }
  agent.remainingFrame_ = frame;
  agent.remaining_ = left;
  return left;
}

bool NavigationWorld::pathPending(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ca = crowd_->agent(agent.slot_);
  return ca && agent.hasPath_ && ca->targetState == DT_CROWDAGENT_TARGET_REQUESTING;
}

bool NavigationWorld::walking(NavMeshAgent& agent) {
  ensurePlaced(agent);
  const dtCrowdAgent* ca = crowd_->agent(agent.slot_);
  return ca && ca->active && ca->state == DT_CROWDAGENT_STATE_WALKING;
}

}  // namespace eng
