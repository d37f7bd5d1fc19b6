// The mountain level manager: its own clock, damage read-out, pause and result panels that slow
// time to 0.2 and mute the sound, and the mountain unlock keys "ML" + n.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/Text.h"

class GameMaster1 : public eng::Component {
  ENG_COMPONENT(GameMaster1)
  ENG_OPERATIONS
 public:
  bool isOver = false;
  eng::Ref<eng::GameObject> GamePlayPanel, PausePanel, GameOverPanel, LevelCompletPanel;
  eng::Ref<eng::GameObject> LoadingSplash;
  std::string PanelName;
  eng::Ref<eng::Text> TimerTex;
  float TimeLeft = 0.0f;
  eng::Ref<eng::Text> damageText;
  eng::Ref<eng::Text> scoreText;
  float damage = 0.0f;
  float PlayerHealth = 0.0f, health = 0.0f;  // kept for the scenes; no operation reads them
  bool togle = false;
  int level = 0;
  // What ends a mountain level: no prey tagged "Flesh" left wins, the player's hit points below
  // 5.1 loses. Found by the tag "Player" when the scene leaves it empty.
  eng::Ref<eng::kit::FPSPlayer> player;
  // The store page opened by RateUS.
  std::string rateUsLink = "market://details?id=com.dinohunt.game";

  void Awake() override;
  void Start() override;
  void Update() override;

  void PausedHere();
  void SettingClicked();
  void SettingBackClicked();
  void Resume();
  void Restart();
  void MenuBack();
  void Next();
  void RateUS();
  void Continue();

  static constexpr float kLosingHitPoints = 5.1f;
  static constexpr int kLastUnlockingLevel = 27;

 private:
  void showPlaying();
  void showPaused();
  void showGameOver();
  void showLevelComplete();
  void showOnly(const eng::Ref<eng::GameObject>& panel);
  void muteOnce();
  void checkLevelEnd();
  void ShowAds() {}
  eng::Routine WaitFroWhile();
  eng::Routine WaitFroWhileOver();
  bool endStarted_ = false;
};
