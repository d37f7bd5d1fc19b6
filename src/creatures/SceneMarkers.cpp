// Markers only; the file keeps the one-source-per-header layout.
#include "creatures/SceneMarkers.h"
