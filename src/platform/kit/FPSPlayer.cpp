// The first-person player component; its behaviour lives in the header for now.
#include "platform/kit/FPSPlayer.h"
