// Immediate-mode GUI calls, recorded into the running engine's GUI recorder.
#include "platform/ui/Gui.h"

#include <algorithm>
#include <cmath>

#include "platform/statics.h"

namespace eng {

namespace {
const Vec4 kWhite{1.0f};
// The GUI tint is a static of one run, like every other.
[[maybe_unused]] const RunStatics::Id kColorReset = RunStatics::onReset([] { Gui::color = kWhite; });

GuiRecorder& recorder() { return Engine::current().module<GuiRecorder>(); }
}  // namespace

Vec4 Gui::color = kWhite;

void Gui::Label(const Rect& rect, const std::string& text) { recorder().item(GuiKind::Label, rect, text, color); }

void Gui::Box(const Rect& rect, const std::string& text) { recorder().item(GuiKind::Box, rect, text, color); }

bool Gui::Button(const Rect& rect, const std::string& text) { return recorder().button(rect, text, color); }

float Gui::HorizontalSlider(const Rect& rect, float value, float min, float max) {
  return recorder().slider(rect, value, min, max, color);
}

// ---- recorder -------------------------------------------------------------------------------

const GuiItem* GuiRecorder::find(GuiKind kind, std::string_view text) const {
  // Returns the first match in drawing order. The pointer leads into items_, which is emptied when
  // a new pass begins, so it must not be kept across frames.
  for (const GuiItem& i : items_)
    if (i.kind == kind && i.text == text) return &i;
  return nullptr;
}

std::vector<std::string> GuiRecorder::captions(GuiKind kind) const {
  std::vector<std::string> out;
  for (const GuiItem& i : items_)
    if (i.kind == kind) out.push_back(i.text);
  return out;
}

// A queued press stays until a button with exactly this caption is drawn, even if that takes
// several frames. Queuing a caption twice presses it twice.
void GuiRecorder::pressNext(std::string caption) { presses_.push_back(std::move(caption)); }

void GuiRecorder::clickAt(Vec2 point) { clicks_.push_back(point); }

// Sliders have no caption, so they are addressed by drawing order within a pass, from 0. A second
// value for the same index replaces one not yet used.
void GuiRecorder::slideNext(std::size_t sliderIndex, float value) { slides_[sliderIndex] = value; }

bool GuiRecorder::button(const Rect& rect, std::string text, Vec4 color) {
  beginPassIfNew();
  bool pressed = false;
  // A press by caption is tried before clicks, and a button uses up at most one of them, leaving
  // the rest for later buttons or passes.
  if (auto it = std::find(presses_.begin(), presses_.end(), text); it != presses_.end()) {
    presses_.erase(it);
    pressed = true;
  } else if (auto click = std::find_if(clicks_.begin(), clicks_.end(), [&](Vec2 p) { return rect.contains(p); });
             click != clicks_.end()) {
    // Removed so that one click presses one button: where two overlap, the one drawn first gets
    // it.
    clicks_.erase(click);
    pressed = true;
  }
  items_.push_back({GuiKind::Button, rect, std::move(text), 0, 0, 0, color, pressed});
  return pressed;
}

float GuiRecorder::slider(const Rect& rect, float value, float minValue, float maxValue, Vec4 color) {
  beginPassIfNew();
  // The ends may be given in reverse, but std::clamp needs them in order. A slider from 10 to 0
  // with value 12 shows 10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float shown = value;
  if (auto it = slides_.find(slidersThisPass_); it != slides_.end()) {
    shown = it->second;
    slides_.erase(it);
  }
  // NaN would pass through std::clamp unchanged, so it becomes the lower end.
  shown = std::isnan(shown) ? lo : std::clamp(shown, lo, hi);
  ++slidersThisPass_;
  items_.push_back({GuiKind::Slider, rect, std::string(), shown, minValue, maxValue, color, false});
  return shown;
}

void GuiRecorder::item(GuiKind kind, const Rect& rect, std::string text, Vec4 color) {
  // Must come before the push, or the first item of a frame would join the old pass and be cleared
  // with it.
  beginPassIfNew();
  items_.push_back({kind, rect, std::move(text), 0, 0, 0, color, false});
}

// Starts the pass even on a frame without GUI calls, so the previous frame's items do not linger.
void GuiRecorder::render() { beginPassIfNew(); }

// The engine runs the GUI pass once per frame, so a new frame number means a new pass.
void GuiRecorder::beginPassIfNew() {
  const int frame = engine_.time().frameCount;
  if (frame == passFrame_) return;
  passFrame_ = frame;
  // Only the drawn items and the slider count restart; queued presses, clicks and slides carry
  // over until they are used.
  items_.clear();
  slidersThisPass_ = 0;
}

}  // namespace eng
