// Where every shown widget of every canvas lands on a screen of a given size. A canvas with a
// reference resolution is scaled by the shorter fit: s = min(width / ref.x, height / ref.y), so one
// side is exactly the reference and the other is longer (the edges are extended). Centred widgets
// stay centred, edge widgets follow the real edges, and widgets marked for the safe area keep clear
// of the notches and the gesture bar on long phones. Painting, clicking and the layout audit all
// read this one placement.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/GuiRecorder.h"

namespace eng {

class Canvas;

namespace ui {

struct SafeInsets {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // canvas units
};

struct CanvasFrame {
  float scale = 1.0f;  // pixels per canvas unit
  Vec2 size{0.0f};     // the canvas in units
  SafeInsets safe;
};

// Long screens (18:9 and longer) keep clear at both sides (the cut-out may sit at either after a
// rotation) and at the bottom (the gesture bar): 64 and 16 units unless the theme says otherwise.
SafeInsets safeInsetsFor(Vec2 canvasSize);
// The insets of long screens, from the theme (every canvas and the touch controls use them).
void setLongScreenInsets(SafeInsets insets);
CanvasFrame canvasFrame(const Canvas& canvas, int width, int height);

struct PlacedWidget {
  GameObject* object = nullptr;
  Rect rect;           // pixels from the top-left corner of the screen
  float scale = 1.0f;  // pixels per unit of its canvas
  std::size_t canvas = 0;  // the canvas's number in drawing order
};

// Every shown object with or under a canvas, in drawing order (canvases by sorting order, then
// each tree depth first, parents before children).
std::vector<PlacedWidget> placeWidgets(Engine& engine, int width, int height);

// The canvases that draw, in drawing order.
std::vector<Canvas*> drawnCanvases(Engine& engine);

}  // namespace ui
}  // namespace eng
