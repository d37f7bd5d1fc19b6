// The saved balance on the driving screen.
#include "content/vehicle/CoinCounter.h"

#include "platform/format.h"
#include "platform/prefs.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"

// Polls the saved balance on each update and writes the label only when the text differs; without
// a label it does nothing.
void CoinCounter::Update() {
  eng::Text* shown = label.get();
  if (!shown) return;
  const std::string balance = eng::toText(eng::PlayerPrefs::GetInt(keys::PlayerCoins, 0));
  if (shown->text != balance) shown->text = balance;
}
