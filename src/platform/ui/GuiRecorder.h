// What the immediate-mode GUI drew in the last pass, and the presses and slider moves waiting for
// the next one. Tests press a button by its caption; the window front end draws the items and
// turns clicks into the same waiting presses, so nothing here knows about graphics.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/transform.h"

namespace eng {

// Pixels from the top-left corner of the screen.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

enum class GuiKind { Label, Box, Button, Slider };

struct GuiItem {
  GuiKind kind;
  Rect rect;
  std::string text;
  float value = 0;             // slider: the value it shows
  float minValue = 0, maxValue = 0;
  Vec4 color{1.0f};
  bool pressed = false;        // button: it returned true in this pass
};

class GuiRecorder : public EngineModule {
 public:
  explicit GuiRecorder(Engine& engine) : engine_(engine) {}

  // Items of the last pass, in drawing order.
  const std::vector<GuiItem>& items() const { return items_; }
  const GuiItem* find(GuiKind kind, std::string_view text) const;
  std::vector<std::string> captions(GuiKind kind) const;

  // The next Gui::Button with exactly this caption returns true, once.
  void pressNext(std::string caption);
  // The next Gui::Button whose rectangle holds the point returns true, once (a click).
  void clickAt(Vec2 point);
  // The n-th slider (0 = first) of the next pass returns this value, clamped to its limits.
  void slideNext(std::size_t sliderIndex, float value);
  bool pressPending() const { return !presses_.empty() || clicks_.size() > 0; }

  // Gui calls land here.
  bool button(const Rect& rect, std::string text, Vec4 color);
  float slider(const Rect& rect, float value, float minValue, float maxValue, Vec4 color);
  void item(GuiKind kind, const Rect& rect, std::string text, Vec4 color);

  // After the GUI pass: a frame whose components drew nothing shows nothing.
  void render() override;

 private:
  void beginPassIfNew();

  Engine& engine_;
  std::vector<GuiItem> items_;
  int passFrame_ = -1;
  std::size_t slidersThisPass_ = 0;
  std::deque<std::string> presses_;
  std::deque<Vec2> clicks_;
  std::map<std::size_t, float> slides_;
};

}  // namespace eng
