// The agent component: its requests go to the scene's navigation world, which walks it in the crowd.
#include "platform/navigation/NavMeshAgent.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/navigation/NavigationWorld.h"

namespace eng {

// Passes an agent's requests on to the engine's NavigationWorld. Enabling enlists the agent and
// disabling dismisses it; destinations and warps are forwarded only while it is active and
// enabled. The queries and ResetPath go through world(), which may be null, and then the queries
// answer zero or false.
void NavMeshAgent::OnEnable() { engine().module<NavigationWorld>().enlist(*this); }

void NavMeshAgent::OnDisable() {
  if (NavigationWorld* w = world()) w->dismiss(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!isActiveAndEnabled()) {
    Debug::LogError("NavMeshAgent on " + gameObject()->name() + ": SetDestination needs an active and enabled agent");
    return false;
  }
  return engine().module<NavigationWorld>().requestDestination(*this, target);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!isActiveAndEnabled()) {
    // An inactive agent is still moved, straight through its transform, so false here does not
    // mean it stayed put.
    transform().setPosition(position);
    return false;
  }
  return engine().module<NavigationWorld>().warp(*this, position);
}

void NavMeshAgent::ResetPath() {
  if (NavigationWorld* w = world()) w->clearDestination(*this);
  // Cleared here as well, so the agent forgets its path even without a navigation world.
  hasPath_ = false;
  arrived_ = false;
}

float NavMeshAgent::remainingDistance() {
  NavigationWorld* w = world();
  return w && isActiveAndEnabled() ? w->remainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::pathPending() const {
  NavigationWorld* w = world();
  return w && w->pathPending(*this);
}

bool NavMeshAgent::isOnNavMesh() {
  NavigationWorld* w = world();
  return w && isActiveAndEnabled() && w->walking(*this);
}

NavigationWorld* NavMeshAgent::world() const { return gameObject() ? engine().findModule<NavigationWorld>() : nullptr; }

}  // namespace eng
