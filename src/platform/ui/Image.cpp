// Pictures are plain state; the fill amount keeps itself in range.
#include "platform/ui/Image.h"
