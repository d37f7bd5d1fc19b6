// Orbit camera steps.
#include "vehicle/CamOrbit.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/interpolation.h"
#include "platform/ui/Slider.h"

// Pitch is read as a signed angle: a camera tilted slightly down reads -10, not 350, so the
// clamp to the vertical limits keeps it where the scene put it.
void CamOrbit::OnEnable() {
  m_transform = &transform();
  m_orbitDistance = orbitSettings.distance;
  const eng::Vec3 angles = transform().eulerAngles();
  m_orbitX = angles.y;
  m_orbitY = eng::deltaAngle(0.0f, angles.x);
}

void CamOrbit::Update() {
  if (eng::Slider* zoom = ZoomSlider.get()) orbitSettings.distance = zoom->value;
}

void CamOrbit::LateUpdate() {
  eng::GameObject* followed = target.get();
  if (!followed || !m_transform) return;
  CameraOrbitSettings& s = orbitSettings;
  m_orbitX += eng::Input::GetAxis("Mouse X") * s.horizontalSpeed;
  m_orbitY -= eng::Input::GetAxis("Mouse Y") * s.verticalSpeed;
  s.distance -= eng::Input::GetAxis("Mouse ScrollWheel") * s.distanceSpeed;
  m_orbitY = std::clamp(m_orbitY, s.minVerticalAngle, s.maxVerticalAngle);
  s.distance = std::clamp(s.distance, s.minDistance, s.maxDistance);

  m_orbitDistance = eng::lerp(m_orbitDistance, s.distance, s.distanceDamping);
  const eng::Quat wanted = eng::eulerToQuat(eng::Vec3(m_orbitY, m_orbitX, 0.0f));
  const eng::Quat rotation = eng::slerp(m_transform->rotation(), wanted, s.orbitDamping);
  m_transform->setRotation(rotation);
  m_transform->setPosition(followed->transform().position() + rotation * eng::Vec3(0.0f, 0.0f, -m_orbitDistance));
}
