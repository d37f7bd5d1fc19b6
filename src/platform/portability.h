// What the browser build's C++ library (libc++ 13, with emscripten) lacks of C++20, filled in so
// the same sources build there: <coroutine> (it ships the same machinery as
// <experimental/coroutine>), std::bit_cast, and std::from_chars for floating point. The web build
// includes this header ahead of every source; everywhere else it only includes <coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs two types of one size");
  return __builtin_bit_cast(To, from);
}

namespace portability_detail {
// The general format of from_chars: an optional minus, digits with an optional point and
// exponent, or inf / nan; no leading blank, no plus sign, no hexadecimal prefix.
template <class Float>
from_chars_result fromCharsFloat(const char* first, const char* last, Float& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  // strtod would read "0x1p3" as hexadecimal; from_chars stops after the "0".
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const size_t used = static_cast<size_t>(end - text.c_str());
  if (used == 0) return {first, errc::invalid_argument};
  const Float narrowed = static_cast<Float>(parsed);
  const bool overflow = std::isinf(narrowed) && !std::isinf(parsed);
  const bool tooBig = errno == ERANGE && std::isinf(parsed);
  if (overflow || tooBig) return {first + used, errc::result_out_of_range};
  value = narrowed;
  return {first + used, errc{}};
}
}  // namespace portability_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return portability_detail::fromCharsFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return portability_detail::fromCharsFloat(first, last, value);
}

}  // namespace std
#endif
