// Prop spin.
#include "vehicle/rotator.h"

#include "platform/time.h"

// Direction (0, 90, 0) at speed 2 turns 180 degrees a second.
void rotator::Update() { transform().Rotate(direction * eng::Time::deltaTime() * speed, eng::Space::World); }
