// Looks the bridge up for a shell component and reports its absence.
#include "shell/ShellBridge.h"

#include <string>

#include "platform/log.h"
#include "shared/Constant.h"

Constant* shellBridge(std::string_view component) {
  Constant* bridge = Constant::get();
  if (!bridge) eng::Debug::LogError(std::string(component) + ": no publisher bridge");
  return bridge;
}
