// Bake bookkeeping and the crowd step: agents join the crowd when enabled, leave it when disabled or
// destroyed, and are written back to their objects after every crowd step. Written once for every
// build; the crowd library behind it is the build's CrowdBackend.
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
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

constexpr int kFirstCrowdCapacity = 64;
// Sizes the crowd's neighbour grid; bigger creatures still walk, they just find neighbours a bit
// more slowly.
constexpr float kCrowdAgentRadius = 2.0f;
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

bool shortcutFrame(int slot, int frame) { return (slot + frame) % kShortcutEvery == 0; }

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

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine), crowd_(makeCrowdBackend()) {}

NavigationWorld::~NavigationWorld() = default;

// ---- the mesh --------------------------------------------------------------------------------

void NavigationWorld::Rebuild() {
  bakeDue_ = true;
  bakeIfDue();
}

bool NavigationWorld::hasMesh() {
  bakeIfDue();
  return crowd_->hasMesh();
}

int NavigationWorld::tileCount() const { return counts_.tiles; }
int NavigationWorld::polygonCount() const { return counts_.polygons; }

bool NavigationWorld::SamplePosition(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh) {
  bakeIfDue();
  NavPolygon polygon = 0;
  return crowd_->nearest(point, halfExtents, onMesh, polygon);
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
  std::string error;
  const bool baked = crowd_->bake(input, settings, counts_, error);
  if (!error.empty()) Debug::LogError("NavigationWorld: " + error);
  if (!baked) {
    dropMesh();
    return;
  }
  if (!regrowCrowd()) {
    Debug::LogError("NavigationWorld: the path search could not be set up");
    dropMesh();
    return;
  }
  Debug::Log("NavigationWorld: baked " + std::to_string(counts_.tiles) + " tiles, " +
             std::to_string(counts_.polygons) + " polygons");

  for (auto& a : agents_)
    if (NavMeshAgent* agent = a.get()) {
      if (place(*agent, agent->transform().position())) resumeWalk(*agent);
    }
}

void NavigationWorld::dropMesh() {
  crowd_->drop();
  capacity_ = 0;
  counts_ = {};
}

// A fresh crowd, twice as big once the old one is full; agents already walking are put back with
// their destinations.
bool NavigationWorld::regrowCrowd() {
  const int capacity = std::max(kFirstCrowdCapacity, capacity_ * 2);
  const bool hadCrowd = crowd_->hasCrowd();
  if (!crowd_->makeCrowd(capacity, kCrowdAgentRadius)) return false;
  capacity_ = capacity;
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
  if (!crowd_->hasCrowd()) return;
  followCodeMoves();
  pushParameters();
  // With the game paused (dt 0) the crowd still plans the paths asked for; nobody moves.
  crowd_->step(std::max(dt, 0.0f));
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
  if (crowd_->shove(agent.slot_, to)) {
    agent.placedAt_ = to;
    return;
  }
  unplace(agent);
  if (place(agent, to)) resumeWalk(agent);
}

CrowdAgentParams NavigationWorld::paramsOf(const NavMeshAgent& agent, bool shortcuts) const {
  CrowdAgentParams p;
  p.radius = std::max(agent.radius, 0.0f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
  p.collisionQueryRange = std::max(p.radius, 0.1f) * kNeighbourReach;
  p.pathOptimizationRange = std::max(p.radius, 0.1f) * kShortcutReach;
  p.separationWeight = 2.0f;
  p.lookForShortcuts = shortcuts;
  return p;
}

void NavigationWorld::pushParameters() {
  const int frame = engine_.time().frameCount;
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    if (!agent || agent->slot_ < 0) continue;
    crowd_->setParams(agent->slot_, paramsOf(*agent, shortcutFrame(agent->slot_, frame)));
  }
}

void NavigationWorld::writeBack(float dt) {
  for (auto& a : agents_) {
    NavMeshAgent* agent = a.get();
    CrowdAgentState s;
    if (!agent || !crowd_->state(agent->slot_, s)) continue;
    checkArrival(*agent);
    agent->remainingFrame_ = -1;
    agent->velocity_ = agent->arrived_ ? Vec3(0.0f) : s.velocity;
    agent->transform().setPosition(s.position);
    agent->placedAt_ = agent->transform().position();
    turnTowardsMovement(*agent, dt);
  }
}

void NavigationWorld::checkArrival(NavMeshAgent& agent) {
  CrowdAgentState s;
  if (!crowd_->state(agent.slot_, s)) return;
  if (s.target == CrowdTarget::Failed) {
    agent.hasPath_ = false;
    crowd_->resetMove(agent.slot_);
    return;
  }
  if (!agent.hasPath_ || agent.arrived_ || s.target != CrowdTarget::Valid) return;
  // The corners reach the end of the path only when it is near; then they measure what is left.
  if (s.corners > 0 && !s.endInCorners) return;
  if (s.cornersLeft > std::max(agent.stoppingDistance, kArrivalSlack)) return;
  agent.arrived_ = true;
  crowd_->resetMove(agent.slot_);
  crowd_->halt(agent.slot_);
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
  NavPolygon polygon = 0;
  Vec3 onMesh;
  if (!crowd_->hasCrowd() || !finite(position) || !crowd_->nearest(position, placementExtent(agent), onMesh, polygon))
    return false;
  const CrowdAgentParams params = paramsOf(agent, shortcutFrame(0, 0));
  int slot = crowd_->addAgent(onMesh, params);
  if (slot < 0) {
    if (!regrowCrowd()) return false;
    slot = crowd_->addAgent(onMesh, params);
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
  if (agent.slot_ >= 0) crowd_->removeAgent(agent.slot_);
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
  NavPolygon polygon = 0;
  Vec3 onMesh;
  if (finite(target)) ++destinationSearches_;
  if (!finite(target) || !crowd_->nearest(target, destinationSearchExtent, onMesh, polygon)) {
    if (!agent.complained_)
      Debug::LogError(agentName(agent) + ": the destination " + describe(target) + " is not on the navigation mesh");
    agent.complained_ = true;
    return false;
  }
  agent.complained_ = false;
  const bool same = agent.hasPath_ && glm::length(onMesh - agent.destination_) <= kSameDestination;
  if (!same && !slideDestination(agent, onMesh)) {
    if (!crowd_->requestMove(agent.slot_, polygon, onMesh)) return false;
    ++pathsPlanned_;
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
  CrowdAgentState s;
  if (!agent.hasPath_ || agent.arrived_ || !crowd_->state(agent.slot_, s) || s.target != CrowdTarget::Valid) return false;
  if (glm::length(onMesh - agent.destination_) > kSlideReach) return false;
  Vec3 reached;
  if (!crowd_->slideTarget(agent.slot_, onMesh, &reached)) return false;
  ++destinationSlides_;
  agent.destination_ = onMesh;
  agent.remainingFrame_ = -1;
  return true;
}

void NavigationWorld::clearDestination(NavMeshAgent& agent) {
  if (agent.slot_ >= 0) crowd_->resetMove(agent.slot_);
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

// Measured on demand and kept for the rest of the frame: creatures read it every frame, the crowd
// never needs it. While the path is still being planned, as the crow flies.
float NavigationWorld::remainingDistance(NavMeshAgent& agent) {
  CrowdAgentState s;
  if (!agent.hasPath_ || agent.arrived_ || !crowd_->state(agent.slot_, s)) return 0.0f;
  int frame = engine_.time().frameCount;
  if (agent.remainingFrame_ == frame) return agent.remaining_;
  float left = glm::length(agent.destination_ - s.position);
  if (s.target == CrowdTarget::Valid) {
    const float along = crowd_->pathLength(agent.slot_);
    if (along >= 0.0f) left = along;
  }
  agent.remainingFrame_ = frame;
  agent.remaining_ = left;
  return left;
}

bool NavigationWorld::pathPending(const NavMeshAgent& agent) const {
  CrowdAgentState s;
  return agent.hasPath_ && crowd_->state(agent.slot_, s) && s.target == CrowdTarget::Planning;
}

bool NavigationWorld::walking(NavMeshAgent& agent) {
  ensurePlaced(agent);
  CrowdAgentState s;
  return crowd_->state(agent.slot_, s) && s.walking;
}

}  // namespace eng
