// A view into the scene: perspective along the object's forward (+z), y up. Converts between world
// points, viewport points (0..1 across the view, origin bottom left, z the distance ahead) and
// screen pixels, and makes the rays the weapons and vehicle cameras cast.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/ray.h"
#include "platform/transform.h"

namespace eng {

// The part of the screen a camera draws into, as fractions of it; origin bottom left.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

class Camera : public Component {
  ENG_COMPONENT(Camera)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ViewportRect rect;
  float depth = 0.0f;  // cameras draw in rising depth, the highest on top
  Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  LayerMask cullingMask = kAllLayers;

  // Size of the view on the screen, in pixels (at least one each way).
  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const { return pixelWidth() / pixelHeight(); }

  // The ray from the near plane through a viewport point; (0.5, 0.5) is straight ahead.
  Ray ViewportPointToRay(const Vec3& viewportPoint) const;
  Ray ScreenPointToRay(const Vec3& screenPoint) const;
  // z is the distance ahead of the camera (negative behind it).
  Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;
  Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
  // The world point at viewport (x, y) and z metres ahead.
  Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewportPoint) const;
  Vec3 ScreenToViewportPoint(const Vec3& screenPoint) const;

  // The first enabled camera on an active object tagged "MainCamera", or none.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were made.
  static std::vector<Camera*> allCameras();

 private:
  float tanHalfFov() const;
  Vec3 viewportToLocalDirection(const Vec3& viewportPoint) const;
  float screenWidth() const;
  float screenHeight() const;
};

}  // namespace eng
