// Applying the view rules.
#include "content/hunting/ViewRules.h"

#include "platform/game_object.h"

// Collects widgets paired with conditions or text sources, and writes the results onto them at
// each apply. Registration drops an entry that lacks its widget or function. Visibility goes
// first, in the order added, then colours, copied texts and computed texts, so a copy of a
// computed label trails it by one pass.
void ViewRules::add(eng::GameObject* widget, std::function<bool()> shown) {
  if (widget && shown) rules_.push_back({widget, std::move(shown)});
}

void ViewRules::follow(eng::GameObject* widget, eng::GameObject* other, bool same) {
  if (!other) return;
  // The closure keeps a Ref and tests it on every call: once it yields null the widget is hidden,
  // whichever value same has.
  eng::Ref<eng::GameObject> leader(other);
  add(widget, [leader, same] {
    const eng::GameObject* o = leader.get();
    return o && o->activeSelf() == same;
  });
}

void ViewRules::hideUnless(eng::GameObject* widget, std::function<bool()> allowed) {
  if (widget && allowed) rules_.push_back({widget, std::move(allowed), true});
}

void ViewRules::tint(eng::Image* image, eng::Text* caption, std::function<bool()> condition, Faces whenTrue, Faces whenFalse) {
  if (image && condition) tints_.push_back({image, caption, std::move(condition), whenTrue, whenFalse});
}

void ViewRules::copyText(eng::Text* copy, eng::Text* source) {
  if (copy && source) copies_.push_back({copy, source});
}

void ViewRules::showText(eng::Text* label, std::function<std::string()> text) {
  if (label && text) shownTexts_.push_back({label, std::move(text)});
}

void ViewRules::apply() {
  for (const Rule& rule : rules_) {
    eng::GameObject* widget = rule.widget.get();
    if (!widget) continue;
    const bool shown = rule.shown();
    // A hideUnless rule acts only when its condition fails; it never shows a widget that something
    // else has hidden.
    if (rule.onlyHides && shown) continue;
    if (widget->activeSelf() != shown) widget->SetActive(shown);
  }
  for (const Tint& t : tints_) {
    const Faces& faces = t.condition() ? t.whenTrue : t.whenFalse;
    if (t.image) t.image->color = faces.face;
    if (t.caption) t.caption->color = faces.caption;
  }
  for (const Copy& c : copies_)
    if (c.copy && c.source && c.copy->text != c.source->text) c.copy->text = c.source->text;
  for (const Shown& s : shownTexts_)
    if (s.label) {
      std::string text = s.text();
      if (s.label->text != text) s.label->text = std::move(text);
    }
}
