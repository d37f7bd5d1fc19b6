// Arguments of named operations.
#include "platform/operations.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/format.h"
#include "platform/game_object.h"

namespace eng {

// Converts the one argument of a named operation into the parameter type its method takes. The
// entries of OperationTable call asInt, asFloat, asText or asObject, which test the variant's
// alternatives in turn and fall back to zero, empty text or null when none converts.
Arg::Arg(GameObject* v) : value_(Ref<GameObject>(v)) {}

int Arg::asInt() const {
  if (auto* i = std::get_if<int>(&value_)) return *i;
  if (auto* f = std::get_if<float>(&value_)) {
    // A float outside the int range (or not a number) would be undefined as an int.
    if (!(*f == *f)) return 0;
    // 2147483520 is the largest float below 2^31, so it and everything above become 2147483647 and
    // the cast below stays in range.
    if (*f >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (*f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(*f);
  }
  if (auto* s = std::get_if<std::string>(&value_)) {
    // Parsing stops at the first character that doesn't fit: "12abc" gives 12, "2.9" gives 2. Text
    // without a leading number, or one too large, leaves the 0.
    int v = 0;
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

float Arg::asFloat() const {
  if (auto* f = std::get_if<float>(&value_)) return *f;
  if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&value_)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

std::string Arg::asText() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (auto* i = std::get_if<int>(&value_)) return toText(*i);
  if (auto* f = std::get_if<float>(&value_)) return toText(*f);
  if (auto* o = std::get_if<Ref<GameObject>>(&value_)) return o->get() ? o->get()->name() : std::string();
  return {};
}

GameObject* Arg::asObject() const {
  if (auto* o = std::get_if<Ref<GameObject>>(&value_)) return o->get();
  return nullptr;
}

std::string Arg::describe() const { return asText(); }

bool Arg::operator==(const Arg& other) const {
  // No conversion here: an int 1 and a float 1.0 differ.
  if (value_.index() != other.value_.index()) return false;
  if (isObject()) return asObject() == other.asObject();
  return value_ == other.value_;
}

}  // namespace eng
