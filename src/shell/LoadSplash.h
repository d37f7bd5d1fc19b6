// The loading scene: loads the main menu behind a progress bar, holds the bar at 90 % for 2 s,
// then lets the menu replace the loading screen.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadSplash : public eng::Component {
  ENG_COMPONENT(LoadSplash)
 public:
  eng::Ref<eng::GameObject> LoadPanel;
  eng::Ref<eng::Text> loadingText;
  eng::Ref<eng::Image> loadingImg;

  void Start() override;

  eng::Routine Load();

 private:
  void showCaption();
  void showProgress(float progress);
};
