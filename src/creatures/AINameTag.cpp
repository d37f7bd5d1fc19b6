// Facing the name tag to the camera.
#include "creatures/AINameTag.h"

#include "platform/game_object.h"

void AINameTag::LateUpdate() {
  if (cam) transform().LookAt(cam->transform().position());
}
