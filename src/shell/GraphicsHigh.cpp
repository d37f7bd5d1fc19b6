// Highlight of the high-quality button.
#include "shell/GraphicsHigh.h"

#include "platform/engine.h"
#include "shell/OptionPicture.h"
#include "shell/QualityChoice.h"

namespace {
// A press only asks for level 5; the highlight is worked out each frame from the engine's current
// level, so it also follows changes made elsewhere.
constexpr int kQualityLevel = 5;
}  // namespace

const eng::OperationTable* GraphicsHigh::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<GraphicsHigh>({{"Choose", &GraphicsHigh::Choose}});
  return &table;
}

void GraphicsHigh::Awake() {
  sprite = captureOffPicture(*this, offSprite);
  // Applies whichever level is kept, not just this button's 5.
  restoreQuality(engine());
}

void GraphicsHigh::Choose() { chooseQuality(engine(), kQualityLevel); }

void GraphicsHigh::Update() {
  showOptionPicture(sprite, onSprite, offSprite, engine().app().qualityLevel() == kQualityLevel);
}
