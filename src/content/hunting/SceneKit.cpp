// The scene builders.
#include "content/hunting/SceneKit.h"


#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepPlace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationText.h"

namespace content {

// The rect is added at once, so whatever the builders below put on the object already has a place
// on the screen.
eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<eng::RectTransform>();
  return o;
}

// Gives back the image rather than the object, so a caller can colour it straight away, as
// indicator does.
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
  t->alignment = eng::TextAnchor::MiddleCenter;
  return t;
}

// The label is made without text, because its words come from the key held by the LocalizationText
// beside it.
eng::Text* localizedLabel(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& key) {
  eng::Text* t = label(e, name, parent);
  t->gameObject()->AddComponent<LocalizationText>()->key = key;
  return t;
}

// Without a target the button gets no binding, and without a caption key it gets no Text child.
eng::Button* button(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Component* target,
                    const std::string& operation, eng::Arg argument, const std::string& captionKey) {
  eng::GameObject* o = panel(e, name, parent);
  auto* face = o->AddComponent<eng::Image>();
  face->sprite = eng::makePicture("button");
  face->color = eng::Vec4(0.85f, 0.88f, 0.8f, 1.0f);
  auto* b = o->AddComponent<eng::Button>();
  if (target) b->addBinding(target, operation, std::move(argument));
  if (!captionKey.empty()) localizedLabel(e, "Text", o, captionKey);
  return b;
}

void keepPlace(eng::GameObject* widget) { eng::ui::keepPlace(widget); }

// The name serves twice: for the object and for the picture it shows.
eng::GameObject* indicator(eng::Engine& e, const std::string& name, eng::GameObject* button, eng::Vec4 colour) {
  eng::Image* light = picture(e, name, button, name);
  light->color = colour;
  eng::GameObject* o = light->gameObject();
  auto* rt = o->GetComponent<eng::RectTransform>();
  // Anchor and pivot both sit at the middle of the right edge, so at any button width the light
  // covers the strip from 36 to 16 units inside that edge.
  rt->anchorMin = rt->anchorMax = eng::Vec2(1.0f, 0.5f);
  rt->pivot = eng::Vec2(1.0f, 0.5f);
  rt->anchoredPosition = eng::Vec2(-16.0f, 0.0f);
  rt->sizeDelta = eng::Vec2(20.0f);
  keepPlace(o);
  return o;
}

}  // namespace content
