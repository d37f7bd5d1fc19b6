// A canvas carries no behaviour of its own; the file keeps one source per widget class.
#include "platform/ui/Canvas.h"
