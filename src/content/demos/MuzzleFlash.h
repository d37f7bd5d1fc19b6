// The previews' muzzle flash: each shot of a firing clip (a "Flash" event of the clip) lights the
// flash at the muzzle for a moment.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace artdemos {

class MuzzleFlash : public eng::Component {
  ENG_COMPONENT(MuzzleFlash)
  ENG_OPERATIONS

 public:
  eng::Ref<eng::GameObject> flash;
  float shownFor = 0.06f;  // seconds

  void Start() override;
  void Update() override;

  void Flash();

 private:
  void show(bool shown);

  float left_ = 0.0f;
};

}  // namespace artdemos
