// The floating damage number.
#include "demos/Hit.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/time.h"

void Hit::Start() { startTime = eng::Time::fixedTime(); }

void Hit::Update() {
  currentTime = eng::Time::fixedTime() - startTime;
  // The removal is only requested here: the number still moves and shows for the rest of the frame.
  if (currentTime > lifespan) engine().Destroy(gameObject());
  if (currentTime > fadeTime) fade();
  grow();
  riseAndShow();
}

// A fade speed of 0 would divide by zero; such a number is simply gone once its fade begins.
void Hit::fade() {
  const float alpha = fadeSpeed != 0.0f ? (2.0f * fadeTime - currentTime) / fadeSpeed : 0.0f;
  for (eng::TextMesh* mesh : textMeshes()) mesh->color.w = alpha;
}

// The last step may overshoot the size a little; growing stops once it is reached.
void Hit::grow() {
  if (transform().localScale().x < maxSize) transform().setLocalScale(eng::Vec3((currentTime + 0.01f) * 3.0f));
}

void Hit::riseAndShow() {
  transform().Translate(eng::Vec3(0.0f, speed * eng::Time::deltaTime(), 0.0f), eng::Space::World);
  if (eng::Camera* camera = eng::Camera::main()) transform().LookAt(camera->transform().position());
  else errors_.report(kTypeName, "no main camera to face");
  for (eng::TextMesh* mesh : textMeshes()) mesh->text = text;
}

// Once the number's own removal is requested its meshes read absent at once; the rest of that
// frame runs on nothing, and nothing is missing.
std::vector<eng::TextMesh*> Hit::textMeshes() {
  std::vector<eng::TextMesh*> meshes;
  if (!gameObject()->alive()) return meshes;
  if (eng::TextMesh* number = yellow.get()) meshes.push_back(number);
  else errors_.report(kTypeName, "no text mesh for the number");
  if (eng::TextMesh* shadow = black.get()) meshes.push_back(shadow);
  else errors_.report(kTypeName, "no text mesh for the shadow");
  return meshes;
}
