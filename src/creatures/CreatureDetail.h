// How much of a creature is drawn. Near the camera every part shows, with the round body; far off
// the small parts (feet, arms, jaw, antler tines) are left out and the body is drawn as a block,
// which costs the software renderer a thirtieth of the round one. Colliders are not touched.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/transform.h"

class CreatureDetail : public eng::Component {
  ENG_COMPONENT(CreatureDetail)
 public:
  eng::Ref<eng::GameObject> cam;  // the camera's object; the main camera when not set
  std::vector<eng::Ref<eng::MeshRenderer>> smallParts;
  eng::Ref<eng::MeshRenderer> roundBody;
  eng::Ref<eng::MeshRenderer> blockBody;
  float farFrom = 40.0f;  // metres from the camera

  static constexpr float kMargin = 2.0f;  // metres either side of farFrom, so the switch does not flicker

  void Start() override;
  void LateUpdate() override;

  bool far() const { return far_; }

 private:
  void show(bool far);

  bool far_ = false;
};
