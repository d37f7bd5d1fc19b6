// An orbit camera around a target: turned by the look axes, zoomed by an on-screen slider.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Slider;
class Transform;
}  // namespace eng

// The orbit's speeds and limits; angles in degrees, distances in metres.
struct CameraOrbitSettings {
  float distance = 10.0f;
  float horizontalSpeed = 5.0f;
  float verticalSpeed = 2.5f;
  float distanceSpeed = 10.0f;
  float minVerticalAngle = -20.0f;
  float maxVerticalAngle = 80.0f;
  float minDistance = 5.0f;
  float maxDistance = 50.0f;
  float orbitDamping = 4.0f;     // blend factor per frame, clamped to 1: 4 follows at once
  float distanceDamping = 4.0f;
};

class CamOrbit : public eng::Component {
  ENG_COMPONENT(CamOrbit)
 public:
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::Slider> ZoomSlider;
  CameraOrbitSettings orbitSettings;
  eng::Transform* m_transform = nullptr;
  float m_orbitX = 0.0f;
  float m_orbitY = 0.0f;
  float m_orbitDistance = 0.0f;

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
};
