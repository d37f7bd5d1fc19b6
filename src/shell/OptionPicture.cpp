// Shared picture handling of the graphics and control option buttons.
#include "shell/OptionPicture.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

// Gives an option button its two looks. The capture has to come before the first showOptionPicture
// on that widget, or the on-picture could be saved as the off-picture. On failure offPicture keeps
// its old value and null is returned.
eng::Image* captureOffPicture(const eng::Component& button, eng::PictureRef& offPicture) {
  eng::Image* image = button.gameObject()->GetComponent<eng::Image>();
  if (!image) {
    eng::Debug::LogError(std::string(button.typeName()) + ": no image widget on '" + button.gameObject()->name() + "'");
    return nullptr;
  }
  offPicture = image->sprite;
  return image;
}

void showOptionPicture(const eng::Ref<eng::Image>& image, const eng::PictureRef& onPicture,
                       const eng::PictureRef& offPicture, bool current) {
  eng::Image* widget = image.get();
  // A button without an image widget is passed over silently.
  if (!widget) return;
  const eng::PictureRef& chosen = current ? onPicture : offPicture;
  if (widget->sprite != chosen) widget->sprite = chosen;
}
