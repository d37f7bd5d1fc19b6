// The level manager of a hunting scene: sets up the chosen level, runs the clock, counts the prey,
// decides won or lost, switches the four panels, unlocks the next levels and serves the buttons
// of the pause and result panels.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/object.h"
#include "platform/render/Material.h"
#include "platform/routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GameMaster : public eng::Component {
  ENG_COMPONENT(GameMaster)
  ENG_OPERATIONS
 public:
  bool showad = false;  // the result-panel placement was reported for this level
  bool isOver = false;
  eng::Ref<eng::GameObject> GamePlayPanel, PausePanel, GameOverPanel, LevelCompletPanel;
  eng::Ref<eng::GameObject> CrossPromo;
  eng::Ref<eng::GameObject> LoadingSplash;
  std::string PanelName;  // screen state, compared exactly
  int LevelNo = 0;
  int totalEnemy = 0;
  eng::Ref<eng::Text> enemyLeft;
  bool togleAchievement = false;
  std::vector<eng::Ref<eng::GameObject>> enemyLevels;  // index i holds the prey of level i + 1
  std::vector<eng::Ref<eng::GameObject>> Levels;
  eng::Ref<eng::Text> TimerTex;
  float TimeLeft = 0.0f;  // seconds
  std::vector<float> timePerLevel;
  eng::Ref<eng::Text> HealthText;
  eng::Ref<eng::Image> healthimage;
  eng::Ref<eng::kit::FPSPlayer> PlayerHealth;
  float health = 0.0f;
  bool togle = true;  // the result panel has not muted the audio yet
  int modrenLevelDay = 0, modernLevelNight = 0, ancientLevel = 0;  // 0-based
  eng::MaterialRef day, night;
  eng::Ref<eng::GameObject> Rain;
  eng::Ref<eng::GameObject> StartPoint;
  eng::Ref<eng::GameObject> BackBtn, BackBtn_1;

  void Awake() override;
  void Start() override;
  void Update() override;

  void PausedHere();
  void Resume();
  void SettingClicked();
  void SettingBackClicked();
  void ClickHereToContinue();
  void Continue();
  void Restart();
  void MenuBack();
  void Next();
  void Home();
  void HealthAdd();
  void GameOverResume();
  void ShowBackBtn();
  void ShowBackBtn_1();
  void NextReward();
  void OnGun();

 private:
  void playLevelMusic();
  void reportMissingSceneParts();
  void reportPlacement(int num);
  void prepareLevelOfMode();
  void activateLevelGroup(int level, const char* logLine);
  int countPrey() const;
  void readHitPoints();
  void checkOutcome();
  void scheduleBackButtons();
  void applyPanels();
  void runClock();
  void muteOnce();
  void unlockNextLevels();
  eng::Routine CompleteLevel();
};
