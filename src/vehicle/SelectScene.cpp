// Hands the stage to the menu.
#include "vehicle/SelectScene.h"

#include "platform/log.h"
#include "vehicle/MenuHandlerMainMenu.h"

// One static table serves all stage buttons, since only sceneName differs between them.
const eng::OperationTable* SelectScene::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<SelectScene>({
      {"OnClick", &SelectScene::OnClick},
  });
  return &table;
}

// The name is passed on unchecked, so each button needs its own sceneName set.
void SelectScene::OnClick() {
  if (MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance()) menu->SelectScene(sceneName);
  else eng::Debug::LogError("SelectScene: the scene has no MenuHandlerMainMenu");
}
