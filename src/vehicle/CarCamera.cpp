// Velocity-following camera.
#include "vehicle/CarCamera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/interpolation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time.h"

namespace {
// Trails the target by its smoothed velocity. FixedUpdate blends the body's velocity into
// prevVelocity, flattens it and hands it over in currentVelocity; LateUpdate reduces that to a
// direction and places the camera behind the look-at point. Both do nothing until the target's
// root has a rigid body.
constexpr float kFullSpeed = 70.0f;  // metres per second at which the view is widest
}  // namespace

void CarCamera::Start() { raycastLayers = ~ignoreLayers; }

void CarCamera::LateUpdate() {
  eng::GameObject* followed = target.get();
  eng::Rigidbody* body = targetBody();
  if (!followed || !body) return;
  // At 35 m/s f is 0.5, which gives a field of view of 63.5 and a follow distance of 17.
  const float f = std::clamp(glm::length(body->velocity()) / kFullSpeed, 0.0f, 1.0f);
  if (auto* camera = gameObject()->GetComponentInChildren<eng::Camera>()) camera->fieldOfView = eng::lerp(55.0f, 72.0f, f);
  const float followDistance = eng::lerp(17.5f, 16.5f, f);

  const float length = glm::length(currentVelocity);
  // Only the direction is kept, and a zero length is caught before the division. The smoothing is
  // undisturbed because it continues from prevVelocity.
  currentVelocity = length > 0.0f ? currentVelocity / length : eng::Vec3(0.0f);
  const eng::Vec3 lookAt = followed->transform().position() + eng::Vec3(0.0f, height, 0.0f);
  eng::Vec3 wanted = lookAt - currentVelocity * followDistance;
  wanted.y = lookAt.y;

  // A wall between the vehicle and the camera pulls the camera in to the wall.
  const eng::Vec3 toWanted = wanted - lookAt;
  const bool blocked = glm::length(toWanted) > 0.0f &&
                       eng::Physics::Raycast(lookAt, toWanted, hit, followDistance, raycastLayers);
  transform().setPosition(blocked ? hit.point : wanted);
  transform().LookAt(lookAt);
}

void CarCamera::FixedUpdate() {
  eng::Rigidbody* body = targetBody();
  if (!body) return;
  // With a step of 0.02 s, 13 * 0.02 closes 0.26 of the gap to the real velocity.
  prevVelocity = eng::lerp(prevVelocity, body->velocity(), velocityDamping * eng::Time::deltaTime());
  prevVelocity.y = 0.0f;
  currentVelocity = prevVelocity;
}

eng::Rigidbody* CarCamera::targetBody() const {
  eng::GameObject* root = target.get();
  if (!root) return nullptr;
  while (root->parent()) root = root->parent();
  return root->GetComponent<eng::Rigidbody>();
}
