// Screen text is plain state; the window front end lays it out.
#include "platform/ui/Text.h"
