// The result box's platform animation and win face.
#include "economy/MagicBox.h"

#include "economy/DisplayTotal.h"
#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Offers the result box's two steps by name: AnimateBox sets the platform's animation flag, and
// DisplayScore swaps the lose face for the win face and passes the score to the total inside it.
const eng::OperationTable* MagicBox::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MagicBox>({
      {"AnimateBox", &MagicBox::AnimateBox},
      {"DisplayScore", &MagicBox::DisplayScore},
  });
  return &table;
}

void MagicBox::AnimateBox() {
  eng::Animator* animator = platform ? platform->GetComponent<eng::Animator>() : nullptr;
  if (!animator) {
    eng::Debug::LogError("MagicBox: no animation controller on the platform");
    return;
  }
  animator->SetBool("PlatformEngaged", true);
}

void MagicBox::DisplayScore(int score) {
  // The lose face may be left unset without a message, while a missing win face is logged and ends
  // the call.
  if (looseLabel) looseLabel->SetActive(false);
  if (!winLabel) {
    eng::Debug::LogError("MagicBox: winLabel is not set");
    return;
  }
  winLabel->SetActive(true);
  if (DisplayTotal* total = winLabel->GetComponentInChildren<DisplayTotal>()) total->Display(score);
}
