// Operations a component exposes by name: what buttons, delayed calls, named messages, animation
// events and the host's callbacks reach. An operation takes no argument or one int, float, text or
// scene object.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/object.h"

namespace eng {

class Component;
class GameObject;

// The one optional argument of a named operation.
class Arg {
 public:
  Arg() = default;
  Arg(int v) : value_(v) {}
  Arg(float v) : value_(v) {}
  Arg(double v) : value_(static_cast<float>(v)) {}
  Arg(const char* v) : value_(std::string(v)) {}
  Arg(std::string v) : value_(std::move(v)) {}
  Arg(GameObject* v);

  bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
  bool isInt() const { return std::holds_alternative<int>(value_); }
  bool isFloat() const { return std::holds_alternative<float>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }
  bool isObject() const { return std::holds_alternative<Ref<GameObject>>(value_); }

  int asInt() const;
  float asFloat() const;
  std::string asText() const;
  GameObject* asObject() const;
  // How the argument reads in a log line or a scenario ("3", "2.5", "zh", "").
  std::string describe() const;
  bool operator==(const Arg& other) const;

 private:
  std::variant<std::monostate, int, float, std::string, Ref<GameObject>> value_;
};

// Name -> callable table of one component class. Built once per class (a function-local static).
class OperationTable {
 public:
  using Fn = std::function<void(Component&, const Arg&)>;

  template <class T>
  struct Entry {
    std::string name;
    Fn fn;
    Entry(std::string n, void (T::*m)()) : name(std::move(n)), fn([m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); }) {}
    Entry(std::string n, void (T::*m)(int)) : name(std::move(n)), fn([m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(a.asInt()); }) {}
    Entry(std::string n, void (T::*m)(float)) : name(std::move(n)), fn([m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(a.asFloat()); }) {}
    Entry(std::string n, void (T::*m)(const std::string&)) : name(std::move(n)), fn([m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(a.asText()); }) {}
    Entry(std::string n, void (T::*m)(std::string)) : name(std::move(n)), fn([m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(a.asText()); }) {}
    Entry(std::string n, void (T::*m)(GameObject*)) : name(std::move(n)), fn([m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(a.asObject()); }) {}
    Entry(std::string n, void (T::*m)(bool)) : name(std::move(n)), fn([m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(a.asInt() != 0); }) {}
  };

  template <class T>
  static OperationTable of(std::initializer_list<Entry<T>> entries, const OperationTable* base = nullptr) {
    OperationTable table;
    if (base) table.ops_ = base->ops_;
    for (const auto& e : entries) table.ops_[e.name] = e.fn;
    return table;
  }

  const Fn* find(std::string_view name) const {
    auto it = ops_.find(std::string(name));
    return it == ops_.end() ? nullptr : &it->second;
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }

 private:
  std::unordered_map<std::string, Fn> ops_;
};

}  // namespace eng

// Declares the class name a component is found by ("GameMaster", "camera_cs").
#define ENG_COMPONENT(Name)                                      \
 public:                                                         \
  static constexpr std::string_view kTypeName = #Name;           \
  std::string_view typeName() const override { return kTypeName; }

// Declares that the component exposes named operations; define operations() in the source.
#define ENG_OPERATIONS \
 public:               \
  const ::eng::OperationTable* operations() const override;
