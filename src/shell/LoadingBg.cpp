// Picks this loading screen's background and moves the rotation on.
#include "shell/LoadingBg.h"

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/Image.h"
#include "shared/Keys.h"

namespace {
constexpr int kLastOfRotation = 2;
}  // namespace

void LoadingBg::Start() {
  int index = eng::PlayerPrefs::GetInt(keys::loadingbg, keys::loadingbgDefault);
  eng::Debug::Log(eng::toText(index));
  showBackground(index);
  eng::PlayerPrefs::SetInt(keys::loadingbg, nextIndex(index, bg.size()));
}

// A screen with too few pictures keeps the one it was built with.
void LoadingBg::showBackground(int index) {
  eng::Image* image = gameObject()->GetComponent<eng::Image>();
  if (!image) {
    eng::Debug::LogError("LoadingBg: no image widget on '" + gameObject()->name() + "'");
    return;
  }
  if (index < 0 || index >= static_cast<int>(bg.size())) {
    eng::Debug::LogError("LoadingBg: no background " + eng::toText(index) + " among " +
                         eng::toText(static_cast<int>(bg.size())) + " pictures");
    return;
  }
  image->sprite = bg[static_cast<std::size_t>(index)];
}

// 0, 1, 2, 0, ...: the index after i is i + 1, and 0 after 2, for every index this screen has a
// picture for. A hand-edited index beyond the pictures (or below 0) starts the rotation over at 0
// rather than counting up forever past every picture.
int LoadingBg::nextIndex(int index, std::size_t pictures) {
  if (index == kLastOfRotation) return 0;
  const bool shown = index >= 0 && static_cast<std::size_t>(index) < pictures;
  if (shown || (index >= 0 && index < kLastOfRotation)) return index + 1;
  return 0;
}
