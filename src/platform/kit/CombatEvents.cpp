// The listeners of the fight's announcements, one list per kind, emptied with every run.
#include "platform/kit/CombatEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/statics.h"

namespace eng::kit {

namespace {

// Stores listeners by event type and calls them when such an event is announced. Each registration
// and each announce goes through listenersOf, whose local static gives one list per event type,
// made on first use. Listeners run inside the announce call itself, in the order they were added.
template <class Event>
class Listeners {
 public:
  Listeners() {
    // The callback keeps this, so the object must outlive the resets; listenersOf only makes
    // statics, which last until the program exits.
    RunStatics::onReset([this] { entries_.clear(); });
  }
  void add(Component* owner, std::function<void(const Event&)> listener) {
    // A null owner or an empty function is dropped silently.
    if (owner && listener) entries_.push_back({Ref<Component>(owner), std::move(listener)});
  }
  // A listener may add others while it runs; those hear the next announcement.
  void tell(const Event& event) {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    // The count is taken before the loop so that added listeners wait. The second bound covers a
    // list that shrinks while a listener runs, through a reset or a nested announcement.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      // An earlier listener may have destroyed this owner since the sweep above.
      if (!entries_[i].owner) continue;
      // Called through a copy, because a listener that adds another can make the vector reallocate
      // and destroy the function while it runs.
      auto listener = entries_[i].listener;
      listener(event);
    }
  }

 private:
  struct Entry {
    Ref<Component> owner;
    std::function<void(const Event&)> listener;
  };
  std::vector<Entry> entries_;
};

template <class Event>
Listeners<Event>& listenersOf() {
  static Listeners<Event> listeners;
  return listeners;
}

}  // namespace

void CombatEvents::onShot(Component* owner, std::function<void(const WeaponShot&)> listener) {
  listenersOf<WeaponShot>().add(owner, std::move(listener));
}
void CombatEvents::onHit(Component* owner, std::function<void(const WeaponHit&)> listener) {
  listenersOf<WeaponHit>().add(owner, std::move(listener));
}
void CombatEvents::onBounty(Component* owner, std::function<void(const BountyPaid&)> listener) {
  listenersOf<BountyPaid>().add(owner, std::move(listener));
}
void CombatEvents::onPlayerHurt(Component* owner, std::function<void(const PlayerHurt&)> listener) {
  listenersOf<PlayerHurt>().add(owner, std::move(listener));
}

void CombatEvents::announce(const WeaponShot& event) { listenersOf<WeaponShot>().tell(event); }
void CombatEvents::announce(const WeaponHit& event) { listenersOf<WeaponHit>().tell(event); }
void CombatEvents::announce(const BountyPaid& event) { listenersOf<BountyPaid>().tell(event); }
void CombatEvents::announce(const PlayerHurt& event) { listenersOf<PlayerHurt>().tell(event); }

}  // namespace eng::kit
