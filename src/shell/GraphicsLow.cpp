// Highlight of the low-quality button.
#include "shell/GraphicsLow.h"

#include "platform/engine.h"
#include "shell/OptionPicture.h"
#include "shell/QualityChoice.h"

namespace {
// Choosing sets and keeps level 0, while the picture is matched each frame against the level the
// engine reports, not against the stored key.
constexpr int kQualityLevel = 0;
}  // namespace

const eng::OperationTable* GraphicsLow::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<GraphicsLow>({{"Choose", &GraphicsLow::Choose}});
  return &table;
}

void GraphicsLow::Awake() {
  sprite = captureOffPicture(*this, offSprite);
  // A kept 0 still counts as a choice, because restoreQuality looks for the key itself.
  restoreQuality(engine());
}

void GraphicsLow::Choose() { chooseQuality(engine(), kQualityLevel); }

void GraphicsLow::Update() {
  showOptionPicture(sprite, onSprite, offSprite, engine().app().qualityLevel() == kQualityLevel);
}
