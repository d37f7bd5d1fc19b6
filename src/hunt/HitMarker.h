// The mark on the crosshair that says a shot or blow landed on something that can be hurt (a
// creature or an enemy): shown for a moment at each such hit, never for a miss.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}
namespace eng::kit {
struct WeaponHit;
}

class HitMarker : public eng::Component {
  ENG_COMPONENT(HitMarker)
 public:
  eng::Ref<eng::GameObject> marker;  // the mark's widgets, shown while it shows
  float showTime = 0.25f;            // seconds

  void Start() override;
  void Update() override;

  bool showing() const { return left_ > 0.0f; }
  int hitsShown() const { return hits_; }

 private:
  void noteHit(const eng::kit::WeaponHit& hit);
  void fade() const;

  float left_ = 0.0f;
  int hits_ = 0;
};
