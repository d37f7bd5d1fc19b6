// Highlight of the low-quality button.
#include "shell/GraphicsLow.h"

#include "platform/engine.h"
#include "shell/OptionPicture.h"

namespace {
constexpr int kQualityLevel = 0;
}  // namespace

void GraphicsLow::Awake() { sprite = captureOffPicture(*this, offSprite); }

void GraphicsLow::Update() {
  // The match is exact: level 0 passes true, while level 1 already passes false and gives the off
  // state.
  showOptionPicture(sprite, onSprite, offSprite, engine().app().qualityLevel() == kQualityLevel);
}
