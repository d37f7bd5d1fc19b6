// Real sound for the audio sources: an effect plays the effect bank's samples, a clip with a music
// file (assets/music/<clip>.ogg) plays that file, any other clip a tone made from its name and
// length; each follows its source's volume, pan and mute and the app-wide pause and volume. One-shots and sounds at a point play as
// the audio module recorded them. No sound device is no error: the game then plays silent.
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
    float pan = 0.0f;
    float at = 0.0f;  // seconds into the clip at the last sync
    std::string file;      // the music file playing, empty for a bank effect or a tone
    float seconds = 0.0f;  // length of what plays
  };
  // The main clip a source is sounding through the mixer, if any.
  Voice voiceOf(const Component& source) const;
  int oneShotsStarted() const { return oneShotsStarted_; }
  // The last one-shot started: its clip, volume (0..128) and ear gains (0..255).
  struct Started {
    std::string clip;
    int volume = 0;
    int left = 0, right = 0;
  };
  const Started& lastOneShot() const { return lastOneShot_; }

 private:
  struct Chunk;
  Chunk* chunkFor(const std::string& clip, float seconds);
  void startOneShots(Engine& engine);
  void setPan(int channel, float pan);

  bool open_ = false;
  std::map<std::string, Chunk*> chunks_;
  std::map<std::uint64_t, Voice> voices_;       // by source instance id
  std::uint64_t lastHeard_ = 0;  // the number of the last recorded sound already started
  int oneShotsStarted_ = 0;
  Started lastOneShot_;
};

}  // namespace eng::window
