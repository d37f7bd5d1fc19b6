// When the player is hurt: a red flash at the edges of the screen, strongest on the side the blow
// came from, and an arrow on a ring round the crosshair pointing to the attacker, turning with the
// view until it fades. A drop of hit points with no known attacker flashes all edges alike.
#pragma once

#include <array>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng
namespace eng::kit {
class FPSPlayer;
struct PlayerHurt;
}  // namespace eng::kit

class DamageIndicator : public eng::Component {
  ENG_COMPONENT(DamageIndicator)
 public:
  enum Edge { Top, Bottom, Left, Right };
  eng::Ref<eng::GameObject> view;             // the camera: directions are taken from its look
  eng::Ref<eng::kit::FPSPlayer> player;       // its hit points are watched for drops
  std::array<eng::Ref<eng::Image>, 4> edges;  // top, bottom, left, right
  eng::Ref<eng::GameObject> arrow;            // its child pieces are laid out from the ring outwards
  float flashTime = 0.8f;    // seconds
  float arrowTime = 1.6f;    // seconds
  float ringRadius = 110.0f; // units from the crosshair

  void Start() override;
  void Update() override;

  float flash() const { return flash_; }
  bool arrowShowing() const { return arrowLeft_ > 0.0f; }
  // Where the attacker stands seen from the view, in degrees: 0 ahead, 90 right, -90 left, 180 behind.
  float arrowAngle() const;
  float edgeStrength(Edge edge) const;

 private:
  void noteHurt(const eng::kit::PlayerHurt& hurt);
  void watchHitPoints();
  void fade(float dt);
  void paintEdges() const;
  void placeArrow() const;

  float flash_ = 0.0f;
  float arrowLeft_ = 0.0f;
  eng::Vec3 from_{0.0f};
  bool fromKnown_ = false;
  bool hurtAnnounced_ = false;  // this frame's drop came with its attacker
  float lastHitPoints_ = 0.0f;
  bool haveHitPoints_ = false;
};
