// Highlight of the high-quality button.
#include "shell/GraphicsHigh.h"

#include "platform/engine.h"
#include "shell/OptionPicture.h"

namespace {
constexpr int kQualityLevel = 5;
}  // namespace

void GraphicsHigh::Awake() { sprite = captureOffPicture(*this, offSprite); }

void GraphicsHigh::Update() {
  // The level is read again each frame, so a change made elsewhere shows without a call to this
  // button.
  showOptionPicture(sprite, onSprite, offSprite, engine().app().qualityLevel() == kQualityLevel);
}
