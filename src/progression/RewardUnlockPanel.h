// What the three advert unlock panels share: the host is told `state` whenever a panel closes,
// and the close button appears when the panel's opening animation says so.
#pragma once

#include <functional>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}

class Constant;

class RewardUnlockPanel : public eng::Component {
 public:
  int state = 0;
  eng::Ref<eng::GameObject> BtnClose;

  void Close();

 protected:
  explicit RewardUnlockPanel(std::string_view name) : name_(name) {}
  // The panel stays up only while its unlock is still to be earned and an advert can be shown.
  bool stillOffered(std::string_view earnedFlag);
  // Requests the advert; the reward is paid inside `reward`, only for a watched video.
  void requestAdvert(std::function<void()> reward);
  Constant* bridge(std::string_view forWhat) const;
  void ShowBtnClose();

 private:
  std::string_view name_;
};
