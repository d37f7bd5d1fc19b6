// The self-hiding menu button.
#include "shell/ButtonSkip.h"

#include "platform/game_object.h"

// Makes OnClick callable by name; a press deactivates the whole object, and nothing here
// reactivates it.
const eng::OperationTable* ButtonSkip::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<ButtonSkip>({{"OnClick", &ButtonSkip::OnClick}});
  return &table;
}

void ButtonSkip::OnClick() { gameObject()->SetActive(false); }
