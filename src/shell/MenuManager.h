// The main menu's button actions: quick start, weapon room, language toggle, coins for an advert,
// advert moments for the host, the privacy page and the quit dialog's answers.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class MenuManager : public eng::Component {
  ENG_COMPONENT(MenuManager)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::GameObject> loadingSplash;
  // Panels wired to buttons in the scene; nothing here reads them.
  eng::Ref<eng::GameObject> escape;
  eng::Ref<eng::GameObject> setting;
  eng::Ref<eng::GameObject> Level;
  eng::Ref<eng::GameObject> chekConnection;

  void Awake() override;
  void Start() override;

  void startGame();
  void Showroom();
  void onChangeLangClick();
  void AddCoins();
  void openInsert();
  void ChangeState(int Num);
  void clickYS();
  void MainQuit();
  void yes();
  void No();
  void MoreGames();
  void moreGame();
  void Rateus();

 private:
  static std::string toggledLanguage(const std::string& current);
  void unmuteSceneAudio();
};
