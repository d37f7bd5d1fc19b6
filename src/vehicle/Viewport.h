// A marker of the driving HUD that stays over the player vehicle on screen.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

class Viewport : public eng::Component {
  ENG_COMPONENT(Viewport)
 public:
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::GameObject> player;
  eng::Ref<eng::RectTransform> wsRT;

  void Start() override;
  void LateUpdate() override;
};
