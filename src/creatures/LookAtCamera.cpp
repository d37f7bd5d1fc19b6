// Turning to the camera.
#include "creatures/LookAtCamera.h"

#include "platform/game_object.h"
#include "platform/log.h"

// Turns the object toward a camera, the main one if none is set at start; the flag decides whether
// Start or each Update does the turning.
void LookAtCamera::Start() {
  if (!lookAtCamera) lookAtCamera = eng::Camera::main();
  if (!lookAtCamera) eng::Debug::LogError("LookAtCamera on " + gameObject()->name() + ": no camera to look at");
  if (lookOnlyOnAwake) LookAtCameraM();
}

void LookAtCamera::Update() {
  if (!lookOnlyOnAwake) LookAtCameraM();
}

void LookAtCamera::LookAtCameraM() {
  if (lookAtCamera) transform().LookAt(lookAtCamera->transform().position());
}
