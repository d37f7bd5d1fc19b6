// Highlight of the medium-quality button.
#include "shell/GraphicsMedium.h"

#include "platform/engine.h"
#include "shell/OptionPicture.h"
#include "shell/QualityChoice.h"

namespace {
// Pressing requests level 3, and each frame the button lights up only if the engine is at exactly
// that level.
constexpr int kQualityLevel = 3;
}  // namespace

const eng::OperationTable* GraphicsMedium::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<GraphicsMedium>({{"Choose", &GraphicsMedium::Choose}});
  return &table;
}

void GraphicsMedium::Awake() {
  sprite = captureOffPicture(*this, offSprite);
  restoreQuality(engine());
}

void GraphicsMedium::Choose() { chooseQuality(engine(), kQualityLevel); }

void GraphicsMedium::Update() {
  // No nearest match: at level 4 both this button and the high one show their off-pictures.
  showOptionPicture(sprite, onSprite, offSprite, engine().app().qualityLevel() == kQualityLevel);
}
