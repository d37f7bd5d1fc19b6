// What the screen shows on top of the 3D view, as flat items in drawing order: the widgets of the
// canvases, the immediate-mode GUI of the last pass, texts standing in the world, lens flares and
// the simulated host's advert and toast. Painting and clicking both read this list, so a click
// always lands on what the player saw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui/GuiRecorder.h"

namespace eng::ui {

class HostOverlay;

// Where a text sits in its rectangle: 0 left/top, 1 centre, 2 right/bottom.
struct TextPlacement {
  int horizontal = 1;
  int vertical = 1;
  // The widget and world-text anchors share their order: upper row first, left to right.
  static TextPlacement fromAnchorIndex(int index) { return {index % 3, index / 3}; }
};

enum class UiKind {
  Panel,           // an image: colour, filled from the left by `fraction`, corners rounded by `radius`
  Blocker,         // the area of an image that stops the pointer (draws nothing itself)
  Label,           // a text
  Button,          // the pressable area of a button (its picture is a Panel before it)
  Slider,          // a bar with its handle at `fraction`
  Dropdown,        // the closed box showing the picked option
  DropdownOption,  // one entry of the open list, `index` its number
  GuiBox,
  GuiLabel,
  GuiButton,
  GuiSlider,       // `index` is its number in the pass
  WorldLabel,      // a text mesh or name tag, already projected
  Flare,           // a light's glow seen by a lens-flare camera, a disc in `rect`
  Toast,
  AdvertCurtain,   // the advert covering the game, `text` its countdown caption
  AdvertClose,
  TouchButton,     // an on-screen control that acts while held (a TouchArea)
  TouchSurface,    // a TouchArea drag surface lying under the buttons: overlapping it is by design
};

struct UiItem {
  UiKind kind = UiKind::Panel;
  Rect rect;  // pixels from the top-left corner of the screen
  Vec4 color{1.0f};
  std::string text;
  float fontSize = 14.0f;  // pixels
  float radius = 0.0f;     // pixels
  float stroke = 0.0f;     // pixels; a panel drawn as an outline only
  bool outline = false;    // a text with a dark edge
  TextPlacement placement;
  float fraction = 1.0f;
  float minValue = 0.0f, maxValue = 1.0f;
  bool enabled = true;
  Ref<Component> widget;
  int index = -1;
};

inline UiItem makeItem(UiKind kind, const Rect& rect, const Vec4& color = Vec4(1.0f), std::string text = {}) {
  UiItem item;
  item.kind = kind;
  item.rect = rect;
  item.color = color;
  item.text = std::move(text);
  return item;
}

struct UiScreen {
  int width = 1280;
  int height = 720;
  std::uint64_t openDropdown = 0;  // instance id of the dropdown whose list is open
  const HostOverlay* host = nullptr;
};

// Every item of the current frame, bottom first.
std::vector<UiItem> layoutScreen(Engine& engine, const UiScreen& screen);
// The widget items alone (canvases in sorting order).
void layoutCanvases(Engine& engine, const UiScreen& screen, std::vector<UiItem>& out);
// Texts in the world and lens flares, seen by the main camera (another file: the world's text
// anchors and the widgets' are separate types).
void layoutWorldLabels(Engine& engine, const UiScreen& screen, std::vector<UiItem>& out);

// The topmost item a click at this point reaches, or none: nothing when the topmost item there is
// a blocker (a modal panel's scrim, a lock), so nothing beneath it can be pressed. While an advert
// shows, only its close button can be reached.
const UiItem* hitTest(const std::vector<UiItem>& items, Vec2 point);
bool isInteractive(const UiItem& item);

}  // namespace eng::ui
