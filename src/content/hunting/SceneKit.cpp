// The scene builders.
#include "content/hunting/SceneKit.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationText.h"

namespace content {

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
  t->alignment = eng::TextAnchor::MiddleCenter;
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
  auto* face = o->AddComponent<eng::Image>();
  face->sprite = eng::makePicture("button");
  face->color = eng::Vec4(0.85f, 0.88f, 0.8f, 1.0f);
  auto* b = o->AddComponent<eng::Button>();
  if (target) b->addBinding(target, operation, std::move(argument));
  if (!captionKey.empty()) localizedLabel(e, "Text", o, captionKey);
  return b;
}

namespace {

constexpr float kTileWidth = 200.0f;  // pixels
constexpr float kTileHeight = 36.0f;
constexpr float kLabelHeight = 26.0f;
constexpr float kGap = 6.0f;
constexpr int kColumns = 5;

// Marks widgets that keep the place the scene gave them.
class KeepPlace : public eng::Component {
  ENG_COMPONENT(KeepPlace)
};

eng::RectTransform* rectOf(eng::GameObject* o) { return o ? o->GetComponent<eng::RectTransform>() : nullptr; }

bool isGroup(eng::GameObject* o) {
  if (o->GetComponent<eng::Button>() || o->GetComponent<eng::Slider>()) return false;
  for (eng::GameObject* child : o->children())
    if (rectOf(child)) return true;
  return false;
}

void stretch(eng::RectTransform* rt) {
  rt->anchorMin = eng::Vec2(0.0f);
  rt->anchorMax = eng::Vec2(1.0f);
  rt->pivot = eng::Vec2(0.5f);
  rt->anchoredPosition = eng::Vec2(0.0f);
  rt->sizeDelta = eng::Vec2(0.0f);
}

void topRow(eng::RectTransform* rt, float y, float height) {
  rt->anchorMin = eng::Vec2(0.0f, 1.0f);
  rt->anchorMax = eng::Vec2(1.0f, 1.0f);
  rt->pivot = eng::Vec2(0.5f, 1.0f);
  rt->anchoredPosition = eng::Vec2(0.0f, y);
  rt->sizeDelta = eng::Vec2(-2.0f * kGap, height);
}

// A button's caption and indicators cover the button.
void fillWithChildren(eng::GameObject* leaf) {
  for (eng::GameObject* child : leaf->children())
    if (eng::RectTransform* rt = rectOf(child); rt && !child->GetComponent<KeepPlace>()) stretch(rt);
}

// Lays out the children of a group in rows of tiles, each inner group a full row of its own;
// returns the height they take. Skipped children are placed by the caller.
float layOutGroup(eng::GameObject* group, const std::function<bool(eng::GameObject*)>& skip = {}) {
  float y = -kGap, rowHeight = 0.0f;
  int column = 0;
  auto endRow = [&] {
    if (column == 0) return;
    y -= rowHeight + kGap;
    column = 0;
    rowHeight = 0.0f;
  };
  for (eng::GameObject* child : group->children()) {
    eng::RectTransform* rt = rectOf(child);
    if (!rt || child->GetComponent<KeepPlace>() || (skip && skip(child))) continue;
    if (isGroup(child)) {
      endRow();
      const float height = layOutGroup(child);
      topRow(rt, y, height);
      y -= height + kGap;
      continue;
    }
    const bool text = child->GetComponent<eng::Text>() && !child->GetComponent<eng::Button>();
    const float height = text ? kLabelHeight : kTileHeight;
    rt->anchorMin = rt->anchorMax = eng::Vec2(0.5f, 1.0f);
    rt->pivot = eng::Vec2(0.5f, 1.0f);
    const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kTileWidth + kGap);
    rt->anchoredPosition = eng::Vec2(x, y);
    rt->sizeDelta = eng::Vec2(kTileWidth, height);
    fillWithChildren(child);
    rowHeight = std::max(rowHeight, height);
    if (++column == kColumns) endRow();
  }
  endRow();
  return -y;
}

}  // namespace

void keepPlace(eng::GameObject* widget) {
  if (widget && !widget->GetComponent<KeepPlace>()) widget->AddComponent<KeepPlace>();
}

eng::GameObject* indicator(eng::Engine& e, const std::string& name, eng::GameObject* button, eng::Vec4 colour) {
  eng::Image* light = picture(e, name, button, name);
  light->color = colour;
  eng::GameObject* o = light->gameObject();
  auto* rt = o->GetComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = eng::Vec2(1.0f, 0.5f);
  rt->pivot = eng::Vec2(1.0f, 0.5f);
  rt->anchoredPosition = eng::Vec2(-6.0f, 0.0f);
  rt->sizeDelta = eng::Vec2(18.0f);
  keepPlace(o);
  return o;
}

void layOutCanvas(eng::GameObject* canvas, const std::vector<eng::GameObject*>& modal) {
  if (eng::RectTransform* rt = rectOf(canvas)) stretch(rt);
  auto isModal = [&](eng::GameObject* o) { return std::find(modal.begin(), modal.end(), o) != modal.end(); };
  // Backgrounds, pictures with their captions and the panels that open later fill the screen.
  auto fillsScreen = [&](eng::GameObject* o) {
    return isModal(o) || (o->GetComponent<eng::Image>() && !o->GetComponent<eng::Button>());
  };
  const std::vector<eng::GameObject*> panels = canvas->children();
  for (eng::GameObject* p : panels) {
    eng::RectTransform* rt = rectOf(p);
    if (!rt || p->GetComponent<KeepPlace>() || !fillsScreen(p)) continue;
    stretch(rt);
    layOutGroup(p);
  }
  layOutGroup(canvas, fillsScreen);
  // Panels that open later are drawn over everything else, with a backdrop that hides the rest.
  for (eng::GameObject* p : panels) {
    if (!isModal(p)) continue;
    if (!p->GetComponent<eng::Image>()) {
      auto* backdrop = p->AddComponent<eng::Image>();
      backdrop->color = eng::Vec4(0.12f, 0.14f, 0.12f, 0.96f);
    }
    p->SetParent(nullptr, false);  // re-attached last, so it is drawn and clicked first
    p->SetParent(canvas, false);
  }
}

}  // namespace content
