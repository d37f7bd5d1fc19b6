// The legacy clip player of weapon models, creatures and labels: named clips that play, cross-fade
// and stop in scaled game time, and events that send a named message to the object when a clip
// passes them. When the object or its children show a model (MeshRenderer or SkinnedMeshRenderer
// with a model), each frame the model's clips of the same names (see Model::clip) are sampled at
// the clips' times and blended by their weights into the renderers' poses.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/operations.h"
#include "platform/animation/ModelPosing.h"

namespace eng {

// Once: ends (and rewinds) after its length; Loop: wraps round; ClampForever: holds its last pose
// and keeps playing until stopped or faded out (a death).
enum class WrapMode { Once, Loop, ClampForever };

struct AnimationEvent {
  float time = 0.0f;        // seconds into the clip
  std::string operation;    // message sent to the animated object
  Arg argument;
};

struct AnimationState {
  std::string name;
  float length = 1.0f;      // seconds at speed 1
  float speed = 1.0f;
  WrapMode wrapMode = WrapMode::Once;
  float time = 0.0f;
  float weight = 0.0f;
  bool enabled = false;     // playing, possibly fading out
  std::vector<AnimationEvent> events;
  // Set when the clip (re)starts, so events at its very start fire in its first frame.
  bool fresh = false;
  // Started by Blend: laid over the other clips by its own weight, which moves toward `target`.
  bool layered = false;
  float target = 0.0f;
  float layerFade = 0.0f;  // seconds from 0 to full weight
};

class Animation : public Component {
  ENG_COMPONENT(Animation)
 public:
  bool playAutomatically = true;
  std::string clip;         // the default clip, played when the player is switched on

  void OnEnable() override;
  void Update() override;

  AnimationState& addClip(std::string name, float length, float speed = 1.0f, WrapMode wrap = WrapMode::Once);
  // A clip for each of the model's clips, by its name and length.
  void addClips(const Model& model, WrapMode wrap = WrapMode::Loop);
  void addEvent(std::string_view clipName, float time, std::string operation, Arg argument = {});
  // The clip's state (speed, length, time), or none for an unknown name.
  AnimationState* state(std::string_view name);
  std::size_t clipCount() const { return states_.size(); }
  // Clip names in the order the clips were added.
  std::vector<std::string> clipNames() const;

  bool Play(std::string_view name);
  bool Play();
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  // Lays the clip over whatever plays, its weight moving to `weight` over `fadeLength` seconds (a
  // flinch over a walk); it starts from its beginning when it was not playing.
  bool Blend(std::string_view name, float weight = 1.0f, float fadeLength = 0.1f);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // The clip last started by Play or CrossFade while it still plays, else empty.
  std::string currentClip() const;

 private:
  AnimationState* knownClip(std::string_view name, std::string_view action);
  void advanceClip(std::size_t index, float dt);
  void start(AnimationState& s, float weight);
  void fireEvents(std::size_t index, float from, float to, bool includeFrom);
  void fadeWeights(float dt);
  void fadeLayers(float dt);
  void poseModels();


  std::deque<AnimationState> states_;  // deque: states handed out stay put when clips are added
  std::string current_;
  float fadeLength_ = 0.0f;  // of the cross-fade under way, 0 when none
  ModelPosing posing_;
  std::vector<PlayingClip> playing_;
};

}  // namespace eng
