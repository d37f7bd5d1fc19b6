// The opening clip of a panel and its one animation event.
#include "content/hunting/OpeningAnimation.h"

#include "platform/game_object.h"
#include "platform/log.h"

void OpeningAnimation::OnEnable() {
  if (eng::GameObject* button = hiddenAtStart.get()) button->SetActive(false);
  StartCoroutine(play());
}

eng::Routine OpeningAnimation::play() {
  co_await eng::WaitSeconds(delay);
  eng::Component* receiver = target.get();
  if (!receiver) {
    eng::Debug::LogError("OpeningAnimation on " + gameObject()->name() + ": no component to send " + eventName + " to");
    co_return;
  }
  receiver->call(eventName);
}
