// The vehicle scenes' builders.
#include "content/vehicle/RoamKit.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace roam {

// Builds scene parts in layers: a solid box is a plain shape plus a collider, and labels and
// buttons both start from a panel, which supplies the object and its rectangle. Each helper
// returns the part a caller is likely to adjust next, such as the light, the text or the button.
eng::GameObject* solidBox(eng::Engine& e, const std::string& name, eng::Vec3 at, eng::Vec3 size, eng::Vec4 colour,
                          eng::GameObject* parent) {
  eng::GameObject* o = shape(e, name, eng::PrimitiveShape::Box, at, size, colour, parent);
  o->AddComponent<eng::BoxCollider>();
  return o;
}

eng::Light* lamp(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec3 at, eng::Vec4 colour,
                 float intensity) {
  eng::Light* l = object(e, name, parent, at)->AddComponent<eng::Light>();
  l->color = colour;
  l->intensity = intensity;
  return l;
}

eng::GameObject* panel(eng::Engine& e, const std::string& name, eng::GameObject* parent, eng::Vec2 at, eng::Vec2 size) {
  eng::GameObject* o = e.CreateObject(name, parent);
  auto* rect = o->AddComponent<eng::RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  return o;
}

eng::Text* label(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text, eng::Vec2 at) {
  eng::Text* t = panel(e, name, parent, at, eng::Vec2(360.0f, 40.0f))->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = 22;
  t->color = eng::Vec4(1.0f);
  t->alignment = eng::TextAnchor::MiddleCenter;
  return t;
}

eng::Button* button(eng::Engine& e, const std::string& caption, eng::GameObject* parent, eng::Vec2 at,
                    eng::Component* target, const std::string& operation, eng::Arg argument) {
  // Spaces are removed from the object's name but kept in the visible caption: "Reset Vehicle"
  // gives an object named ResetVehicleButton that reads "Reset Vehicle". Code that finds buttons
  // by name must use the joined form.
  std::string name;
  for (char ch : caption)
    if (ch != ' ') name += ch;
  eng::GameObject* o = panel(e, name + "Button", parent, at, eng::Vec2(220.0f, 56.0f));
  auto* face = o->AddComponent<eng::Image>();
  face->sprite = eng::makePicture("button");
  face->color = eng::Vec4(0.15f, 0.35f, 0.6f, 0.9f);
  auto* b = o->AddComponent<eng::Button>();
  // A null target leaves the button unbound and ignores the operation, so the caller can add a
  // binding later.
  if (target) b->addBinding(target, operation, std::move(argument));
  label(e, "Caption", o, caption);
  return b;
}

}  // namespace roam
