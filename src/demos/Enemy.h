// A target of the ability demo: it marks itself targeted while the mouse pointer is over it, and
// shows its own pointer picture meanwhile.
#pragma once

#include "demos/DemoSupport.h"
#include "demos/PointerCursor.h"
#include "platform/component.h"
#include "platform/resources.h"
#include "platform/transform.h"

class Enemy : public eng::Component {
  ENG_COMPONENT(Enemy)

 public:
  eng::PictureRef cursorTexture;
  CursorMode cursorMode = CursorMode::Auto;
  eng::Vec2 hotSpot{16.0f, 16.0f};
  bool targeted = false;

  void Update() override;
  void OnMouseEnter();
  void OnMouseExit();

 private:
  bool pointerOver();
  bool pointerWasOver_ = false;
  demos::ErrorOnce errors_;
};
