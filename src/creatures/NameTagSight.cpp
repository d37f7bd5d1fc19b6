// Hiding, fading and sizing what floats over a creature.
#include "creatures/NameTagSight.h"

#include <algorithm>
#include <cmath>

#include "creatures/CreatureSupport.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/time.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kFadePerSecond = 4.0f;  // a tag comes or goes in a quarter of a second
constexpr float kReferenceLines = 720.0f;
constexpr float kDefaultFontSize = 10.0f;  // the font's own size, for a text without one
}  // namespace

void NameTagSight::Start() {
  if (!creature) creature = gameObject()->parent();
  for (eng::TextMesh* text : gameObject()->GetComponentsInChildren<eng::TextMesh>(true)) {
    texts_.push_back({text, text->color.w, text->characterSize});
  }
  for (eng::Image* image : gameObject()->GetComponentsInChildren<eng::Image>(true)) images_.push_back({image, image->color.w});
  slot_ = static_cast<int>(gameObject()->instanceId() % kFramesBetweenChecks);
  if (!camera()) eng::Debug::LogError("NameTagSight on " + gameObject()->name() + ": no camera, the tag stays hidden");
}

void NameTagSight::LateUpdate() {
  eng::Camera* view = camera();
  float target = 0.0f;
  if (view) {
    const eng::Vec3 eye = view->transform().position();
    const eng::Vec3 at = transform().position();
    const float distance = glm::distance(eye, at);
    const float share = distanceShare(distance);
    const eng::Vec3 seen = view->WorldToViewportPoint(at);
    const bool onScreen = seen.z > 0.0f && seen.x > -0.1f && seen.x < 1.1f && seen.y > -0.1f && seen.y < 1.1f;
    // Only a tag that could show is worth a sight line; a new one looks at once.
    if (share > 0.0f && onScreen && (!checked_ || dueForCheck())) {
      clear_ = lineIsClear(eye, at);
      checked_ = true;
    }
    // A dead creature is no longer prey to find.
    const bool dead = creature && creatures::woundsOf(*creature).dead();
    if (checked_ && clear_ && !dead) target = share;
    fitText(*view, distance);
  }
  const float step = kFadePerSecond * std::max(eng::Time::deltaTime(), 0.0f);
  shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
  apply();
}

eng::Camera* NameTagSight::camera() {
  if (cam) {
    if (auto* view = cam->GetComponent<eng::Camera>()) return view;
  }
  return eng::Camera::main();
}

bool NameTagSight::dueForCheck() const { return eng::Time::frameCount() % kFramesBetweenChecks == slot_; }

// The first solid thing on the way from the eye to the tag hides it, unless it is a part of the
// tag's own creature (the tag floats just over its head).
bool NameTagSight::lineIsClear(const eng::Vec3& eye, const eng::Vec3& at) const {
  const eng::Vec3 way = at - eye;
  const float length = glm::length(way);
  if (length < 0.01f) return true;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(eye, way, hit, length, eng::kDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore))
    return true;
  const eng::GameObject* struck = hit.gameObject();
  return creature && struck && (struck == creature.get() || struck->IsChildOf(creature.get()));
}

float NameTagSight::distanceShare(float distance) const {
  if (distance >= range) return 0.0f;
  if (distance <= clearRange || range <= clearRange) return 1.0f;
  return 1.0f - (distance - clearRange) / (range - clearRange);
}

// The text keeps its own size while that reads well, and is held between the smallest and the
// largest size on screen otherwise.
void NameTagSight::fitText(const eng::Camera& view, float distance) {
  const float lines = view.pixelHeight();
  const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  if (!(lines > 0.0f) || !(tanHalf > 0.0f)) return;
  const float pixelsPerMetre = lines * 0.5f / (std::max(distance, 0.01f) * tanHalf);
  const float scale = lines / kReferenceLines;
  for (Text& t : texts_) {
    eng::TextMesh* text = t.mesh.get();
    if (!text) continue;
    const float font = text->fontSize > 0 ? static_cast<float>(text->fontSize) : kDefaultFontSize;
    const float metresPerPixel = 1.0f / (pixelsPerMetre * font * std::max(std::abs(text->transform().lossyScale().y), 1e-4f));
    const float natural = t.size / metresPerPixel;
    const float wanted = std::clamp(natural, smallestText * scale, largestText * scale);
    text->characterSize = wanted * metresPerPixel;
  }
}

void NameTagSight::apply() {
  for (Text& t : texts_)
    if (t.mesh) t.mesh->color.w = t.alpha * shown_;
  for (Picture& p : images_)
    if (p.image) p.image->color.w = p.alpha * shown_;
}
