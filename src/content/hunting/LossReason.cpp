// The loss reason's text and the offers it hides.
#include "content/hunting/LossReason.h"

#include "hunt/GameMaster.h"
#include "platform/engine.h"
#include "shared/LocalizationManagers.h"

bool LossReason::timedOut() {
  // The level manager is found once it has woken.
  if (!master_) master_ = engine().FindObjectOfType<GameMaster>();
  return master_ && master_->TimeLeft <= 0.0f;
}

void LossReason::show() {
  const bool outOfTime = timedOut();
  if (eng::Text* text = reason.get()) {
    const LocalizationManagers* words = LocalizationManagers::GetInstance();
    const std::string caption = words ? words->GetValue(outOfTime ? "hunt_time" : "hunt_health").value_or("") : "";
    text->text = caption + (outOfTime ? " 00:00" : " 0");
  }
  if (!outOfTime) return;
  for (const eng::Ref<eng::GameObject>& offer : reviveOffers)
    if (eng::GameObject* o = offer.get(); o && o->activeSelf()) o->SetActive(false);
}
