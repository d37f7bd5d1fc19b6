// The asset folder from the environment or the build.
#include "platform/assets.h"

#include <cstdlib>

#ifndef DINO_ASSET_DIR
// Used only when the build defines no folder; it is relative to the working directory.
#define DINO_ASSET_DIR "assets"
#endif

namespace eng {

std::string assetFolder() {
  const char* env = std::getenv("DINO_ASSET_DIR");
  // A variable that is set but empty counts as unset.
  std::string folder = env && *env ? env : DINO_ASSET_DIR;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string assetPath(std::string_view relative) {
  if (relative.empty()) return assetFolder();
  // Paths starting with "../" also bypass the asset folder, while a bare "models/x" is placed
  // inside it.
  if (relative.front() == '/' || relative.substr(0, 2) == "./" || relative.substr(0, 3) == "../") return std::string(relative);
  return assetFolder() + "/" + std::string(relative);
}

}  // namespace eng
