// The highway's near-miss holder has no steps of its own.
#include "vehicle/HighwayHandler.h"

#include "platform/audio/AudioSource.h"
