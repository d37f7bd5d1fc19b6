// Base of everything that lives in a scene, and the weak handle that reads "absent" once the
// target is destroyed. A destroyed object is absent for every reader at once; its memory is freed
// by the engine at the end of the frame, and the shared life token outlives it so stale handles
// stay safe.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()), id_(nextId_++) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  std::uint64_t instanceId() const { return id_; }

 protected:
  void markDestroyed() { life_->alive = false; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
  static inline std::uint64_t nextId_ = 1;
};

// Weak handle to an Object (a scene object or a component). get() is null once the target is
// destroyed, so "does it still exist" is a real test and freed memory is never touched.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? ptr_->lifeToken() : nullptr) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace eng
