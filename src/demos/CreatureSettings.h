// What the creature viewer reads from and writes into a creature's own controller. The controller
// itself (walking, attacks, skins, level of detail) belongs to the creature art.
#pragma once

#include <string>

#include "platform/component.h"

class CreatureSettings : public eng::Component {
 public:
  virtual std::string infoText() const = 0;
  virtual bool aiEnabled() const = 0;
  virtual void setAiEnabled(bool on) = 0;
  virtual int bodySkin() const = 0;  // 0 to 2
  virtual void setBodySkin(int skin) = 0;
  virtual int eyeType() const = 0;  // 0 to 15
  virtual void setEyeType(int type) = 0;
  virtual int levelOfDetail() const = 0;  // -1 automatic, 0 to 2
  virtual void setLevelOfDetail(int lod) = 0;
  virtual float modelScale() const = 0;
  virtual void setModelScale(float scale) = 0;
};
