// Pictures show as drawn marks: a picture over the pointer is a red target ring with a cross,
// centred in the picture's 32-pixel square as placed by its hot spot.
#include "platform/window/PointerPainter.h"

#include <SDL.h>
#include <imgui.h>

#include "platform/ui/PointerPicture.h"

namespace eng::window {

namespace {
constexpr float kPictureSize = 32.0f;
const ImU32 kRing = IM_COL32(235, 40, 30, 255);
const ImU32 kShadow = IM_COL32(0, 0, 0, 160);
}  // namespace

void PointerPainter::paint(Engine& engine, Vec2 pointer) {
  const PointerPicture& cursor = PointerPicture::of(engine);
  const bool shown = cursor.picture != nullptr;
  if (shown != arrowHidden_) {
    SDL_ShowCursor(shown ? SDL_DISABLE : SDL_ENABLE);
    arrowHidden_ = shown;
  }
  if (!shown) return;
  const ImVec2 centre(pointer.x - cursor.hotSpot.x + kPictureSize * 0.5f, pointer.y - cursor.hotSpot.y + kPictureSize * 0.5f);
  const float r = kPictureSize * 0.4f;
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  list.AddCircle(centre, r, kShadow, 24, 4.0f);
  list.AddCircle(centre, r, kRing, 24, 2.0f);
  for (const ImVec2 dir : {ImVec2(1, 0), ImVec2(-1, 0), ImVec2(0, 1), ImVec2(0, -1)}) {
    const ImVec2 from(centre.x + dir.x * r * 0.4f, centre.y + dir.y * r * 0.4f);
    const ImVec2 to(centre.x + dir.x * r * 1.3f, centre.y + dir.y * r * 1.3f);
    list.AddLine(from, to, kRing, 2.0f);
  }
}

}  // namespace eng::window
