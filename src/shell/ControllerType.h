// A control-scheme button of the options screen: stores its scheme when pressed and shows its
// highlight while its scheme is the stored one.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui/Image.h"

class ControllerType : public eng::Component {
  ENG_COMPONENT(ControllerType)
  ENG_OPERATIONS
 public:
  enum class controllerType { keypad = 0, accelerometer = 1 };

  controllerType _controllerType = controllerType::keypad;
  eng::PictureRef enabledTexture;
  eng::PictureRef defaultTexture;
  eng::Ref<eng::Image> sprite;

  void Awake() override;
  void Update() override;

  void Check();

 private:
  void tellPlayer(const char* message);
};
