// Where the game's data files (models, scene descriptions, screens) are found: the folder named by
// DINO_ASSET_DIR in the environment, else the one the build was made with (the repository's
// `assets/`, or `/assets` inside the browser's file system).
#pragma once

#include <string>
#include <string_view>

namespace eng {

// The asset folder, without a trailing '/'.
std::string assetFolder();
// `relative` inside the asset folder; a path starting with '/' or "./" is returned as it is.
std::string assetPath(std::string_view relative);

}  // namespace eng
