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

void Hit::fade() {
  const float alpha = fadeSpeed != 0.0f ? (2.0f * fadeTime - currentTime) / fadeSpeed : 0.0f;
  for (eng::TextMesh* mesh : {yellow.get(), black.get()})
    if (mesh) mesh->color.w = alpha;
}

// The last step may overshoot the size a little; growing stops once it is reached.
void Hit::grow() {
  if (transform().localScale().x < maxSize) transform().setLocalScale(eng::Vec3((currentTime + 0.01f) * 3.0f));
}

void Hit::riseAndShow() {
  transform().Translate(eng::Vec3(0.0f, speed * eng::Time::deltaTime(), 0.0f), eng::Space::World);
  if (eng::Camera* camera = eng::Camera::main()) transform().LookAt(camera->transform().position());
  for (eng::TextMesh* mesh : {yellow.get(), black.get()})
    if (mesh) mesh->text = text;
}
