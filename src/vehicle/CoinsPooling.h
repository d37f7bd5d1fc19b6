// The highway's coins: a fixed set strewn on random lanes far ahead, re-strewn (and shown again)
// when they fall behind or drift out of range.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/singleton.h"

class CoinsPooling : public eng::Component {
  ENG_COMPONENT(CoinsPooling)
 public:
  static inline eng::SingletonSlot<CoinsPooling> _Instance;
  static CoinsPooling* Instance() { return _Instance.get(); }

  eng::Ref<eng::GameObject> player;
  std::vector<eng::Prefab> coins;
  std::vector<eng::Ref<eng::GameObject>> trafficCarsSpawnLines;
  int poolableCount = 5;
  std::vector<eng::Ref<eng::GameObject>> pooledObjects;
  // Metres from the player beyond which a coin is re-strewn; scenes set more than 4999.
  float distance = 10.0f;

  void Update() override;

  void Initializing();

 private:
  void AnimateObjects();
  bool strewAhead(eng::GameObject& coin);
};
