// Background picture of a loading screen: one shared rotation through the stored index, across
// every loading screen and every launch.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/resources.h"

class LoadingBg : public eng::Component {
  ENG_COMPONENT(LoadingBg)
 public:
  // At least three pictures; the stored index only ever names 0, 1 or 2.
  std::vector<eng::PictureRef> bg;

  void Start() override;

 private:
  void showBackground(int index);
  static int nextIndex(int index, std::size_t pictures);
};
