// Keeps its object on a bone of the model a renderer shows, in the pose the clip player gave it
// this frame: a collider on a creature's head goes where the head is drawn. Set it up with the
// renderer and the bone's name; an unknown bone is reported once and the object stays put.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/Renderer.h"
#include "platform/transform.h"

namespace eng {

struct ModelView;

class BoneAttachment : public Component {
  ENG_COMPONENT(BoneAttachment)

 public:
  Ref<Renderer> renderer;  // a MeshRenderer or SkinnedMeshRenderer showing a model
  std::string bone;

  void Start() override { follow(); }
  void LateUpdate() override { follow(); }

  // Puts the object where the bone is now.
  void follow();

 private:
  const ModelView* view() const;
  int node_ = -1;
  const void* model_ = nullptr;  // the model node_ was found in
  bool warned_ = false;
};

}  // namespace eng
