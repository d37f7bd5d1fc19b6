// The driving modes of the menu: a mode that is not owned cannot be pressed and shows its price.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class LevelHandler : public eng::Component {
  ENG_COMPONENT(LevelHandler)
  ENG_OPERATIONS
 public:
  // Each mode button has a box collider (pressable while owned) and a child "Price Label".
  std::vector<eng::Ref<eng::GameObject>> modes;
  std::vector<eng::Ref<eng::GameObject>> levels;

  void Awake() override;
  void Start() override;

  void Check();
  // Unlocks a mode; what pays for it is wired in the scene.
  void Purchase(int index);
};
