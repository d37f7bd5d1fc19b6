// Turntable spin.
#include "vehicle/rotateCar.h"

// Clears rotation once, then turns the object by a frame-rate-dependent step.
void rotateCar::Start() { rotation = eng::Vec3(0.0f); }

void rotateCar::Update() { transform().Rotate(eng::Vec3(0.0f, sensitivity, 0.0f)); }
