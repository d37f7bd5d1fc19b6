// The size the desktop window opens at: the size the player left it at (kept in the store) when
// that still fits the display's usable area (the screen less its panels and docks), else that
// whole area; never smaller than a small landscape window unless the display itself is.
#pragma once

#include <string_view>

namespace eng::window {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

inline constexpr PixelSize kSmallestWindow{640, 360};
inline constexpr PixelSize kFallbackWindow{1280, 720};  // when the display tells nothing
// The store's keys for the remembered size (window units).
inline constexpr std::string_view kWindowWidthKey = "WindowWidth";
inline constexpr std::string_view kWindowHeightKey = "WindowHeight";

// usable: the display's usable area ({0, 0} when unknown); remembered: the stored size ({0, 0} or
// anything below kSmallestWindow when none).
PixelSize chooseWindowSize(PixelSize usable, PixelSize remembered);

}  // namespace eng::window
