// Keeps the eleven-language dropdown and the localization kit's current language in step.
#pragma once

#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Dropdown.h"

class SelectLanguage : public eng::Component {
  ENG_COMPONENT(SelectLanguage)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Dropdown> D;

  // Kit language names in the order of the dropdown's options.
  static constexpr std::array<std::string_view, 11> kLanguages{
      "English", "Spanish", "French",     "Portuguese", "Russian",  "Thai",
      "Vietnamese", "Indonesian", "Korean", "Japanese", "Filipino"};

  void Start() override;

  void languageSelect();

 private:
  static int positionOf(std::string_view language);
};
