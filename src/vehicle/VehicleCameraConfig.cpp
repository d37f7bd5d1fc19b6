// The per-vehicle camera settings are plain fields.
#include "vehicle/VehicleCameraConfig.h"
