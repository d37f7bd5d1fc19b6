// The aiming aids' one question: what lies straight ahead of the view, within 1000 m.
#pragma once

namespace eng {
class Camera;
class Engine;
class GameObject;
}

namespace creatures {

constexpr float kAimRange = 1000.0f;  // metres

// The camera on the first active object tagged "MainCamera", or none.
eng::Camera* mainCameraByTag(eng::Engine& engine);
// The object hit by the ray through the middle of the camera's view, against every layer (the
// creature itself when the ray meets one of its parts).
eng::GameObject* objectAtViewCentre(const eng::Camera& camera);

}  // namespace creatures
