// Choosing the window's opening size.
#include "platform/window/WindowSizing.h"

#include <algorithm>

namespace eng::window {

PixelSize chooseWindowSize(PixelSize usable, PixelSize remembered) {
  const bool known = usable.width > 0 && usable.height > 0;
  const bool kept = remembered.width >= kSmallestWindow.width && remembered.height >= kSmallestWindow.height;
  if (!known) return kept ? remembered : kFallbackWindow;
  PixelSize size = kept ? PixelSize{std::min(remembered.width, usable.width), std::min(remembered.height, usable.height)} : usable;
  // A display smaller than the smallest window gets all of itself.
  size.width = std::max(size.width, std::min(kSmallestWindow.width, usable.width));
  size.height = std::max(size.height, std::min(kSmallestWindow.height, usable.height));
  return size;
}

}  // namespace eng::window
