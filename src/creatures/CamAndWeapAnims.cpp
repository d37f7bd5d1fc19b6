// Data only; the file keeps the one-source-per-component layout.
#include "creatures/CamAndWeapAnims.h"
