// The preference-store file reader against arbitrary bytes: it refuses or accepts, never crashes,
// and whatever it accepts writes back to a file that reads as the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = eng::PreferenceStore::parse(text);
  if (!parsed) return 0;
  auto again = eng::PreferenceStore::parse(eng::PreferenceStore::serialize(*parsed));
  if (!again || *again != *parsed) std::abort();
  return 0;
}
