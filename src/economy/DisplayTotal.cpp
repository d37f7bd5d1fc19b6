// Shows a coin total, rewriting the label only when the number changed.
#include "economy/DisplayTotal.h"

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Offers Display by name through a table that is built on the first call and shared by all
// instances. Awake looks up the label early, and Display goes through the same lookup, so it also
// works when called before Awake.
const eng::OperationTable* DisplayTotal::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<DisplayTotal>({{"Display", &DisplayTotal::Display}});
  return &table;
}

void DisplayTotal::Awake() { findLabel(); }

void DisplayTotal::Display(int totalCoins) {
  eng::Text* text = findLabel();
  if (!text) {
    eng::Debug::LogError("DisplayTotal: no text label on '" + gameObject()->name() + "'");
    return;
  }
  std::string shown = eng::toText(totalCoins);
  if (text->text != shown) text->text = std::move(shown);
}

eng::Text* DisplayTotal::findLabel() {
  if (!label) label = gameObject()->GetComponent<eng::Text>();
  return label.get();
}
