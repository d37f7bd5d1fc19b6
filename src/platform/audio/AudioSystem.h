// The audio module: moves every playing source along once per frame, places sounds for the
// listener (volume by distance, pan by direction), keeps a record of what was played, and tells
// the mixer of the window front end what is sounding now. Headless, the record is what the game
// would have let the player hear.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {

class AudioListener;
class AudioSource;

struct SoundingClip {
  Ref<AudioSource> source;
  AudioClipRef clip;
  // Source volume times one-shot scale, distance and, for an effect, the effect volume; the
  // listener's app-wide volume is separate.
  float volume = 1.0f;
  float pan = 0.0f;      // -1 left, 0 centre, 1 right
  float time = 0.0f;     // seconds into the clip (0 for a one-shot)
  bool muted = false;
  bool paused = false;   // the source's own pause or the app-wide one
  bool oneShot = false;
};

// One sound started: a one-shot, a sound at a point, or a source's main clip.
struct PlayedSound {
  std::string clip;
  // As the player hears it: volume, distance, effect volume and app-wide volume together; 0 when
  // the source was muted or all sound was paused.
  float volume = 0.0f;
  float pan = 0.0f;
  bool oneShot = true;
  bool effect = false;         // a sound of the effect bank
  std::uint64_t number = 0;    // 1 for the run's first sound, counting up
};

// How a sound at a place reaches the listener.
struct SoundPlacement {
  float gain = 1.0f;  // 1 within the near distance, falling as near / distance, 0 past the far one
  float pan = 0.0f;
};

class AudioSystem : public EngineModule {
 public:
  static constexpr std::size_t kKeptRecords = 512;

  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  void add(AudioSource* source);
  // Playing and paused main clips and ringing one-shots of live sources.
  std::vector<SoundingClip> sounding() const;

  // The last kKeptRecords sounds played, oldest first, and how many were played in all.
  const std::deque<PlayedSound>& played() const { return played_; }
  std::uint64_t playedCount() const { return playedCount_; }
  // The most recent record of a clip, or none.
  const PlayedSound* lastPlayed(std::string_view clip) const;
  int countPlayed(std::string_view clip) const;

  // Where a sound at `position` sits for the listener (the first active AudioListener); with no
  // listener every sound is heard at full volume in the centre. `spatial` 0 ignores the position.
  SoundPlacement place(const Vec3& position, std::string_view clip, float spatial = 1.0f) const;
  // Records a sound starting and returns what it was recorded as.
  const PlayedSound& record(const AudioClip& clip, float volume, SoundPlacement where, bool oneShot, bool muted);

  void update(float dt) override;

 private:
  void dropRemoved();
  const AudioListener* ears() const;
  SoundPlacement placeFor(const AudioListener* ears, const Vec3& position, std::string_view clip, float spatial) const;
  std::pair<float, float> heard(const AudioListener* ears, const AudioClipRef& clip, const Vec3& at, float spatial) const;

  Engine& engine_;
  std::vector<Ref<AudioSource>> sources_;
  std::deque<PlayedSound> played_;
  std::uint64_t playedCount_ = 0;
};

}  // namespace eng
