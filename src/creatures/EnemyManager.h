// Switches on the one prey group whose index is the modern-day level number, in scenes that
// choose their prey this way instead of through the level manager.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class EnemyManager : public eng::Component {
  ENG_COMPONENT(EnemyManager)
 public:
  std::vector<eng::Ref<eng::GameObject>> enemyLevels;
  int lvlNo = 0;

  void Start() override;
};
