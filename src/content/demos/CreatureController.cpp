// The viewer's small creature.
#include "content/demos/CreatureController.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time.h"

namespace artdemos {

namespace {
// Update() and setBodySkin() both clamp to 0..2, so those limits have to change together with the
// number of entries here.
const eng::Vec4 kSkins[] = {{0.45f, 0.55f, 0.25f, 1.0f}, {0.6f, 0.45f, 0.25f, 1.0f}, {0.35f, 0.4f, 0.45f, 1.0f}};
}  // namespace

// The setters only store values; this is where they reach the scene, so a change shows at the next
// Update. The fields are public and can bypass the setters, hence the second clamping here.
void CreatureController::Update() {
  transform().setLocalScale(eng::Vec3(scale));
  const int skinIndex = std::clamp(body, 0, 2);
  if (eng::MeshRenderer* r = skin.get()) r->color = kSkins[skinIndex];
  // Sixteen eye types as sixteen shades from amber to red.
  const float shade = static_cast<float>(std::clamp(eyes, 0, 15)) / 15.0f;
  // Only green varies: eye type 0 gives 0.8 and type 15 gives 0.8 - 0.7 = 0.1. An unset eye is
  // skipped.
  for (eng::MeshRenderer* eye : {eyeLeft.get(), eyeRight.get()})
    if (eye) eye->color = eng::Vec4(1.0f, 0.8f - 0.7f * shade, 0.1f, 1.0f);
  if (!ai) return;
  const float dt = eng::Time::deltaTime();
  // Turning comes first, so the step follows the new heading. At the default 0.6 m/s and 25
  // degrees per second the path is a circle of about 1.4 m radius.
  transform().Rotate(eng::Vec3(0.0f, wanderTurn * dt, 0.0f), eng::Space::World);
  transform().Translate(transform().forward() * wanderSpeed * dt, eng::Space::World);
}

// A negative level reads as automatic: the defaults give "Compy, 0.7 m, auto", and level 1 gives
// "Compy, 0.7 m, LOD 1".
std::string CreatureController::infoText() const {
  return info + (lod < 0 ? std::string(", auto") : ", LOD " + eng::toText(lod));
}

void CreatureController::setBodySkin(int skinIndex) { body = std::clamp(skinIndex, 0, 2); }
void CreatureController::setEyeType(int type) { eyes = std::clamp(type, 0, 15); }
void CreatureController::setLevelOfDetail(int level) { lod = std::clamp(level, -1, 2); }

}  // namespace artdemos
