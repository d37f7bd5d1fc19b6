// The hand-placed collectables under this object: sorted by name into batteries and coin values,
// tagged with their kind, and shown and spun only within 50 m of the player.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace eng {
class MeshRenderer;
}

class CollectableObjets : public eng::Component {
  ENG_COMPONENT(CollectableObjets)
 public:
  static constexpr float kVisibleRange = 50.0f;
  static constexpr double kStepSeconds = 0.04;

  eng::Ref<eng::GameObject> player;
  float distance = 0.0f;
  std::string batteryName = "Battery Name";
  std::string twentyFiveDollarsName = "25 Coins Name";
  std::string fiftyDollarsName = "50 Coins Name";
  std::string hundredDollarsName = "100 Coins Name";
  std::string fiveHundredDollarsName = "500 Coins Name";
  std::vector<eng::Ref<eng::GameObject>> collectableObjects;
  std::vector<eng::Ref<eng::MeshRenderer>> collectableRenderers;
  std::vector<eng::Ref<eng::GameObject>> batteries, fiftyDollars, twentyFiveDollars, hundredDollars, fiveHundredDollars;
  float objectRotateSpeed = 100.0f;  // degrees per unit of frame time

  void Start() override;

 private:
  void InitializeObjects();
  void sortKind(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& kind, const char* tag);
  eng::Routine AnimateObjects();
  void showNearOnes();
};
