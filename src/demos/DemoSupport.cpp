// Pointer rays, single-collider rays and once-only error lines of the demo components.
#include "demos/DemoSupport.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace demos {

// Gives the demo components their common lookups, ray tests and vector helpers, with failures
// turned into a null, a false or a zero value. Helpers that take an ErrorOnce also log the
// failure, while the others leave that to the caller. ErrorOnce compares the problem text alone,
// so one object should serve one component, and a text that varies, such as one holding an object
// name, is logged once per variant.
void ErrorOnce::report(std::string_view component, std::string_view problem) {
  if (reported_.count(problem)) return;
  reported_.emplace(problem);
  eng::Debug::LogError(std::string(component) + ": " + std::string(problem));
}

bool pointerRay(eng::Ray& ray) {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return false;
  const eng::Vec2 mouse = eng::Input::mousePosition();
  ray = camera->ScreenPointToRay(eng::Vec3(mouse.x, mouse.y, 0.0f));
  return true;
}

bool raycastCollider(const eng::Collider* collider, const eng::Ray& ray, float maxDistance, eng::RaycastHit& hit) {
  // A null or switched-off collider counts as a miss, so callers can pass the result of colliderOf
  // unchecked.
  if (!collider || !collider->isActiveAndEnabled()) return false;
  // Code moves the characters and markers between physics steps; the rays must see them now.
  eng::Physics::SyncTransforms();
  // All hits are gathered because a single nearest hit would let another object hide the wanted
  // collider. Trigger colliders are included, so a target may be one.
  for (const eng::RaycastHit& h : eng::Physics::RaycastAll(ray, maxDistance, eng::kAllLayers,
                                                           eng::QueryTriggerInteraction::Collide)) {
    if (h.collider == collider) {
      hit = h;
      return true;
    }
  }
  return false;
}

eng::Vec3 directionOf(const eng::Vec3& v) {
  const float length = glm::length(v);
  // The threshold avoids dividing by a length near zero; callers that scale the result then simply
  // stay at their starting point.
  return length > 1e-5f ? v / length : eng::Vec3(0.0f);
}

float angleBetween(const eng::Vec3& a, const eng::Vec3& b) {
  const float lengths = glm::length(a) * glm::length(b);
  // Written as a negated test so that a NaN length also returns 0.
  if (!(lengths > 1e-10f)) return 0.0f;
  // Rounding can push the quotient slightly past 1, where acos gives NaN. For (1, 0, 0) and (1, 1,
  // 0) it is 1 / 1.414 = 0.707, which is 45 degrees.
  const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

eng::Collider* colliderOf(const eng::GameObject* object) {
  return object ? object->GetComponentInChildren<eng::Collider>() : nullptr;
}

bool setRendererShown(std::string_view objectName, bool shown) {
  eng::GameObject* part = eng::Engine::current().Find(objectName);
  if (!part) return false;
  // Only renderers on the named object itself are switched, not those on its children.
  auto renderers = part->GetComponents<eng::Renderer>();
  for (eng::Renderer* r : renderers) r->setEnabled(shown);
  // An object without renderers gives the same false as a missing one, so showPart reports both
  // alike.
  return !renderers.empty();
}

std::string damageText(float damage) { return eng::toText(damage); }

eng::Animation* clipPlayerOf(const eng::GameObject* model, std::string_view component, ErrorOnce& errors) {
  if (!model) {
    errors.report(component, "no weapon model to animate");
    return nullptr;
  }
  auto* player = model->GetComponentInChildren<eng::Animation>(true);
  // The model's name is part of the text, so swapping in another faulty model logs a new line.
  if (!player) errors.report(component, "weapon model \"" + model->name() + "\" has no clip player");
  return player;
}

void setFieldOfView(const eng::GameObject& self, float degrees, std::string_view component, ErrorOnce& errors) {
  if (auto* camera = self.GetComponent<eng::Camera>()) camera->fieldOfView = degrees;
  else errors.report(component, "no camera on \"" + self.name() + "\"");
}

void showPart(std::string_view objectName, bool shown, std::string_view component, ErrorOnce& errors) {
  if (!setRendererShown(objectName, shown))
    errors.report(component, "no shown part named \"" + std::string(objectName) + "\"");
}

}  // namespace demos
