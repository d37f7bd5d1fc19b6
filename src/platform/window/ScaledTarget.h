// The 3D view at a share of the window's pixels: below a render scale of 1 the scene is drawn into
// an offscreen framebuffer of that size and stretched over the window (linear filtering) before
// the widgets and text are drawn at every pixel. At 1 the scene goes straight to the window.
// Needs a current OpenGL 3.3 or GL ES 3.0 context; holds its framebuffer between frames.
#pragma once

#include "platform/window/WindowSizing.h"

namespace eng::window {

class ScaledTarget {
 public:
  // The smallest and largest scale drawn; the render settings keep to 0.5..1, a browser that has
  // to keep its frame rate may go below.
  static constexpr float kSmallest = 0.25f;
  static constexpr float kLargest = 1.0f;

  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // The size the 3D view takes in a window of `window` pixels at `scale` (clamped to the range
  // above; a scale that is not a number counts as 1): each side rounded, at least one pixel.
  static PixelSize sizeFor(PixelSize window, float scale);

  // Makes the scene's drawing go to the scaled framebuffer (made or resized as needed) and returns
  // its size; at full scale, or when the framebuffer cannot be made (logged once), the window's.
  PixelSize begin(PixelSize window, float scale);
  // Stretches what was drawn since begin over the window and leaves the window's framebuffer
  // bound; nothing when begin drew straight to the window.
  void present(PixelSize window);
  // Frees the framebuffer; the context must still be current.
  void release();

  bool drawingScaled() const { return active_; }

 private:
  bool ensure(PixelSize size);

  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  PixelSize size_;
  bool active_ = false;
  bool broken_ = false;
};

}  // namespace eng::window
