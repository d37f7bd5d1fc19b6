// Small view rules of the hunting screens: a widget shown exactly while a condition holds (a price
// while the weapon is not owned, a test-only button in the bridge's test mode), checked after every
// frame's steps so the screen never shows both faces of a choice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ViewRules : public eng::Component {
  ENG_COMPONENT(ViewRules)
 public:
  void add(eng::GameObject* widget, std::function<bool()> shown);
  // Shown exactly while the other object is shown (or, with `same` false, while it is hidden).
  void follow(eng::GameObject* widget, eng::GameObject* other, bool same);
  // Hidden whenever the condition fails; shown or hidden by its own behaviour otherwise.
  void hideUnless(eng::GameObject* widget, std::function<bool()> allowed);
  // The picture takes one colour while the condition holds and the other while it does not (an
  // action that would start nothing looks disabled).
  struct Faces {
    eng::Vec4 face, caption;
  };
  void tint(eng::Image* image, eng::Text* caption, std::function<bool()> condition, Faces whenTrue, Faces whenFalse);
  // The label shows the other label's text.
  void copyText(eng::Text* copy, eng::Text* source);
  // The label shows what the function gives.
  void showText(eng::Text* label, std::function<std::string()> text);

  void Start() override { apply(); }
  void LateUpdate() override { apply(); }
  void apply();

 private:
  struct Rule {
    eng::Ref<eng::GameObject> widget;
    std::function<bool()> shown;
    bool onlyHides = false;
  };
  struct Tint {
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> caption;
    std::function<bool()> condition;
    Faces whenTrue, whenFalse;
  };
  std::vector<Tint> tints_;
  struct Copy {
    eng::Ref<eng::Text> copy, source;
  };
  std::vector<Rule> rules_;
  std::vector<Copy> copies_;
  struct Shown {
    eng::Ref<eng::Text> label;
    std::function<std::string()> text;
  };
  std::vector<Shown> shownTexts_;
};
