// The three looks of the options card.
#include "platform/render/GraphicsPreset.h"

namespace eng {

GraphicsPreset graphicsPresetOf(int qualityLevel) {
  if (qualityLevel >= 4) return {ShadowKind::Map, 1.0f, 320.0f, 1.0f};
  if (qualityLevel >= 2) return {ShadowKind::Blobs, 0.6f, 220.0f, 0.8f};
  return {ShadowKind::Blobs, 0.35f, 150.0f, 0.6f};
}

}  // namespace eng
