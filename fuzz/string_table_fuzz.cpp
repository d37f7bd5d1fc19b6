// The string-table reader against arbitrary bytes: malformed lines are logged and skipped, never
// a crash, and every key it keeps came from one line of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"
#include "shared/LocalizationManagers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto table = LocalizationManagers::parse(text, "fuzz");
  for (auto& [key, value] : table)
    if (key.size() + value.size() > size) std::abort();
  eng::Debug::clear();
  return 0;
}
