// Following a bone of a shown model.
#include "platform/render/BoneAttachment.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace eng {

// Each follow() looks up the shown model again, searches for the bone's node only when that model
// differs from the last one, then copies the node's world position and rotation onto this object.
const ModelView* BoneAttachment::view() const {
  if (!renderer) return nullptr;
  if (auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(renderer.get())) return &skin->view;
  if (auto* mesh = dynamic_cast<const MeshRenderer*>(renderer.get())) return &mesh->view;
  return nullptr;
}

void BoneAttachment::follow() {
  const ModelView* v = view();
  if (!v || !v->model) return;
  // A node index holds for one model only, so a swapped model forces a new search.
  if (model_ != v->model.get()) {
    model_ = v->model.get();
    node_ = v->model->findNode(bone);
    if (node_ < 0 && !warned_) {
      warned_ = true;
      Debug::LogError("BoneAttachment on " + gameObject()->name() + ": " + v->model->path + " has no bone \"" + bone + "\"");
    }
  }
  if (node_ < 0) return;
  const Mat4 world = renderer->transform().localToWorld() * v->nodeMatrix(node_);
  transform().setPosition(Vec3(world[3]));
  // Normalising the axes strips scale, which quat_cast would otherwise turn into a wrong rotation.
  const glm::mat3 turn(glm::normalize(Vec3(world[0])), glm::normalize(Vec3(world[1])), glm::normalize(Vec3(world[2])));
  transform().setRotation(glm::normalize(glm::quat_cast(turn)));
}

}  // namespace eng
