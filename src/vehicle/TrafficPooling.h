// The highway's traffic: one car per template, created once, laid out ahead of the player and
// moved ahead again whenever it falls behind or too far away.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/singleton.h"
#include "platform/statics.h"

class TrafficPooling : public eng::Component {
  ENG_COMPONENT(TrafficPooling)
 public:
  enum class DayType : int { day = 0, night = 1 };
  using LaneList = std::shared_ptr<std::vector<float>>;

  static inline eng::SingletonSlot<TrafficPooling> _Instance;
  static TrafficPooling* Instance() { return _Instance.get(); }

  DayType _dayType = DayType::day;
  eng::Ref<eng::GameObject> player;
  std::vector<eng::Prefab> trafficCars;
  std::vector<eng::Ref<eng::GameObject>> trafficCarsSpawnLines;
  LaneList pos = std::make_shared<std::vector<float>>();
  // The lanes and markers of the last pool initialised, for the cars' static re-placing.
  static inline eng::RunStatic<LaneList> poss{nullptr};
  static inline eng::RunStatic<std::shared_ptr<std::vector<eng::Ref<eng::GameObject>>>> staticTrafficCarsSpawnLines{nullptr};
  // Metres from the player beyond which a car is recycled. Scenes set more than the spawn window
  // (499 ahead plus the lane spread), or every car would jump every frame.
  float distance = 10.0f;
  int pooledCount = 0;
  static inline eng::RunStatic<int> poolableCount{5};
  std::vector<eng::Ref<eng::GameObject>> pooledObjects;

  void Update() override;

  void Initializing();
  // Sends a traffic car 50 to 499 metres further ahead, on a random lane.
  static void RePositionObjects(eng::GameObject* go);

 private:
  void AnimateObjects();
  eng::GameObject* createCar(std::size_t index);
  void placeAhead(eng::GameObject& car, int nearest, int farthest);
};
