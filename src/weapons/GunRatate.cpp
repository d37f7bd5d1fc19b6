// Turning the displayed weapon.
#include "weapons/GunRatate.h"

#include "platform/game_object.h"

// Per frame, not per second: the turntable runs at the frame rate.
void GunRatate::Update() { transform().Rotate(eng::Vec3(0.0f, speed, 0.0f), eng::Space::Self); }
