// The coin wallet of the hunting game: the balance, its label, the free-coin toggle and the
// "HightScore" key it keeps in step every frame.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/singleton.h"
#include "platform/statics.h"
#include "platform/ui/Text.h"

class ScoreManager : public eng::Component {
  ENG_COMPONENT(ScoreManager)
  ENG_OPERATIONS
 public:
  // No bounds of the game's own: purchases may take it below 0 and it is shown and stored as it
  // is. Changes stop at the edges of the int range rather than wrapping round.
  int score = 0;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::GameObject> yes_btn;
  eng::Ref<eng::GameObject> no_btn;
  // The free-coin toggle, shared by every wallet of the run and never stored.
  static inline eng::RunStatic<bool> watchVideo{true};

  // The wallet of the running scene, or none when the scene has no wallet.
  static ScoreManager* Instance() { return _Insatance.get(); }

  void Awake() override;
  void Update() override;

  void AddScore(int newScoreValue);
  void MinusScore(int newvalue);
  // Label, key and store save. Callers that change `score` directly refresh through it.
  void UpdateScore();
  void yes();
  void no();
  void clickGetCoin();
  void getCoin();

  // balance + amount, held at the int range's edges (a hand-edited store near either edge).
  static int saturatedAdd(int balance, long long amount);
  // Changes `score` by amount, saturating; no refresh (the next frame's shows and stores it).
  void changeBalance(long long amount) { score = saturatedAdd(score, amount); }

 private:
  static inline eng::SingletonSlot<ScoreManager> _Insatance;
};
