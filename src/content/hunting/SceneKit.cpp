// The scene builders.
#include "content/hunting/SceneKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationText.h"

namespace content {

eng::GameObject* object(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec3 at) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->transform().setLocalPosition(at);
  return o;
}

eng::GameObject* shape(eng::Engine& e, const std::string& name, eng::PrimitiveShape kind, eng::Vec3 at,
                       eng::Vec3 scale, eng::Vec4 colour, eng::GameObject* parent) {
  eng::GameObject* o = object(e, name, parent, at);
  o->transform().setLocalScale(scale);
  auto* renderer = o->AddComponent<eng::MeshRenderer>();
  renderer->shape = kind;
  renderer->color = colour;
  return o;
}

eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<eng::RectTransform>();
  return o;
}

eng::Image* picture(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& pictureName) {
  eng::GameObject* o = panel(e, name, parent);
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = eng::makePicture(pictureName);
  return image;
}

eng::Text* label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text) {
  eng::GameObject* o = panel(e, name, parent);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  return t;
}

eng::Text* localizedLabel(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& key) {
  eng::Text* t = label(e, name, parent);
  t->gameObject()->AddComponent<LocalizationText>()->key = key;
  return t;
}

eng::Button* button(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Component* target,
                    const std::string& operation, eng::Arg argument, const std::string& captionKey) {
  eng::GameObject* o = panel(e, name, parent);
  o->AddComponent<eng::Image>()->sprite = eng::makePicture("button");
  auto* b = o->AddComponent<eng::Button>();
  if (target) b->addBinding(target, operation, std::move(argument));
  if (!captionKey.empty()) localizedLabel(e, "Text", o, captionKey);
  return b;
}

}  // namespace content
