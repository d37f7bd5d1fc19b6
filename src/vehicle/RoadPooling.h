// The endless highway: a fixed set of road segments along z; a segment that falls behind the
// player jumps forward by the length of the whole set.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/singleton.h"

class RoadPooling : public eng::Component {
  ENG_COMPONENT(RoadPooling)
 public:
  // Length of the whole road set; the segments of a scene must span exactly this.
  static constexpr float kRoadSetLength = 241.4f;

  static inline eng::SingletonSlot<RoadPooling> _Instance;
  static RoadPooling* Instance() { return _Instance.get(); }

  eng::Ref<eng::GameObject> player;
  std::vector<eng::Ref<eng::GameObject>> road;
  float distance = 1.0f;  // metres behind the player a segment may fall before it jumps
  int pooledCount = 0;
  int poolableCount = 5;
  std::vector<eng::Ref<eng::GameObject>> pooledObjects;

  void Update() override;

  // The road is laid out in the scene already; nothing to prepare.
  void Initializing();

 private:
  void AnimateObjects();
};
