// The desktop's crowd: the mesh baked by NavMeshBaker, searched by a Detour query, walked by a
// Detour crowd, all inside this program.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/navigation/CrowdBackend.h"

namespace eng {

namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxStraightPath = 256;
// An end that slid this close to where it was asked counts as there.
constexpr float kSlideSlack = 0.01f;

// Shared by all agents; DT_CROWD_OPTIMIZE_VIS is left out because detourParams adds it per call.
constexpr unsigned char kSteeringFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO |
                                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

struct FreeQuery {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct FreeCrowd {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

dtCrowdAgentParams detourParams(const CrowdAgentParams& p) {
  dtCrowdAgentParams d;
  // Zeroing also sets the fields not filled in below, so obstacleAvoidanceType and queryFilterType
  // are 0. That selects the avoidance settings makeCrowd tunes at index 0.
  std::memset(&d, 0, sizeof(d));
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.maxAcceleration;
  d.maxSpeed = p.maxSpeed;
  d.collisionQueryRange = p.collisionQueryRange;
  d.pathOptimizationRange = p.pathOptimizationRange;
  d.separationWeight = p.separationWeight;
  d.updateFlags = kSteeringFlags | (p.lookForShortcuts ? DT_CROWD_OPTIMIZE_VIS : 0);
  return d;
}

CrowdTarget targetOf(unsigned char state) {
  switch (state) {
    case DT_CROWDAGENT_TARGET_FAILED: return CrowdTarget::Failed;
    case DT_CROWDAGENT_TARGET_VALID: return CrowdTarget::Valid;
    case DT_CROWDAGENT_TARGET_REQUESTING: return CrowdTarget::Planning;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return CrowdTarget::Waiting;
    default: return CrowdTarget::None;
  }
}

// Owns the mesh, the query over it and the crowd on it. bake makes the first two and makeCrowd the
// third, so agents can be added only after both have succeeded. Slots are the crowd's own indices
// and mean nothing once drop or makeCrowd has replaced it.
class DetourCrowdBackend final : public CrowdBackend {
 public:
  // counts and error are filled in even when this returns false, and error can carry a message
  // beside a usable mesh. No crowd exists afterwards until makeCrowd is called.
  bool bake(const NavMeshInput& input, const NavMeshBuildSettings& settings, CrowdBakeCounts& counts,
            std::string& error) override {
    drop();
    NavMeshBakeResult baked = NavMeshBaker::bake(input, settings);
    error = baked.error;
    counts = {baked.tiles, baked.polygons};
    if (!baked.mesh) return false;
    mesh_ = std::move(baked.mesh);
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
      drop();
      return false;
    }
    return true;
  }

  void drop() override {
    // The crowd and the query hold raw pointers into the mesh, so the mesh goes last.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
  }

  bool hasMesh() const override { return mesh_ != nullptr; }

  bool nearest(const Vec3& point, const Vec3& extent, Vec3& onMesh, NavPolygon& polygon) const override {
    if (!query_) return false;
    float p[3] = {point.x, point.y, point.z}, e[3] = {extent.x, extent.y, extent.z}, out[3];
    dtPolyRef ref = 0;
    // Detour reports success with a zero ref when the box holds no polygon, so both are checked.
    // onMesh and polygon stay untouched on failure.
    if (dtStatusFailed(query_->findNearestPoly(p, e, &filter_, &ref, out)) || ref == 0) return false;
    onMesh = Vec3(out[0], out[1], out[2]);
    polygon = ref;
    return true;
  }

  bool makeCrowd(int capacity, float maxAgentRadius) override {
    // The old crowd goes first, even if the new one then fails, so callers must add their agents
    // again.
    crowd_.reset();
    if (!mesh_) return false;
    std::unique_ptr<dtCrowd, FreeCrowd> fresh(dtAllocCrowd());
    if (!fresh || !fresh->init(capacity, maxAgentRadius, mesh_.get())) return false;
    dtObstacleAvoidanceParams avoidance = *fresh->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    fresh->setObstacleAvoidanceParams(0, &avoidance);
    crowd_ = std::move(fresh);
    return true;
  }

  bool hasCrowd() const override { return crowd_ != nullptr; }

  int addAgent(const Vec3& onMesh, const CrowdAgentParams& params) override {
    if (!crowd_) return -1;
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    const dtCrowdAgentParams p = detourParams(params);
    // Also -1 when every slot is taken, which the caller answers by growing the crowd.
    return crowd_->addAgent(pos, &p);
  }

  void removeAgent(int slot) override {
    if (agent(slot)) crowd_->removeAgent(slot);
  }

  void setParams(int slot, const CrowdAgentParams& params) override {
    if (!agent(slot)) return;
    const dtCrowdAgentParams p = detourParams(params);
    crowd_->updateAgentParameters(slot, &p);
  }

  void step(float dt) override {
    if (crowd_) crowd_->update(dt, nullptr);
  }

  bool state(int slot, CrowdAgentState& out) const override {
    const dtCrowdAgent* a = agent(slot);
    if (!a) return false;
    out.position = Vec3(a->npos[0], a->npos[1], a->npos[2]);
    out.velocity = Vec3(a->vel[0], a->vel[1], a->vel[2]);
    out.target = targetOf(a->targetState);
    out.walking = a->active && a->state == DT_CROWDAGENT_STATE_WALKING;
    out.corners = a->ncorners;
    // Only the last corner can be the path's end: with three corners, the flag at index 2 decides.
    out.endInCorners = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (a->ncorners > 0) {
      // Corners exclude the agent's own position, so the first leg is added here. An agent at x 0,
      // z 0 with corners at (3, 4) and (3, 10) has 5 + 6 = 11 left, heights ignored.
      float left = dtVdist2D(a->npos, &a->cornerVerts[0]);
      for (int i = 1; i < a->ncorners; ++i) left += dtVdist2D(&a->cornerVerts[(i - 1) * 3], &a->cornerVerts[i * 3]);
      out.cornersLeft = left;
    } else {
      out.cornersLeft = dtVdist2D(a->npos, a->corridor.getTarget());
    }
    return true;
  }

  bool requestMove(int slot, NavPolygon polygon, const Vec3& target) override {
    if (!agent(slot)) return false;
    const float pos[3] = {target.x, target.y, target.z};
    // This only files the request; the path is planned during later calls to step.
    return crowd_->requestMoveTarget(slot, static_cast<dtPolyRef>(polygon), pos);
  }

  void resetMove(int slot) override {
    if (agent(slot)) crowd_->resetMoveTarget(slot);
  }

  void halt(int slot) override {
    dtCrowdAgent* a = editable(slot);
    if (!a) return;
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
  }

  bool slideTarget(int slot, const Vec3& target, Vec3* reached) override {
    dtCrowdAgent* a = editable(slot);
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const float wanted[3] = {target.x, target.y, target.z};
    if (!a->corridor.moveTargetPosition(wanted, query_.get(), &filter_)) return false;
    const float* end = a->corridor.getTarget();
    if (reached) *reached = Vec3(end[0], end[1], end[2]);
    // The slide stops at mesh edges, so the end may fall short of the wanted point. The corridor's
    // end has moved by then, and false tells the caller to request a full path. Height is ignored.
    if (dtVdist2D(end, wanted) > kSlideSlack) return false;
    // The crowd replans from its own target record, so that must match the corridor's new end.
    dtVcopy(a->targetPos, end);
    a->targetRef = a->corridor.getLastPoly();
    return true;
  }

  bool shove(int slot, const Vec3& to) override {
    dtCrowdAgent* a = editable(slot);
    if (!a) return false;
    const float p[3] = {to.x, to.y, to.z};
    a->corridor.movePosition(p, query_.get(), &filter_);
    // The corridor slides along the mesh and may stop before the asked point; the agent must stand
    // where it stopped.
    dtVcopy(a->npos, a->corridor.getPos());
    return true;
  }

  float pathLength(int slot) const override {
    const dtCrowdAgent* a = agent(slot);
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID) return -1.0f;
    float corners[kMaxStraightPath * 3];
    int count = 0;
    const dtPathCorridor& corridor = a->corridor;
    query_->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), corners,
                             nullptr, nullptr, &count, kMaxStraightPath);
    // With no corners found, the straight line stands in.
    if (count == 0) return dtVdist(a->npos, corridor.getTarget());
    float left = 0.0f;
    // Here the first corner is the agent's own position, unlike in state, so the legs start at
    // index 1.
    for (int i = 1; i < count; ++i) left += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    return left;
  }

 private:
  // Accepts any slot, including the -1 of an unplaced agent, and gives null unless a live agent
  // holds it.
  const dtCrowdAgent* agent(int slot) const {
    if (!crowd_ || slot < 0 || slot >= crowd_->getAgentCount()) return nullptr;
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a && a->active ? a : nullptr;
  }
  dtCrowdAgent* editable(int slot) const { return agent(slot) ? crowd_->getEditableAgent(slot) : nullptr; }

  // Members are destroyed in reverse order, so the mesh declared first outlives the query and
  // crowd that point into it.
  NavMeshHandle mesh_;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
  dtQueryFilter filter_;
};

}  // namespace

std::unique_ptr<CrowdBackend> makeCrowdBackend() { return std::make_unique<DetourCrowdBackend>(); }

}  // namespace eng
