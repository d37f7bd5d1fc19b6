// The one pattern of the option buttons: the button's own picture is its off-picture, a picture
// from the scene is its on-picture, and the widget shows whichever matches the option.
#pragma once

#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui/Image.h"

// The image widget on the button's own object, with its picture copied into offPicture. Logs an
// error naming the component when the object has no image widget.
eng::Image* captureOffPicture(const eng::Component& button, eng::PictureRef& offPicture);

// Sets the picture only when it differs, so an unchanged option leaves the widget untouched.
void showOptionPicture(const eng::Ref<eng::Image>& image, const eng::PictureRef& onPicture,
                       const eng::PictureRef& offPicture, bool current);
