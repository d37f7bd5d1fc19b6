// The mouse pointer's look in the ability demo: the picture over a targeted enemy, or the default
// arrow. The window front end may draw it; the demo only sets it.
#pragma once

#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/transform.h"

enum class CursorMode { Auto, ForceSoftware };

class PointerCursor : public eng::EngineModule {
 public:
  explicit PointerCursor(eng::Engine&) {}

  eng::PictureRef picture;  // none: the default arrow
  eng::Vec2 hotSpot{16.0f, 16.0f};
  CursorMode mode = CursorMode::Auto;

  static void SetCursor(eng::PictureRef picture, eng::Vec2 hotSpot, CursorMode mode);
  static PointerCursor& of(eng::Engine& engine);
};
