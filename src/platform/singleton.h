// The scene singleton accessor: a static field that, when empty or holding an object destroyed with
// an earlier scene, searches the running scene for the first component of its class, caches it and
// returns it (none when the scene has none).
//
//   static inline eng::SingletonSlot<ScoreManager> _Insatance;
//   static ScoreManager* Instance() { return _Insatance.get(); }
#pragma once

#include "platform/engine.h"
#include "platform/statics.h"

namespace eng {

template <class T>
class SingletonSlot {
 public:
  SingletonSlot() : id_(RunStatics::onReset([this] { held_.reset(); })) {}
  SingletonSlot(const SingletonSlot&) = delete;
  SingletonSlot& operator=(const SingletonSlot&) = delete;
  ~SingletonSlot() { RunStatics::forget(id_); }

  T* get() {
    if (!held_) {
      Engine* engine = Engine::currentOrNull();
      held_ = engine ? Ref<T>(engine->FindObjectOfType<T>()) : Ref<T>();
    }
    return held_.get();
  }
  // The field itself, without searching.
  T* peek() const { return held_.get(); }
  void set(T* value) { held_ = Ref<T>(value); }
  void clear() { held_.reset(); }

 private:
  Ref<T> held_;
  RunStatics::Id id_;
};

}  // namespace eng
