// Delayed panel hand-off of the main menu; several may run at once, each on its own panel.
#include "shell/PanelSwitching.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace {
constexpr double kHideDelaySeconds = 0.3;
}  // namespace

const eng::OperationTable* PanelSwitching::operations() const {
  static const eng::OperationTable table =
      eng::OperationTable::of<PanelSwitching>({{"Swape", &PanelSwitching::Swape}});
  return &table;
}

void PanelSwitching::Swape(eng::GameObject* panel) {
  if (!panel) {
    eng::Debug::LogError("PanelSwitching: Swape was given no panel");
    return;
  }
  StartCoroutine(SwitchPanel(eng::Ref<eng::GameObject>(panel)));
}

// The zero wait lets the panel live through the current frame; the rest runs on game time.
eng::Routine PanelSwitching::SwitchPanel(eng::Ref<eng::GameObject> panel) {
  co_await eng::WaitSeconds(0);
  co_await eng::WaitSeconds(kHideDelaySeconds);
  if (eng::GameObject* target = panel.get()) target->SetActive(false);
}
