// Whether the player sees what floats over a creature (its name tag and health bar): hidden while
// the ground, a rock, a tree or another creature stands between the camera and it, and once the
// creature is dead, faded out with distance and gone beyond the tag range, and kept at a readable size on screen, never huge up
// close. Sight lines are tested a few tags a frame, in turn, so a field of prey stays cheap; the
// fade hides the turns.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/transform.h"

namespace eng {
class Camera;
}  // namespace eng

class NameTagSight : public eng::Component {
  ENG_COMPONENT(NameTagSight)
 public:
  eng::Ref<eng::GameObject> cam;       // the camera's object; the main camera when not set
  eng::Ref<eng::GameObject> creature;  // whose parts do not hide its own tag; the parent when not set
  float clearRange = 35.0f;            // metres: fully shown up to here
  float range = 65.0f;                 // metres: gone from here on
  float smallestText = 14.0f;          // text height on screen, pixels at 720 lines
  float largestText = 24.0f;

  static constexpr int kFramesBetweenChecks = 6;

  void Start() override;
  void LateUpdate() override;

  // 0 hidden .. 1 fully shown, as drawn this frame.
  float shown() const { return shown_; }
  bool inSight() const { return clear_; }

 private:
  // Each text and image with its own alpha (before the fade) and each text's own size.
  struct Text {
    eng::Ref<eng::TextMesh> mesh;
    float alpha = 1.0f;
    float size = 0.1f;
  };
  struct Picture {
    eng::Ref<eng::Image> image;
    float alpha = 1.0f;
  };

  eng::Camera* camera();
  bool dueForCheck() const;
  bool lineIsClear(const eng::Vec3& eye, const eng::Vec3& at) const;
  float distanceShare(float distance) const;
  void fitText(const eng::Camera& view, float distance);
  void apply();

  std::vector<Text> texts_;
  std::vector<Picture> images_;
  float shown_ = 0.0f;
  bool clear_ = true;
  bool checked_ = false;
  int slot_ = 0;
};
