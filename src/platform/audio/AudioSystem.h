// The audio module: moves every playing source along once per frame, and tells the mixer of the
// window front end what is sounding now.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/resources.h"

namespace eng {

class AudioSource;

struct SoundingClip {
  Ref<AudioSource> source;
  AudioClipRef clip;
  float volume = 1.0f;   // source volume times one-shot scale; the listener volume is separate
  float time = 0.0f;     // seconds into the clip (0 for a one-shot)
  bool muted = false;
  bool paused = false;   // the source's own pause or the app-wide one
  bool oneShot = false;
};

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  void add(AudioSource* source);
  // Playing and paused main clips and ringing one-shots of live sources.
  std::vector<SoundingClip> sounding() const;

  void update(float dt) override;

 private:
  void dropRemoved();

  Engine& engine_;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace eng
