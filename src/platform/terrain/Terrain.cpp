// The terrain component holds data only; the window's terrain drawer shows it.
#include "platform/terrain/Terrain.h"
