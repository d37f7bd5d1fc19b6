// The scaled 3D view's framebuffer: a colour and a depth renderbuffer, blitted over the window.
#include "platform/window/ScaledTarget.h"

#include "platform/window/GlApi.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace eng::window {

// Draws the 3D view with fewer pixels than the window has, then stretches it over the window.
// begin sizes the view with sizeFor, has ensure build or reuse the framebuffer, and binds it;
// present then copies the colour out. The active_ flag joins the two, so present does nothing
// after a begin that chose the window itself.
PixelSize ScaledTarget::sizeFor(PixelSize window, float scale) {
  if (!std::isfinite(scale)) scale = kLargest;
  scale = std::clamp(scale, kSmallest, kLargest);
  auto side = [&](int pixels) { return std::max(static_cast<int>(std::lround(static_cast<float>(std::max(pixels, 1)) * scale)), 1); };
  return {side(window.width), side(window.height)};
}

ScaledTarget::~ScaledTarget() = default;  // GL objects go in release(), while the context lives

// A new size rebuilds everything, while an unchanged one costs only the comparison. On failure no
// GL names are left behind.
bool ScaledTarget::ensure(PixelSize size) {
  if (framebuffer_ && size == size_) return true;
  release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Debug::LogError("Window: no offscreen framebuffer for the scaled 3D view; it is drawn at full scale");
    release();
    // release() leaves this flag set, so begin stops trying and the error is logged once.
    broken_ = true;
    return false;
  }
  size_ = size;
  return true;
}

PixelSize ScaledTarget::begin(PixelSize window, float scale) {
  active_ = false;
  const PixelSize scaled = sizeFor(window, scale);
  // Both sides must reach the window's: 1 x 100 pixels at 0.5 gives 1 x 50, which is still drawn
  // scaled.
  if (broken_ || (scaled.width >= window.width && scaled.height >= window.height)) return window;
  if (!ensure(scaled)) return window;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  active_ = true;
  return scaled;
}

void ScaledTarget::present(PixelSize window) {
  if (!active_) return;
  active_ = false;
  glDisable(GL_SCISSOR_TEST);  // the blit obeys the scissor
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied, as GL allows linear filtering for colour but not for depth.
  glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, window.width, window.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.width, window.height);
}

// Zeroed names make a repeated call harmless, and ensure relies on that before its first build.
void ScaledTarget::release() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = {};
  active_ = false;
}

}  // namespace eng::window
