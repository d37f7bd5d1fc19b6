// Creature name tags: a 3D text over the creature, in the language of the string tables.
#include "content/hunting/HuntGround.h"
#include "creatures/AINameTag.h"
#include "creatures/LookAtCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "shared/LocalizationManagers.h"

namespace content {

void addNameTag(eng::Engine& e, eng::GameObject* creature, const std::string& nameKey, float height, eng::GameObject* cam) {
  eng::GameObject* tag = e.CreateObject("NameTag", creature);
  tag->transform().setLocalPosition(eng::Vec3(0.0f, height, 0.0f));
  auto* text = tag->AddComponent<eng::TextMesh>();
  text->text = LocalizationManagers::GetInstance()->GetValue(nameKey).value_or(nameKey);
  text->anchor = eng::TextAnchor::LowerCenter;
  text->characterSize = 0.1f;
  tag->AddComponent<AINameTag>()->cam = cam;
  // Turned to the view from its first frame on, before the late turn of every frame.
  auto* facing = tag->AddComponent<LookAtCamera>();
  facing->lookAtCamera = cam ? cam->GetComponent<eng::Camera>() : nullptr;
  facing->lookOnlyOnAwake = true;
}

}  // namespace content
