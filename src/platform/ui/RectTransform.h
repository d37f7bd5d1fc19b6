// Where a widget sits on its canvas: size, offset from its anchors, pivot. The object's own
// transform scale is the widget's scale (a flipped arrow is a scale of -1 on x).
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  Vec2 sizeDelta{100.0f, 100.0f};   // canvas units (pixels on an unscaled canvas)
  Vec2 anchoredPosition{0.0f};      // units from the anchor point to the pivot
  Vec2 pivot{0.5f, 0.5f};           // fraction of the size
  Vec2 anchorMin{0.5f, 0.5f};       // fraction of the parent's size
  Vec2 anchorMax{0.5f, 0.5f};
  // Anchors to the canvas's safe rectangle (clear of notches and the gesture bar) instead of the
  // parent's rectangle: for the edge widgets of a full-screen panel.
  bool insideSafeArea = false;

  Vec3 scale() const;
  void setScale(const Vec3& scale);
};

}  // namespace eng
