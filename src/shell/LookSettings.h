// The player's look settings, kept in the store: a sensitivity factor on every look (mouse and
// touch drag) and whether looking up and down is turned over. On the player of a hunt it hands
// them to the first-person walker every frame, so a change in the options shows at once.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng::kit {
class PlayerWalker;
}

class LookSettings : public eng::Component {
  ENG_COMPONENT(LookSettings)
 public:
  static constexpr float kDefaultSensitivity = 1.0f;
  static constexpr float kMinSensitivity = 0.25f;
  static constexpr float kMaxSensitivity = 3.0f;

  eng::Ref<eng::kit::PlayerWalker> walker;  // the walker on the same object when not set

  void Awake() override;
  void Update() override;

  // The stored sensitivity within its limits: the default when absent, and when the stored text is
  // not a number (logged once).
  static float sensitivity();
  static void setSensitivity(float factor);
  static bool inverted();
  static void setInverted(bool on);
};
