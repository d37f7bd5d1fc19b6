// The mouse pointer's look in the ability demo: the picture over a targeted enemy, or the default
// arrow. The demo sets it; the window draws it.
#pragma once

#include "platform/ui/PointerPicture.h"

using CursorMode = eng::CursorMode;
using PointerCursor = eng::PointerPicture;
