// The mark on the crosshair that says a shot or blow landed on something that can be hurt (a
// creature or an enemy): shown for a moment at each such hit, never for a miss. A kill shows it a
// little longer, in the kill colour.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
}
namespace eng::kit {
struct BountyPaid;
struct WeaponHit;
}  // namespace eng::kit

class HitMarker : public eng::Component {
  ENG_COMPONENT(HitMarker)
 public:
  eng::Ref<eng::GameObject> marker;  // the mark's widgets, shown while it shows
  float showTime = 0.25f;            // seconds
  eng::Vec4 hitColour{0.945f, 0.957f, 0.925f, 1.0f};
  eng::Vec4 killColour{0.898f, 0.282f, 0.302f, 1.0f};

  void Start() override;
  void Update() override;

  bool showing() const { return left_ > 0.0f; }
  int hitsShown() const { return hits_; }
  bool showingKill() const { return showing() && kill_; }

 private:
  void noteHit(const eng::kit::WeaponHit& hit);
  void noteKill(const eng::kit::BountyPaid& paid);
  void fade() const;

  float left_ = 0.0f;
  int hits_ = 0;
  bool kill_ = false;
};
