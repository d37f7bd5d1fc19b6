// The small creature's own controller in the viewer: it wanders while its AI is on, wears one of
// three body skins and sixteen eye colours, and keeps its level of detail and model scale.
#pragma once

#include <string>

#include "demos/CreatureSettings.h"
#include "platform/object.h"

namespace eng {
class MeshRenderer;
}

namespace artdemos {

class CreatureController : public CreatureSettings {
  ENG_COMPONENT(CreatureController)

 public:
  std::string info = "Compy, 0.7 m";
  bool ai = false;
  int body = 0, eyes = 0, lod = -1;
  float scale = 0.2f;
  float wanderSpeed = 0.6f;  // metres per second
  float wanderTurn = 25.0f;  // degrees per second
  eng::Ref<eng::MeshRenderer> skin;
  eng::Ref<eng::MeshRenderer> eyeLeft, eyeRight;

  void Update() override;

  std::string infoText() const override;
  bool aiEnabled() const override { return ai; }
  void setAiEnabled(bool on) override { ai = on; }
  int bodySkin() const override { return body; }
  void setBodySkin(int skin) override;
  int eyeType() const override { return eyes; }
  void setEyeType(int type) override;
  int levelOfDetail() const override { return lod; }
  void setLevelOfDetail(int level) override;
  float modelScale() const override { return scale; }
  void setModelScale(float s) override { scale = s; }
};

}  // namespace artdemos
