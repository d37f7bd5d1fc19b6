// A floating damage number: it grows to its size, rises, turns to the camera and fades out.
#pragma once

#include <string>
#include <vector>

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class TextMesh;
}

class Hit : public eng::Component {
  ENG_COMPONENT(Hit)

 public:
  eng::Ref<eng::TextMesh> yellow;  // the number
  eng::Ref<eng::TextMesh> black;   // its shadow
  float startTime = 0.0f, currentTime = 0.0f;  // seconds of fixed time
  float lifespan = 0.0f, fadeTime = 0.0f, fadeSpeed = 0.0f, maxSize = 0.0f;
  float speed = 0.0f;  // metres per second upwards
  std::string text;

  void Start() override;
  void Update() override;

 private:
  void fade();
  void grow();
  void riseAndShow();
  std::vector<eng::TextMesh*> textMeshes();

  demos::ErrorOnce errors_;
};
