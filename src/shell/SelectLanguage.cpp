// The language dropdown of the options screen.
#include "shell/SelectLanguage.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"

// Translates between dropdown positions and kit language names, with kLanguages as the only link.
// Start goes from the kit's language to a position, and languageSelect goes from the chosen
// position back to a name. Reordering the list or the scene's options alone would select the wrong
// language.
const eng::OperationTable* SelectLanguage::operations() const {
  static const eng::OperationTable table =
      eng::OperationTable::of<SelectLanguage>({{"languageSelect", &SelectLanguage::languageSelect}});
  return &table;
}

// A kit language outside the list leaves the dropdown as the scene built it.
void SelectLanguage::Start() {
  eng::Dropdown* dropdown = D.get();
  if (!dropdown) {
    eng::Debug::LogError("SelectLanguage: the dropdown D is not set");
    return;
  }
  int position = positionOf(engine().app().currentLanguage());
  if (position >= 0) dropdown->value = position;
}

void SelectLanguage::languageSelect() {
  eng::Dropdown* dropdown = D.get();
  if (!dropdown) {
    eng::Debug::LogError("SelectLanguage: the dropdown D is not set");
    return;
  }
  int position = dropdown->value;
  // Options beyond the eleven names are ignored and the current language stays.
  if (position < 0 || position >= static_cast<int>(kLanguages.size())) return;
  engine().app().setCurrentLanguage(std::string(kLanguages[static_cast<std::size_t>(position)]));
}

// The match is exact, case included: "Korean" gives 8, "korean" gives -1.
int SelectLanguage::positionOf(std::string_view language) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return static_cast<int>(i);
  return -1;
}
