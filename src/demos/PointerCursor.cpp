// The ability demo's pointer look.
#include "demos/PointerCursor.h"

// Stores the picture, hot spot and mode in the current engine's pointer module, which of() looks
// up on each call.
void PointerCursor::SetCursor(eng::PictureRef picture, eng::Vec2 hotSpot, CursorMode mode) {
  PointerCursor& cursor = of(eng::Engine::current());
  cursor.picture = std::move(picture);
  cursor.hotSpot = hotSpot;
  cursor.mode = mode;
}

PointerCursor& PointerCursor::of(eng::Engine& engine) { return engine.module<PointerCursor>(); }
