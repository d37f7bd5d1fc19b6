// Heading-following projector.
#include "vehicle/ProjectorRotation.h"

#include "platform/game_object.h"

// Climbs to the topmost parent each frame and copies only its yaw, so the vehicle's pitch and roll
// never tilt the projection.
void ProjectorRotation::Update() {
  const eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  transform().setEulerAngles(eng::Vec3(90.0f, root->transform().eulerAngles().y, 0.0f));
}
