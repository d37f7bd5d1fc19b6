// A row of promotion entries for other games, one shown at a time; the shown one rotates through
// "CrossEnable" each time the player taps it, across screens and launches.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class CrossPromoManager : public eng::Component {
  ENG_COMPONENT(CrossPromoManager)
  ENG_OPERATIONS
 public:
  std::vector<eng::Ref<eng::GameObject>> _GameDataPause;
  int current = 0;  // kept for the scenes; the stored index decides

  void Awake() override;

  void NextGame(int index);
  void DownloadGame(std::string gamelink);

 private:
  int entryCount() const { return static_cast<int>(_GameDataPause.size()); }
  bool inRow(int index) const { return index >= 0 && index < entryCount(); }
};
