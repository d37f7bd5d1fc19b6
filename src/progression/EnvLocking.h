// Locked or unlocked pictures of two environments, each opened by a saved key the scene names.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}

class EnvLocking : public eng::Component {
  ENG_COMPONENT(EnvLocking)
 public:
  eng::Ref<eng::GameObject> JungleLocked;
  eng::Ref<eng::GameObject> JungleUnlocked;
  eng::Ref<eng::GameObject> MountLocked;
  eng::Ref<eng::GameObject> MountUnlocked;
  std::string setStringValue1;
  std::string setStringValue2;

  void Update() override;

 private:
  static void showPictures(const std::string& unlockKey, const eng::Ref<eng::GameObject>& locked,
                           const eng::Ref<eng::GameObject>& unlocked);
};
