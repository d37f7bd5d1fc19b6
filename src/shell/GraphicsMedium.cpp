// Highlight of the medium-quality button.
#include "shell/GraphicsMedium.h"

#include "platform/engine.h"
#include "shell/OptionPicture.h"

namespace {
constexpr int kQualityLevel = 3;
}  // namespace

void GraphicsMedium::Awake() { sprite = captureOffPicture(*this, offSprite); }

void GraphicsMedium::Update() {
  // With the three buttons testing for 0, 3 and 5, levels 1, 2 and 4 highlight none of them.
  showOptionPicture(sprite, onSprite, offSprite, engine().app().qualityLevel() == kQualityLevel);
}
