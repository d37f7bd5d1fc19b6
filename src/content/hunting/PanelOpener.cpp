// Opening and closing panels from buttons.
#include "content/hunting/PanelOpener.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

// Lets buttons reach Open, Close and Toggle by name through a table built on the first call and
// shared by all instances. All three end in show(), which alone touches the panel.
const eng::OperationTable* PanelOpener::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<PanelOpener>({
      {"Open", &PanelOpener::Open},
      {"Close", &PanelOpener::Close},
      {"Toggle", &PanelOpener::Toggle},
  });
  return &table;
}

void PanelOpener::Open(eng::GameObject* panel) { show(panel, true, "Open"); }

void PanelOpener::Close(eng::GameObject* panel) { show(panel, false, "Close"); }

// A null panel counts as hidden here, so show() is still reached and logs the error.
void PanelOpener::Toggle(eng::GameObject* panel) { show(panel, !(panel && panel->activeSelf()), "Toggle"); }

void PanelOpener::show(eng::GameObject* panel, bool shown, const char* operation) {
  if (!panel) {
    eng::Debug::LogError(std::string("PanelOpener: ") + operation + " has no panel (it is gone or was never set)");
    return;
  }
  panel->SetActive(shown);
}
