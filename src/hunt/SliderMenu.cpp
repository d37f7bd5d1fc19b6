// The map carousel's forward-and-back walk.
#include "hunt/SliderMenu.h"

#include "platform/engine.h"

using namespace eng;

// Publishes GoPlain by name so that Start can bind it to btnPlain; each press moves nowIndex one
// step and activates that entry alone.
const OperationTable* SliderMenu::operations() const {
  static const OperationTable table = OperationTable::of<SliderMenu>({{"GoPlain", &SliderMenu::GoPlain}});
  return &table;
}

void SliderMenu::Start() {
  if (btnPlain) btnPlain->addBinding(this, "GoPlain");
}

void SliderMenu::GoPlain() {
  // With three entries the index runs 0, 1, 2, 1, 0, 1, as the flag flips on reaching either end.
  int last = static_cast<int>(listPlain.size()) - 1;
  if (!isGoorBack) {
    nowIndex = nowIndex + 1;
    if (nowIndex >= last) isGoorBack = true;
    Debug::Log(std::to_string(nowIndex));
  } else {
    nowIndex = nowIndex - 1;
    if (nowIndex < 1) isGoorBack = false;
  }
  for (int i = 0; i < static_cast<int>(listPlain.size()); ++i)
    if (listPlain[i]) listPlain[i]->SetActive(i == nowIndex);
}
