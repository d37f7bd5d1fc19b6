// The browser build's navigation world. Recast and Detour are not built into this program; until
// the page's navigation module answers, the scene has no mesh: agents stay where they stand and
// every request is refused with one line per scene.
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/navigation/NavMeshAgent.h"

namespace eng {

struct NavigationWorld::Crowd {
  bool told = false;  // the missing mesh was logged in this scene
};

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine), crowd_(std::make_unique<Crowd>()) {}
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::Rebuild() { bakeDue_ = true; }
bool NavigationWorld::hasMesh() { return false; }
int NavigationWorld::tileCount() const { return 0; }
int NavigationWorld::polygonCount() const { return 0; }
bool NavigationWorld::SamplePosition(const Vec3&, const Vec3&, Vec3&) { return false; }

void NavigationWorld::update(float) {
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& a) { return !a; }),
                agents_.end());
}
void NavigationWorld::sceneLoaded() {}
void NavigationWorld::sceneUnloading() {
  crowd_->told = false;
  bakeDue_ = true;
}

void NavigationWorld::enlist(NavMeshAgent& agent) {
  for (auto& a : agents_)
    if (a.get() == &agent) return;
  agents_.emplace_back(&agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
}

void NavigationWorld::dismiss(NavMeshAgent& agent) {
  agent.hasPath_ = false;
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == &agent; }),
                agents_.end());
}

bool NavigationWorld::requestDestination(NavMeshAgent& agent, const Vec3&) {
  if (!crowd_->told) Debug::LogError("Navigation: this scene has no navigation mesh in the browser build");
  crowd_->told = true;
  agent.hasPath_ = false;
  return false;
}
void NavigationWorld::clearDestination(NavMeshAgent& agent) { agent.hasPath_ = false; }
bool NavigationWorld::warp(NavMeshAgent&, const Vec3&) { return false; }
float NavigationWorld::remainingDistance(NavMeshAgent&) { return 0.0f; }
bool NavigationWorld::pathPending(const NavMeshAgent&) const { return false; }
bool NavigationWorld::walking(NavMeshAgent&) { return false; }

}  // namespace eng
