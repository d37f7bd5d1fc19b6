// Swaps the picture of the image widget on its object between a Chinese and an English picture
// when the string tables' language changes.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/resources.h"

class LocalizationImage : public eng::Component {
  ENG_COMPONENT(LocalizationImage)
 public:
  std::string key;  // the language last applied, not a table key
  eng::PictureRef zh;
  eng::PictureRef en;

  void Start() override;
  void Update() override;

 private:
  void applyCurrentLanguage();
  bool reportedMissingImage_ = false;
};
