// The navigation mesh of the running scene and the crowd that walks on it. The mesh is baked once
// per scene from its walkable surfaces, with the obstacles cut out, and reused until the scene goes
// or a rebuild is asked for. Every enabled NavMeshAgent walks in the crowd; the crowd steps once a
// frame, after the components' per-frame steps, and moves the agents' objects. The crowd itself is
// the build's crowd library behind CrowdBackend (Detour here, the page's module in a browser).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation/CrowdBackend.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/object.h"

namespace eng {

class NavMeshAgent;

class NavigationWorld : public EngineModule {
 public:
  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  NavMeshBuildSettings settings;
  // How far from a requested destination the nearest mesh point may lie (half extents, metres).
  Vec3 destinationSearchExtent{5.0f, 5.0f, 5.0f};

  // Bakes the mesh again from the scene as it stands; agents keep their places and destinations.
  void Rebuild();
  // The scene's mesh, baked first when it is still due.
  bool hasMesh();
  int tileCount() const;
  int polygonCount() const;
  // The nearest mesh point within halfExtents of point.
  bool SamplePosition(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh);

  // Engine steps.
  void update(float dt) override;
  void sceneLoaded() override;
  void sceneUnloading() override;

  // NavMeshAgent's side of the crowd.
  void enlist(NavMeshAgent& agent);
  void dismiss(NavMeshAgent& agent);
  bool requestDestination(NavMeshAgent& agent, const Vec3& target);
  void clearDestination(NavMeshAgent& agent);
  bool warp(NavMeshAgent& agent, const Vec3& position);
  float remainingDistance(NavMeshAgent& agent);
  bool pathPending(const NavMeshAgent& agent) const;
  bool walking(NavMeshAgent& agent);
  // Mesh searches made for requested destinations so far (a creature asking for the destination it
  // already has every frame costs none).
  int destinationSearches() const { return destinationSearches_; }
  // Paths planned from the agent to a new destination so far, and destinations that moved a little
  // and slid the end of the path along the ground instead (a dinosaur chasing the player).
  int pathsPlanned() const { return pathsPlanned_; }
  int destinationSlides() const { return destinationSlides_; }

 private:

  void bakeIfDue();
  void bake();
  void dropMesh();
  bool place(NavMeshAgent& agent, const Vec3& position);
  void ensurePlaced(NavMeshAgent& agent);
  void unplace(NavMeshAgent& agent);
  void resumeWalk(NavMeshAgent& agent);
  bool regrowCrowd();
  void followCodeMoves();
  void shove(NavMeshAgent& agent, const Vec3& to);
  void pushParameters();
  void writeBack(float dt);
  void checkArrival(NavMeshAgent& agent);
  bool slideDestination(NavMeshAgent& agent, const Vec3& onMesh);
  CrowdAgentParams paramsOf(const NavMeshAgent& agent, bool shortcuts) const;
  void turnTowardsMovement(NavMeshAgent& agent, float dt);

  Engine& engine_;
  std::unique_ptr<CrowdBackend> crowd_;
  std::vector<Ref<NavMeshAgent>> agents_;  // enlisted, in the order they were enabled
  int capacity_ = 0;
  CrowdBakeCounts counts_;
  bool bakeDue_ = true;
  int destinationSearches_ = 0;
  int pathsPlanned_ = 0;
  int destinationSlides_ = 0;
};

}  // namespace eng
