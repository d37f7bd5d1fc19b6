// A creature's legs on the navigation mesh: give it a destination and it walks there around the
// rocks, its object following the ground and turning to face where it goes.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

class NavigationWorld;

class NavMeshAgent : public Component {
  ENG_COMPONENT(NavMeshAgent)

 public:
  float speed = 3.5f;             // metres per second
  float angularSpeed = 120.0f;    // degrees per second
  float acceleration = 8.0f;      // metres per second squared
  float stoppingDistance = 0.0f;  // metres short of the destination that count as arrived
  float radius = 0.5f;
  float height = 2.0f;
  bool isStopped = false;  // holds the agent where it is, keeping its path
  bool updateRotation = true;

  // Engine steps.
  void OnEnable() override;
  void OnDisable() override;

  // Walks to the nearest mesh point of target. False (and a log line) for an inactive or off-mesh
  // agent, or a target with no mesh near it.
  bool SetDestination(const Vec3& target);
  // Puts the agent on the mesh at position, dropping its path. False when no mesh is near.
  bool Warp(const Vec3& position);
  void ResetPath();

  Vec3 destination() const { return destination_; }
  // Along the path to the destination; 0 with no path or once arrived.
  float remainingDistance();
  bool hasPath() const { return hasPath_; }
  // True from a new destination until the crowd has planned it, normally at its step later in the
  // same frame; the crowd plans eight requests a step, so in a frame where more agents ask, the
  // rest wait a frame or two (walking on meanwhile, their distance measured as the crow flies).
  bool pathPending() const;
  bool isOnNavMesh();
  Vec3 velocity() const { return velocity_; }

 private:
  friend class NavigationWorld;
  NavigationWorld* world() const;

  int slot_ = -1;  // index in the crowd; -1 while off the mesh
  bool hasPath_ = false;
  bool arrived_ = false;
  bool complained_ = false;  // the last failed request was logged; quiet until one succeeds
  Vec3 destination_{0.0f};
  // The target of the last request that set destination_, as asked (before the mesh search); a
  // request for the same target keeps the path without searching the mesh again.
  bool requestKnown_ = false;
  Vec3 requested_{0.0f};
  Vec3 velocity_{0.0f};
  Vec3 placedAt_{0.0f};  // where the crowd last put the object; anything else is a move by code
  int remainingFrame_ = -1;
  float remaining_ = 0.0f;
};

}  // namespace eng
