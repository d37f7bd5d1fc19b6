// Range ring and angle picture.
#include "vehicle/RadialAngler.h"

#include "platform/game_object.h"
#include "platform/render/SkinnedMeshRenderer.h"

void RadialAngler::Start() { scaleRing(); }

// The picture holds the full circle in its lower half: sliding it up by angle / 720 uncovers the angle.
void RadialAngler::Update() {
  if (angle != oldAngle) {
    if (eng::SkinnedMeshRenderer* picture = helper.get())
      picture->material().SetTextureOffset("_MainTex", eng::Vec2(0.0f, 0.5f - angle / 720.0f));
    oldAngle = angle;
  }
  if (range != oldRange) {
    scaleRing();
    oldRange = range;
  }
}

void RadialAngler::scaleRing() {
  if (eng::GameObject* ring = diameter.get()) ring->transform().setLocalScale(eng::Vec3(1.0f) * range * 2.0f);
}
