// What floats over a creature: its name in the language of the string tables, and the health bar
// that shows once it is hurt.
#include "content/hunting/HuntGround.h"
#include "creatures/AINameTag.h"
#include "creatures/CreatureHealthBar.h"
#include "creatures/LookAtCamera.h"
#include "creatures/NameTagSight.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shared/LocalizationManagers.h"

namespace content {
namespace {

// A bar of the given size in pixels, hanging from its point.
eng::Image* barImage(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec4 colour) {
  eng::GameObject* o = e.CreateObject(name, parent);
  auto* rect = o->AddComponent<eng::RectTransform>();
  rect->sizeDelta = eng::Vec2(64.0f, 8.0f);
  rect->pivot = eng::Vec2(0.5f, 1.0f);
  auto* image = o->AddComponent<eng::Image>();
  image->color = colour;
  return image;
}

}  // namespace

void addOverhead(eng::Engine& e, eng::GameObject* creature, const std::string& nameKey, float height, eng::GameObject* cam) {
  eng::GameObject* overhead = e.CreateObject("Overhead", creature);
  overhead->transform().setLocalPosition(eng::Vec3(0.0f, height, 0.0f));

  eng::GameObject* tag = e.CreateObject("NameTag", overhead);
  auto* text = tag->AddComponent<eng::TextMesh>();
  text->text = LocalizationManagers::GetInstance()->GetValue(nameKey).value_or(nameKey);
  text->anchor = eng::TextAnchor::LowerCenter;
  text->characterSize = 0.1f;
  tag->AddComponent<AINameTag>()->cam = cam;
  // Turned to the view from its first frame on, before the late turn of every frame.
  auto* facing = tag->AddComponent<LookAtCamera>();
  facing->lookAtCamera = cam ? cam->GetComponent<eng::Camera>() : nullptr;
  facing->lookOnlyOnAwake = true;

  // Just under the name; the backing is drawn first, the fill over it.
  eng::Image* backing = barImage(e, "HealthBar", overhead, {0.05f, 0.05f, 0.05f, 0.7f});
  eng::Image* fill = barImage(e, "Fill", backing->gameObject(), {0.9f, 0.12f, 0.1f, 1.0f});
  auto* bar = backing->gameObject()->AddComponent<CreatureHealthBar>();
  bar->creature = creature;
  bar->backing = backing;
  bar->fill = fill;
  backing->gameObject()->AddComponent<LookAtCamera>()->lookAtCamera = cam ? cam->GetComponent<eng::Camera>() : nullptr;

  auto* sight = overhead->AddComponent<NameTagSight>();
  sight->cam = cam;
  sight->creature = creature;
}

}  // namespace content
