// Real sound for the audio sources: each clip plays as a tone made from its name and length (the
// game ships no sound files), following the sources' volume and mute and the app-wide pause and
// volume. No sound device is no error: the game then plays silent.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine.h"

namespace eng::window {

class SoundMixer {
 public:
  SoundMixer() = default;
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens the sound device; false (logged as ordinary information) when there is none.
  bool open();
  bool available() const { return open_; }
  // Brings the mixer in line with what the engine's sources are sounding now.
  void sync(Engine& engine);

  struct Voice {
    int channel = -1;
    std::string clip;
    bool playing = false;
    bool paused = false;
    int volume = 0;  // 0..128
    float at = 0.0f;  // seconds into the clip at the last sync
  };
  // The main clip a source is sounding through the mixer, if any.
  Voice voiceOf(const Component& source) const;
  int oneShotsStarted() const { return oneShotsStarted_; }

 private:
  struct Chunk;
  Chunk* chunkFor(const std::string& clip, float seconds);
  void startOneShots(Engine& engine);

  bool open_ = false;
  std::map<std::string, Chunk*> chunks_;
  std::map<std::uint64_t, Voice> voices_;       // by source instance id
  std::map<std::uint64_t, std::size_t> shotsHeard_;  // one-shots already started, by source
  int oneShotsStarted_ = 0;
};

}  // namespace eng::window
