// Keeps the text widget on its object equal to the string-table value of its key, in the
// current language.
#pragma once

#include <string>

#include "platform/component.h"

class LocalizationText : public eng::Component {
  ENG_COMPONENT(LocalizationText)
 public:
  std::string key = " ";

  void Start() override;
  void Update() override;

 private:
  void showCurrentValue();
  bool reportedMissingLabel_ = false;
};
