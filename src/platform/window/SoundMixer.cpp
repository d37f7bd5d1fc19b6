// Mixing the sources' clips and the recorded one-shots through SDL_mixer: the effect bank's
// samples for its effects, the music files for the tunes, synthesised tones for everything else.
#include "platform/window/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectBank.h"
#include "platform/assets.h"

#ifdef DINO_WINDOW_MIXER
#include <SDL_mixer.h>
#endif

namespace eng::window {

namespace {
constexpr int kRate = EffectBank::kSampleRate;
constexpr int kChannels = 32;
constexpr float kShortest = 0.05f, kLongest = 8.0f;  // seconds of tone made for one clip
constexpr int kFinished = -2;  // a voice whose tone has played out

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * 128.0f + 0.5f); }
}  // namespace

#ifdef DINO_WINDOW_MIXER

struct SoundMixer::Chunk {
  std::vector<Sint16> samples;  // interleaved left, right
  Mix_Chunk chunk{};
  Mix_Chunk* decoded = nullptr;  // a music file, decoded whole into the device's format
  std::string file;
  float seconds = 0.0f;
  Mix_Chunk* play() { return decoded ? decoded : &chunk; }
  ~Chunk() {
    if (decoded) Mix_FreeChunk(decoded);
  }
};

SoundMixer::~SoundMixer() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  for (auto& [name, chunk] : chunks_) delete chunk;
}

// The device is asked for exactly the bank's format; SDL converts to whatever the device plays.
bool SoundMixer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::Log(std::string("Window: no sound device (") + SDL_GetError() + "); playing silent");
    return false;
  }
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Debug::Log(std::string("Window: no sound device (") + Mix_GetError() + "); playing silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  // Every effect is made now, while the window opens, so no frame of play waits for one.
  for (std::string_view effect : EffectBank::names()) chunkFor(std::string(effect), 0.0f);
  return true;
}

namespace {
// A clip the effect bank does not hold (music, the vehicle template's sounds) plays as a tone: its
// pitch comes from its name, so each is recognisable; it fades out so it does not click.
std::vector<Sint16> toneFor(const std::string& clip, float seconds) {
  const float length = std::clamp(std::isfinite(seconds) ? seconds : kShortest, kShortest, kLongest);
  const float pitch = 220.0f + static_cast<float>(std::hash<std::string>{}(clip) % 660);
  const int count = static_cast<int>(length * kRate);
  std::vector<Sint16> mono(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float envelope = std::min(1.0f, (length - t) * 20.0f) * std::min(1.0f, t * 200.0f);
    mono[static_cast<std::size_t>(i)] = static_cast<Sint16>(std::sin(2.0f * 3.14159265f * pitch * t) * envelope * 9000.0f);
  }
  return mono;
}

// Left and right gains (0..255) for a pan from -1 (left) to 1 (right): the far ear fades, the near
// one stays full.
std::pair<Uint8, Uint8> panGains(float pan) {
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  const auto gain = [](float g) { return static_cast<Uint8>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f)); };
  return {gain(1.0f - p), gain(1.0f + p)};
}
}  // namespace

namespace {
// The music file of a clip, when the game ships one: assets/music/<clip>.ogg.
std::string musicFileOf(const std::string& clip) {
  if (clip.empty() || clip.find_first_of("/\\") != std::string::npos) return {};
  const std::string path = assetPath("music/" + clip + ".ogg");
  SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
  if (!probe) return {};
  SDL_RWclose(probe);
  return path;
}

float secondsOf(const Mix_Chunk& chunk) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0) return 0.0f;
  const int bytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  return static_cast<float>(chunk.alen) / static_cast<float>(rate * channels * std::max(bytes, 1));
}
}  // namespace

SoundMixer::Chunk* SoundMixer::chunkFor(const std::string& clip, float seconds) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  auto* made = new Chunk;
  if (!EffectBank::has(clip)) {
    const std::string file = musicFileOf(clip);
    if (!file.empty()) {
      made->decoded = Mix_LoadWAV(file.c_str());
      if (made->decoded) {
        made->file = file;
        made->seconds = secondsOf(*made->decoded);
        chunks_[clip] = made;
        return made;
      }
      Debug::LogError("Window: the music file " + file + " does not load (" + Mix_GetError() + "); a tone plays instead");
    }
  }
  const std::vector<Sint16> mono = EffectBank::has(clip) ? EffectBank::samples(clip) : toneFor(clip, seconds);
  made->samples.resize(mono.size() * 2);
  for (std::size_t i = 0; i < mono.size(); ++i) made->samples[2 * i] = made->samples[2 * i + 1] = mono[i];
  made->chunk.allocated = 0;
  made->chunk.abuf = reinterpret_cast<Uint8*>(made->samples.data());
  made->chunk.alen = static_cast<Uint32>(made->samples.size() * sizeof(Sint16));
  made->chunk.volume = MIX_MAX_VOLUME;
  made->seconds = static_cast<float>(mono.size()) / kRate;
  chunks_[clip] = made;
  return made;
}

void SoundMixer::setPan(int channel, float pan) {
  const auto [left, right] = panGains(pan);
  Mix_SetPanning(channel, left, right);
}

void SoundMixer::sync(Engine& engine) {
  if (!open_) return;
  const float master = AudioListener::volume();
  std::set<std::uint64_t> heard;
  for (const SoundingClip& s : engine.module<AudioSystem>().sounding()) {
    if (s.oneShot || !s.source || !s.clip) continue;
    const std::uint64_t id = s.source->instanceId();
    heard.insert(id);
    Voice& voice = voices_[id];
    // A new clip, or the same one started over (its time went back), plays from the start.
    const bool restarted = s.time + 0.001f < voice.at;
    voice.at = s.time;
    if (voice.channel == kFinished && voice.clip == s.clip->name && !restarted) continue;
    if (voice.channel < 0 || voice.clip != s.clip->name || restarted) {
      if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
      Chunk* chunk = chunkFor(s.clip->name, s.clip->length);
      voice.channel = Mix_PlayChannel(-1, chunk->play(), s.source->loop ? -1 : 0);
      voice.clip = s.clip->name;
      voice.file = chunk->file;
      voice.seconds = chunk->seconds;
    } else if (!Mix_Playing(voice.channel)) {
      // The tone ended a moment before the source's clock did: let the channel go, or the next
      // sound on it would take this source's volume.
      voice.channel = kFinished;
      continue;
    }
    if (voice.channel < 0) continue;  // every channel busy: this one stays quiet
    voice.volume = s.muted ? 0 : mixVolume(s.volume * master);
    voice.pan = s.pan;
    Mix_Volume(voice.channel, voice.volume);
    setPan(voice.channel, s.pan);
    voice.paused = s.paused;
    if (s.paused) Mix_Pause(voice.channel);
    else Mix_Resume(voice.channel);
    voice.playing = true;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (heard.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    it = voices_.erase(it);
  }
  startOneShots(engine);
}

// Every one-shot and placed sound recorded since the last sync starts once, at the volume and pan
// it was recorded with; a silenced one (muted, paused) is skipped.
void SoundMixer::startOneShots(Engine& engine) {
  const AudioSystem& audio = engine.module<AudioSystem>();
  if (audio.playedCount() < lastHeard_) lastHeard_ = 0;  // a fresh engine counts from 1 again
  for (const PlayedSound& p : audio.played()) {
    if (p.number <= lastHeard_) continue;
    lastHeard_ = p.number;
    if (!p.oneShot || mixVolume(p.volume) == 0) continue;  // too far or silenced: no channel spent
    const int channel = Mix_PlayChannel(-1, chunkFor(p.clip, EffectBank::has(p.clip) ? 0.0f : kShortest * 6.0f)->play(), 0);
    if (channel < 0) continue;  // every channel busy
    Mix_Volume(channel, mixVolume(p.volume));
    setPan(channel, p.pan);
    ++oneShotsStarted_;
    const auto [left, right] = panGains(p.pan);
    lastOneShot_ = {p.clip, mixVolume(p.volume), left, right};
  }
}

#else

struct SoundMixer::Chunk {};
SoundMixer::~SoundMixer() = default;
bool SoundMixer::open() {
  Debug::Log("Window: built without SDL_mixer; playing silent");
  return false;
}
SoundMixer::Chunk* SoundMixer::chunkFor(const std::string&, float) { return nullptr; }
void SoundMixer::setPan(int, float) {}
void SoundMixer::sync(Engine&) {}
void SoundMixer::startOneShots(Engine&) {}

#endif

SoundMixer::Voice SoundMixer::voiceOf(const Component& source) const {
  auto it = voices_.find(source.instanceId());
  return it == voices_.end() ? Voice{} : it->second;
}

}  // namespace eng::window
