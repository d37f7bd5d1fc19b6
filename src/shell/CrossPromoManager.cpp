// Cross-promotion rotation of the pause menu.
#include "shell/CrossPromoManager.h"

#include "platform/application.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Keys.h"

const eng::OperationTable* CrossPromoManager::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<CrossPromoManager>({
      {"NextGame", &CrossPromoManager::NextGame},
      {"DownloadGame", &CrossPromoManager::DownloadGame},
  });
  return &table;
}

// An index outside the row (fewer entries than when it was stored, or a hand-edited negative
// one) leaves the scene as built until the next tap starts the rotation over.
void CrossPromoManager::Awake() {
  int stored = eng::PlayerPrefs::GetInt(keys::CrossEnable);
  if (!inRow(stored)) {
    eng::Debug::Log("Nothing");
    return;
  }
  NextGame(stored);
}

// The argument is what the buttons pass; the stored index is what decides.
void CrossPromoManager::NextGame(int /*index*/) {
  int shown = eng::PlayerPrefs::GetInt(keys::CrossEnable);
  for (int i = 0; i < entryCount(); ++i) {
    eng::GameObject* entry = _GameDataPause[static_cast<std::size_t>(i)].get();
    if (!entry) {
      eng::Debug::LogError("CrossPromoManager: promotion entry " + eng::toText(i) + " is missing");
      continue;
    }
    entry->SetActive(i == shown);
  }
}

void CrossPromoManager::DownloadGame(std::string gamelink) {
  int stored = eng::PlayerPrefs::GetInt(keys::CrossEnable);
  int next = inRow(stored) && stored < entryCount() - 1 ? stored + 1 : 0;
  eng::PlayerPrefs::SetInt(keys::CrossEnable, next);
  NextGame(next);
  eng::Debug::Log(eng::toText(next));
  eng::PlayerPrefs::Save();
  // Only web and store links open; anything else is refused and logged by the platform.
  eng::Application::OpenURL(gamelink);
}
