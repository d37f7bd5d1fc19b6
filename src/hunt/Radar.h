// A small radar: the player in the middle, the view's forward up, a mark for each prey (objects
// tagged "Flesh") within its range, and prey beyond it pinned to the rim. It draws the nearest
// ones only, as many as it has marks, and refreshes a few times a second.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
}

class Radar : public eng::Component {
  ENG_COMPONENT(Radar)
 public:
  eng::Ref<eng::GameObject> view;                 // the camera, whose heading turns the radar
  std::vector<eng::Ref<eng::GameObject>> marks;   // mark widgets, children of the radar face
  float range = 80.0f;           // metres from the middle to the rim
  float halfSize = 64.0f;        // units from the middle of the face to the rim
  float refreshEvery = 0.1f;     // seconds

  void Start() override;
  void Update() override;

  // Where the shown marks sit on the face, in units from its middle (x right, y up = ahead).
  const std::vector<eng::Vec2>& shownMarks() const { return shown_; }
  void Refresh();

 private:
  std::vector<eng::Vec2> placesOfPrey() const;
  void showMarks();

  std::vector<eng::Vec2> shown_;
  float untilRefresh_ = 0.0f;
};
