// A publisher service button (exit, privacy page, more games, language, age badge, test advert):
// its role is set per button in the scene and the channel decides whether it shows. Where the
// screen has a button of its own for the same role (the menu's quit, its language switch), that
// twin hides wherever the service button shows, so each role has one button.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class ButtonMgr : public eng::Component {
  ENG_COMPONENT(ButtonMgr)
  ENG_OPERATIONS
 public:
  enum class BTN { REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7 };

  BTN name = BTN::REWARD;
  // The screen's own button for this role, or none.
  eng::Ref<eng::GameObject> twin;

  void Start() override;

  void exit();
  void clickYS();
  void more();
  void changeLang();
  void clickReward();

 private:
  bool shownForChannel();
  bool channelIs(const char* channel);
  void showAgeBadge();
};
