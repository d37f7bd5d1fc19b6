// A sound emitter: one main clip that plays, pauses and stops, plus fire-and-forget one-shots
// (gun shots, coin pings). Playback follows unscaled frame time and halts while all sound is
// paused; a non-looping clip stops once its length has played. A placed source (spatialBlend 1)
// sounds from its object: quieter with distance from the listener, panned to its side. Sounds
// with no source of their own play at a point or flat through the statics below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  struct OneShot {
    AudioClipRef clip;
    float volumeScale = 1.0f;
    float remaining = 0.0f;  // seconds of clip left
  };

  AudioClipRef clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // Silences the source without stopping it; separate from the app-wide pause.
  bool mute = false;
  bool playOnAwake = true;
  // 0 heard the same everywhere (music, menus); 1 placed at the object; between, a blend.
  float spatialBlend = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipRef shot, float volumeScale = 1.0f);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }
  void setTime(float seconds);

  // What this source has fired as one-shots, oldest first, and what still rings.
  const std::vector<std::string>& playedOneShots() const { return played_; }
  const std::vector<OneShot>& ringingOneShots() const { return ringing_; }
  // One-shots fired by every source in this run.
  static int oneShotCount();
  // Whether a one-shot of that clip is still ringing on this source.
  bool isRinging(std::string_view clipName) const;

  // A sound with no source: at a point in the world, or flat (a button's click).
  static void PlayClipAtPoint(const AudioClipRef& clip, const Vec3& position, float volume = 1.0f);
  static void PlayFlat(const AudioClipRef& clip, float volume = 1.0f);
  // On the object's own source when it has an enabled one, else at the object's position.
  static void PlayOn(GameObject& owner, const AudioClipRef& clip, float volume = 1.0f);

  // Moves playback on by unscaled seconds (the audio module calls it each frame).
  void advance(float seconds);

 private:
  bool canSound() const;
  void joinMixer();
  float rate() const;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  bool joined_ = false;
  std::vector<std::string> played_;
  std::vector<OneShot> ringing_;
};

}  // namespace eng
