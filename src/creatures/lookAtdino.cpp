// Showing, filling and hiding the creature health bar.
#include "creatures/lookAtdino.h"

#include "creatures/ViewCentre.h"
#include "platform/engine.h"
#include "platform/log.h"

void lookAtdino::Start() {
  _characterDamage = gameObject()->GetComponent<eng::kit::DamageReceiver>();
  if (_characterDamage)
    divide = _characterDamage->hitPoints;
  else
    eng::Debug::LogError("lookAtdino on " + gameObject()->name() + ": no DamageReceiver to take the full hit points from");
  if (!health) eng::Debug::LogError("lookAtdino on " + gameObject()->name() + ": no health bar image");
  cam = creatures::mainCameraByTag(engine());
}

void lookAtdino::Update() {
  if (!cam) {
    if (!warned_) eng::Debug::LogError("lookAtdino: no camera on an object tagged MainCamera");
    warned_ = true;
    return;
  }
  eng::GameObject* under = creatures::objectAtViewCentre(*cam);
  if (!under) return;
  if (under->CompareTag("Flesh"))
    showBarFor(*under);
  else
    hideBar();
}

// Prey without a damage receiver, or a bar without full hit points to divide by, shows the bar
// as it was.
void lookAtdino::showBarFor(eng::GameObject& prey) {
  if (!health) return;
  health->setEnabled(true);
  auto* receiver = prey.GetComponent<eng::kit::DamageReceiver>();
  if (!receiver || !(divide > 0.0f)) return;
  health->fillAmount = receiver->hitPoints / divide;
}

void lookAtdino::hideBar() {
  if (health) health->setEnabled(false);
}
