// The weapon in the player's hands as the player sees it: the model of the weapon the kit has out,
// swaying with the walk, kicking back with each shot behind a short muzzle flash, dipping while
// it reloads, coming up after a switch, and the arm's swing of a knife blow or a grenade throw.
// Each kit weapon carries its own model as a child, so the kit's switch shows the right one; this
// component only moves the shown model about its rest pose.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class Animation;
class GameObject;
}
namespace eng::kit {
class WeaponManager;
struct WeaponShot;
}  // namespace eng::kit

class ViewModel : public eng::Component {
  ENG_COMPONENT(ViewModel)
 public:
  // One entry per kit position, in the kit's order; an entry may be empty (that weapon shows
  // nothing). The flash and spinner entries are children of the model, or empty.
  struct Hand {
    eng::Ref<eng::GameObject> model;
    eng::Ref<eng::GameObject> flash;    // shown for a moment after each shot
    eng::Ref<eng::GameObject> spinner;  // turns while firing (the minigun's barrels)
    eng::Ref<eng::GameObject> loaded;   // shown while the clip holds a round (a bolt, a rocket)
    eng::Ref<eng::Animation> clips;     // the model's own clips (fire, reload), or empty
  };
  eng::Ref<eng::kit::WeaponManager> weapons;
  eng::Ref<eng::GameObject> body;  // the player, whose walking sways the weapon
  std::vector<Hand> hands;

  float swayPerMetre = 0.8f;    // sway cycles per metre walked
  float swayHeight = 0.012f;    // metres
  float kickBack = 0.06f;       // metres a full recoil pushes the model back
  float kickTurn = 9.0f;        // degrees a full recoil lifts the muzzle
  float recoilFade = 9.0f;      // per second
  float flashTime = 0.06f;      // seconds
  float raiseTime = 0.25f;      // seconds to bring a weapon up after a switch
  float swingTime = 0.35f;      // seconds of a knife blow or a grenade throw

  void Start() override;
  void LateUpdate() override;

  // What the player sees now.
  eng::GameObject* shownModel() const;
  int shownPosition() const { return shown_; }
  float recoil() const { return recoil_; }
  bool flashShowing() const { return flashLeft_ > 0.0f; }
  float reloadDip() const { return dip_; }
  float swing() const { return swing_; }
  int shotsSeen() const { return shots_; }

 private:
  struct Rest {
    eng::Vec3 position{0.0f};
    eng::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void noteShot(const eng::kit::WeaponShot& shot);
  void followSwitch();
  void measureWalk(float dt);
  void easeMotions(float dt);
  void pose() const;
  void showParts() const;
  bool swingsArm() const;
  void playClip(const char* name) const;

  std::vector<Rest> rests_;
  int shown_ = -1;
  int shots_ = 0;
  float recoil_ = 0.0f;
  float flashLeft_ = 0.0f;
  float dip_ = 0.0f;
  float raise_ = 1.0f;
  float swing_ = 0.0f;  // 0 at rest; runs 1 -> 0 through a blow or throw
  float swayPhase_ = 0.0f;
  float swayWeight_ = 0.0f;
  float spin_ = 0.0f;
  eng::Vec3 lastBodyAt_{0.0f};
  bool haveBodyAt_ = false;
  bool wasReloading_ = false;
};
