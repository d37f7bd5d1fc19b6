// Sorting the collectables once and toggling their renderers by distance.
#include "vehicle/CollectableObjets.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time.h"
#include "vehicle/VehicleSupport.h"

// Gathers the child objects once, then checks them against the player's position in an endless
// routine. InitializeObjects must finish before the routine starts, because it fills
// collectableObjects and collectableRenderers, two lists that are read with the same index. Each
// step shows and turns the near children and hides the renderers of the far ones.
void CollectableObjets::Start() {
  InitializeObjects();
  StartCoroutine(AnimateObjects());
}

// Takes direct children only. The sorting has to come after the child list is filled, since
// sortKind searches that list.
void CollectableObjets::InitializeObjects() {
  collectableObjects.clear();
  for (eng::GameObject* child : gameObject()->children()) collectableObjects.emplace_back(child);
  sortKind(batteryName, batteries, "Battery");
  sortKind(twentyFiveDollarsName, twentyFiveDollars, "TwentyFiveCoins");
  sortKind(fiftyDollarsName, fiftyDollars, "FiftyCoins");
  sortKind(hundredDollarsName, hundredDollars, "HundredCoins");
  sortKind(fiveHundredDollarsName, fiveHundredDollars, "FiveHundredCoins");
  collectableRenderers.clear();
  for (const auto& ref : collectableObjects) {
    eng::MeshRenderer* renderer = ref ? ref->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer)
      eng::Debug::LogError("CollectableObjets: collectable '" + (ref ? ref->name() : std::string("(removed)")) +
                           "' has no MeshRenderer");
    // An empty entry is added too when the renderer is missing; skipping it would shift every
    // later renderer onto the wrong collectable.
    collectableRenderers.emplace_back(renderer);
  }
}

// The name must match exactly. Children that match no name keep their tag but are still shown,
// hidden and turned with the rest.
void CollectableObjets::sortKind(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& kind,
                                 const char* tag) {
  for (const auto& ref : collectableObjects) {
    if (eng::GameObject* child = ref.get(); child && child->name() == name) {
      kind.push_back(ref);
      child->setTag(tag);
    }
  }
}

eng::Routine CollectableObjets::AnimateObjects() {
  for (;;) {
    // The wait comes first, so the first check runs one step after Start.
    co_await eng::WaitSeconds(kStepSeconds);
    showNearOnes();
  }
}

// Far collectables lose only their renderer, so their colliders stay in the world.
void CollectableObjets::showNearOnes() {
  // Looked up again on each step until a vehicle is found, so the vehicle may appear after this
  // object has started.
  if (!player) player = vehicle::findPlayerVehicle();
  eng::GameObject* target = player.get();
  if (!target) return;
  const eng::Vec3 playerPos = target->transform().position();
  for (std::size_t i = 0; i < collectableObjects.size(); ++i) {
    eng::GameObject* child = collectableObjects[i].get();
    // Inactive children are passed over, so they neither turn nor have their renderer switched.
    if (!child || !child->activeInHierarchy()) continue;
    eng::MeshRenderer* renderer = collectableRenderers[i].get();
    // This is a member, not a local: after the pass it holds the distance of the last child
    // measured.
    distance = glm::distance(child->transform().position(), playerPos);
    // The limit itself counts as far: at 49.9 a collectable is shown, at 50.0 it is hidden.
    if (distance < kVisibleRange) {
      if (renderer && !renderer->enabled()) renderer->setEnabled(true);
      // Scaled by the frame although the step comes every 0.04 s: the turn is slow on purpose.
      child->transform().Rotate(eng::Vec3(0.0f, objectRotateSpeed * eng::Time::deltaTime(), 0.0f));
    } else if (renderer && renderer->enabled()) {
      renderer->setEnabled(false);
    }
  }
}
