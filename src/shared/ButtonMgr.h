// A publisher service button (exit, privacy page, more games, language, age badge, test advert):
// its role is set per button in the scene and the channel decides whether it shows.
#pragma once

#include "platform/component.h"

class ButtonMgr : public eng::Component {
  ENG_COMPONENT(ButtonMgr)
  ENG_OPERATIONS
 public:
  enum class BTN { REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7 };

  BTN name = BTN::REWARD;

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
