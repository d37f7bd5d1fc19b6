// The mouse pointer's look: a picture with its hot spot, or none for the platform's default
// arrow. Game code sets it; the window front end draws it at the pointer.
#pragma once

#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {

enum class CursorMode { Auto, ForceSoftware };

class PointerPicture : public EngineModule {
 public:
  explicit PointerPicture(Engine&) {}

  PictureRef picture;  // none: the default arrow
  Vec2 hotSpot{16.0f, 16.0f};
  CursorMode mode = CursorMode::Auto;

  static void SetCursor(PictureRef picture, Vec2 hotSpot, CursorMode mode);
  static PointerPicture& of(Engine& engine);
};

}  // namespace eng
