// Camera projections in the game's y-up, +z-forward convention.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/Screen.h"

namespace eng {

namespace {

// Converts between world, viewport and screen points and finds the active cameras. World points
// are turned into camera space, then divided by depth and the half-angle tangent; the way back
// scales a local direction whose z is 1. Screen conversions only scale and shift by the clamped
// rect, so z passes through unchanged. Sizes are read from Screen on each call, so nothing is
// cached.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A point exactly in the camera's plane has no projection; it is taken as a hair in front.
float awayFromZero(float z) {
  constexpr float kTiny = 1e-6f;
  if (std::abs(z) >= kTiny) return z;
  // Keeping the sign leaves a point just behind the camera behind it; exactly zero counts as in
  // front.
  return z < 0.0f ? -kTiny : kTiny;
}

}  // namespace

float Camera::screenWidth() const { return static_cast<float>(Screen::of(engine()).width); }
float Camera::screenHeight() const { return static_cast<float>(Screen::of(engine()).height); }

float Camera::pixelWidth() const {
  // Both edges are clamped, not the width: x 0.5 with width 1 on a 1920 pixel screen gives 960.
  // The floor of one pixel keeps aspect() and ScreenToViewportPoint from dividing by zero.
  float x0 = clamp01(rect.x), x1 = clamp01(rect.x + rect.width);
  return std::max((x1 - x0) * screenWidth(), 1.0f);
}

float Camera::pixelHeight() const {
  float y0 = clamp01(rect.y), y1 = clamp01(rect.y + rect.height);
  return std::max((y1 - y0) * screenHeight(), 1.0f);
}

float Camera::tanHalfFov() const {
  // Keeps the tangent above zero and short of its blow-up at 180 degrees.
  float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  return std::tan(glm::radians(fov) * 0.5f);
}

// Unnormalised, with z = 1: scaled by a distance it gives the local point that far ahead.
Vec3 Camera::viewportToLocalDirection(const Vec3& v) const {
  float t = tanHalfFov();
  return Vec3((v.x * 2.0f - 1.0f) * t * aspect(), (v.y * 2.0f - 1.0f) * t, 1.0f);
}

Ray Camera::ViewportPointToRay(const Vec3& viewportPoint) const {
  Vec3 local = viewportToLocalDirection(viewportPoint);
  Quat r = transform().rotation();
  Ray ray;
  // Scaling before normalising puts the origin on the near plane itself, so off-centre rays start
  // farther than nearClipPlane from the camera.
  ray.origin = transform().position() + r * (local * std::max(nearClipPlane, 0.0f));
  ray.direction = glm::normalize(r * local);
  return ray;
}

Ray Camera::ScreenPointToRay(const Vec3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& worldPoint) const {
  Vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
  float z = awayFromZero(local.z);
  float t = tanHalfFov();
  // With a 90 degree view and aspect 1, local (1, 0, 2) gives (0.75, 0.5, 2). The z returned is
  // the unadjusted depth; when it is negative, x and y come out mirrored, so callers need its
  // sign.
  return Vec3((local.x / (z * t * aspect()) + 1.0f) * 0.5f, (local.y / (z * t) + 1.0f) * 0.5f, local.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
  return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewportPoint) const {
  Vec3 local = viewportToLocalDirection(viewportPoint) * viewportPoint.z;
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  return Vec3(clamp01(rect.x) * screenWidth() + v.x * pixelWidth(),
              clamp01(rect.y) * screenHeight() + v.y * pixelHeight(), v.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  return Vec3((s.x - clamp01(rect.x) * screenWidth()) / pixelWidth(),
              (s.y - clamp01(rect.y) * screenHeight()) / pixelHeight(), s.z);
}

Camera* Camera::main() {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return nullptr;
  for (Camera* c : engine->live<Camera>())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  // A camera built in the same batch as the asker may not have been switched on yet.
  if (engine->settling())
    for (Camera* c : engine->FindObjectsOfType<Camera>())
      if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Engine* engine = Engine::currentOrNull();
  if (!engine) return out;
  out = engine->live<Camera>();
  return out;
}

}  // namespace eng
