// The crosshair's reaction to what lies under the view centre.
#include "creatures/CrosssHairTransform.h"

#include "creatures/ViewCentre.h"
#include "platform/animation/Animation.h"
#include "platform/engine.h"
#include "platform/log.h"

// Looks up what lies at the view centre each frame and picks one of two clips by its tag. The
// camera is fetched once, here. A missing camera and a missing Animation share warned_, so only
// the first problem met is logged.
void CrosssHairTransform::Start() { cam = creatures::mainCameraByTag(engine()); }

void CrosssHairTransform::Update() {
  if (!cam) {
    if (!warned_) eng::Debug::LogError("CrosssHairTransform: no camera on an object tagged MainCamera");
    warned_ = true;
    return;
  }
  eng::GameObject* under = creatures::objectAtViewCentre(*cam);
  if (!under) return;
  auto* clips = gameObject()->GetComponent<eng::Animation>();
  if (!clips) {
    if (!warned_) eng::Debug::LogError("CrosssHairTransform on " + gameObject()->name() + ": no Animation to play");
    warned_ = true;
    return;
  }
  clips->Play(under->CompareTag("Flesh") ? "crosshair" : "crosshairout");
}
