// The layout checks.
#include "platform/ui/LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchArea.h"

namespace eng::ui {

namespace {

// Turns a list of placed widgets into readable fault lines. check() looks at each widget against
// the screen and its own text, then at the size of each pressable, then at each pressable against
// the widgets listed after it. The list has to be in drawing order, because a later entry is taken
// to lie on top.
constexpr float kSlack = 0.5f;  // pixels of rounding forgiven
// Compared after dividing by the widget's scale: a button 60 pixels wide at scale 1.5 is 40 units
// and too small.
constexpr float kTouchTarget = 48.0f;  // canvas units

template <class T>
bool shown(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled();
}

// Apart, the rects give a negative width or height; an overlap of 0.3 pixels is within the slack.
// Both cases return 0.
float overlapArea(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack ? w * h : 0.0f;
}

// The inner rect may stick out by up to kSlack on each side and still count as covered.
bool covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack && outer.x + outer.width >= inner.x + inner.width - kSlack &&
         outer.y + outer.height >= inner.y + inner.height - kSlack;
}

// A widget and its ancestor or descendant overlap by design, so such pairs are left out of the
// comparison.
bool related(const GameObject* a, const GameObject* b) { return a == b || a->IsChildOf(b) || b->IsChildOf(a); }

std::string describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return text;
}

}  // namespace

// Walks up to the nearest canvas, whose name is included; a null object gives an empty path.
std::string widgetPath(const GameObject* object) {
  std::string path;
  for (const GameObject* o = object; o; o = o->parent()) {
    path = path.empty() ? o->name() : o->name() + "/" + path;
    if (o->GetComponent<Canvas>()) break;
  }
  return path;
}

// The first enabled control found decides: a non-interactable button answers false even if the
// object also has a slider. A disabled one is passed over.
bool takesClicks(const GameObject& o) {
  if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return b->interactable;
  if (auto* s = o.GetComponent<Slider>(); s && s->enabled()) return s->interactable;
  // A touch control is pressed like a button; a drag surface lies under the buttons by design.
  if (auto* t = o.GetComponent<TouchArea>(); t && t->enabled()) return !t->surface;
  return shown<Dropdown>(o);
}

// A raycast picture on a pressable object belongs to that control and does not count as a blocker.
bool stopsPointer(const GameObject& o) {
  auto* image = o.GetComponent<Image>();
  return image && image->enabled() && image->raycastTarget && !takesClicks(o);
}

std::vector<std::string> LayoutAudit::check(const std::vector<PlacedWidget>& widgets, int width, int height) const {
  std::vector<std::string> faults;
  const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const PlacedWidget& w = widgets[i];
    const bool visible = w.rect.width > 0.0f && w.rect.height > 0.0f;
    if (visible && !covers(screen, w.rect)) faults.push_back(widgetPath(w.object) + " is partly off the screen " + describe(w.rect));
    if (auto* text = w.object->GetComponent<Text>(); text && text->enabled() && !text->text.empty() && visible) {
      // Dividing by the scale brings the pixel box back to the units of the font size.
      const FittedText fit = fitText(text->text, w.rect.width / w.scale, w.rect.height / w.scale, static_cast<float>(text->fontSize),
                                     static_cast<float>(text->minFontSize), measure_);
      if (!fit.fits) faults.push_back(widgetPath(w.object) + " text \"" + text->text + "\" does not fit its box " + describe(w.rect));
    }
  }
  // Pressables a finger can hit.
  for (const PlacedWidget& w : widgets)
    if (takesClicks(*w.object) && w.rect.width > 0.0f && w.rect.height > 0.0f &&
        (w.rect.width / w.scale < kTouchTarget - kSlack || w.rect.height / w.scale < kTouchTarget - kSlack))
      faults.push_back(widgetPath(w.object) + " " + describe(w.rect) + " is smaller than a 48 x 48 touch target");
  // Each pressable against everything drawn after it.
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const PlacedWidget& a = widgets[i];
    if (!takesClicks(*a.object) || a.rect.width <= 0.0f || a.rect.height <= 0.0f) continue;
    // Overlaps are held back until the later widgets have been seen, since one further on may hide
    // this pressable entirely and make them irrelevant.
    std::vector<std::size_t> partly;
    bool hidden = false;
    for (std::size_t j = i + 1; j < widgets.size() && !hidden; ++j) {
      const PlacedWidget& b = widgets[j];
      if (related(a.object, b.object) || !(takesClicks(*b.object) || stopsPointer(*b.object))) continue;
      if (overlapArea(a.rect, b.rect) <= 0.0f) continue;
      // Only a pointer-stopping widget hides. A pressable that covers this one entirely is still
      // reported, as it would take the taps meant for it.
      if (covers(b.rect, a.rect) && stopsPointer(*b.object)) hidden = true;
      // A button lying wholly on a pressable surface drawn before it (a drag area under the HUD's
      // buttons) is on top of it on purpose.
      // Two pressables on the same rect are no such case: the later one takes every tap.
      else if (!(takesClicks(*b.object) && covers(a.rect, b.rect) && !covers(b.rect, a.rect))) partly.push_back(j);
    }
    if (hidden) continue;
    for (std::size_t j : partly) {
      const PlacedWidget& b = widgets[j];
      if (takesClicks(*b.object))
        faults.push_back(widgetPath(a.object) + " " + describe(a.rect) + " overlaps " + widgetPath(b.object) + " " + describe(b.rect));
      else
        faults.push_back(widgetPath(a.object) + " " + describe(a.rect) + " is partly covered by " + widgetPath(b.object) + " " +
                         describe(b.rect));
    }
  }
  return faults;
}

}  // namespace eng::ui
