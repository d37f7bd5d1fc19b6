// What a phone's host shows over the game, as the screen's layout and the pointer see it: a toast
// line and a full-screen advert with its close button. The window's simulated host is one.
#pragma once

#include <string>

namespace eng::ui {

class HostOverlay {
 public:
  virtual ~HostOverlay() = default;
  virtual bool advertShowing() const = 0;
  virtual float advertSecondsLeft() const = 0;
  virtual void closeAdvert() = 0;
  virtual bool toastShowing() const = 0;
  virtual const std::string& toastText() const = 0;
};

}  // namespace eng::ui
