// Switching a creature between its near and far look.
#include "creatures/CreatureDetail.h"

#include "platform/game_object.h"
#include "platform/render/Camera.h"

// Compares the camera distance with a band around farFrom each frame and switches renderers only
// on leaving it, with far_ holding the current look. By default far starts above 42 m and near
// below 38 m.
void CreatureDetail::Start() { show(false); }

void CreatureDetail::LateUpdate() {
  if (!cam)
    if (eng::Camera* view = eng::Camera::main()) cam = view->gameObject();
  if (!cam) return;
  const float distance = glm::distance(cam->transform().position(), transform().position());
  if (!far_ && distance > farFrom + kMargin)
    show(true);
  else if (far_ && distance < farFrom - kMargin)
    show(false);
}

void CreatureDetail::show(bool far) {
  far_ = far;
  for (eng::Ref<eng::MeshRenderer>& part : smallParts)
    if (part) part->setEnabled(!far);
  // Without a block body the round one stays on far away too.
  if (roundBody) roundBody->setEnabled(!far || !blockBody);
  if (blockBody) blockBody->setEnabled(far);
}
