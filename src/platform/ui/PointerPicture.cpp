// The pointer's picture of the running engine.
#include "platform/ui/PointerPicture.h"

namespace eng {

void PointerPicture::SetCursor(PictureRef picture, Vec2 hotSpot, CursorMode mode) {
  PointerPicture& cursor = of(Engine::current());
  cursor.picture = std::move(picture);
  cursor.hotSpot = hotSpot;
  cursor.mode = mode;
}

PointerPicture& PointerPicture::of(Engine& engine) { return engine.module<PointerPicture>(); }

}  // namespace eng
