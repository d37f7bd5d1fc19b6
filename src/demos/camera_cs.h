// The creature viewer's camera: orbits, chases or watches the chosen creature, draws the side panel
// of key help and model settings, and hands those settings to the creature's controller.
#pragma once

#include <string>
#include <vector>

#include "demos/CreatureSettings.h"
#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
}

class camera_cs : public eng::Component {
  ENG_COMPONENT(camera_cs)

 public:
  std::vector<eng::Ref<eng::GameObject>> target;
  int dino = 0;
  eng::Ref<CreatureSettings> comp;
  int cammode = 0;  // 0 free orbit, 1 chase, 2 locked look-at
  bool wireframe = false;
  bool gui = false;
  float yadd = 0.0f, distance = 0.0f, zoom = 0.0f;
  float x = 0.0f, y = 0.0f;  // yaw and pitch, degrees
  eng::Vec3 distanceVector{0.0f};
  float timer = 0.0f, frame = 0.0f, fps = 0.0f;
  std::string name, infos;
  int lod = 0, body = 0, eyes = 0;
  float scale = 0.0f;
  bool load = false;
  bool AI = false;

  void Update() override;
  void OnPreRender() override;
  void OnPostRender() override;
  void OnGUI() override;

 private:
  eng::GameObject* viewedCreature();
  void countFrameRate();
  void zoomWithWheel();
  void orbitFree();
  void chase(const eng::GameObject& creature);
  void followPanelEdge();
  void exchangeSettings(const eng::GameObject& creature);
  void readSettings(const CreatureSettings& settings);
  void drawPanel(const eng::GameObject* creature);
  void drawPanelHandle();
  void drawScreenRows();
  void drawModelRows(const eng::GameObject& creature);

  demos::ErrorOnce errors_;
};
