// The ray through the middle of the view.
#include "creatures/ViewCentre.h"

#include "platform/engine.h"
#include "platform/kit/HitTarget.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace creatures {

eng::Camera* mainCameraByTag(eng::Engine& engine) {
  eng::GameObject* holder = engine.FindWithTag("MainCamera");
  return holder ? holder->GetComponent<eng::Camera>() : nullptr;
}

eng::GameObject* objectAtViewCentre(const eng::Camera& camera) {
  eng::RaycastHit hit;
  eng::Ray ray = camera.ViewportPointToRay(eng::Vec3(0.5f, 0.5f, 0.0f));
  if (!eng::Physics::Raycast(ray, hit, kAimRange, eng::kAllLayers)) return nullptr;
  // A creature's head or tail stands for the creature.
  return eng::kit::hitTarget(hit);
}

}  // namespace creatures
