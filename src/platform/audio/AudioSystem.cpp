// The audio module's frame: playback moves on in unscaled time unless all sound is paused; sounds
// are placed for the listener and recorded as they start.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace eng {

namespace {
// The last stretch before the far distance over which a sound fades out, as a share of it.
constexpr float kFadeShare = 0.3f;
}  // namespace

void AudioSystem::add(AudioSource* source) {
  if (source) sources_.emplace_back(source);
}

// The first live listener: the engine keeps the list, so a frame's sounds cost no search for it.
const AudioListener* AudioSystem::ears() const {
  const std::vector<AudioListener*>& listeners = engine_.live<AudioListener>();
  return listeners.empty() ? nullptr : listeners.front();
}

std::vector<SoundingClip> AudioSystem::sounding() const {
  std::vector<SoundingClip> out;
  const bool allPaused = AudioListener::pause();
  const AudioListener* ears = this->ears();
  for (const Ref<AudioSource>& ref : sources_) {
    AudioSource* s = ref.get();
    if (!s) continue;
    const Vec3 at = s->transform().position();
    if (s->isPlaying() || s->isPaused()) {
      const auto [gain, pan] = heard(ears, s->clip, at, s->spatialBlend);
      out.push_back({Ref<AudioSource>(s), s->clip, s->volume * gain, pan, s->time(), s->mute, s->isPaused() || allPaused,
                     false});
    }
    for (const AudioSource::OneShot& shot : s->ringingOneShots()) {
      const auto [gain, pan] = heard(ears, shot.clip, at, s->spatialBlend);
      out.push_back({Ref<AudioSource>(s), shot.clip, s->volume * shot.volumeScale * gain, pan, 0.0f, s->mute, allPaused,
                     true});
    }
  }
  return out;
}

// Distance and effect volume together, and the pan, of a clip sounding at a place.
std::pair<float, float> AudioSystem::heard(const AudioListener* ears, const AudioClipRef& clip, const Vec3& at,
                                           float spatial) const {
  if (!clip) return {1.0f, 0.0f};
  const SoundPlacement where = placeFor(ears, at, clip->name, spatial);
  const float effect = EffectBank::has(clip->name) ? AudioListener::effectVolume() : 1.0f;
  return {where.gain * effect, where.pan};
}

const PlayedSound* AudioSystem::lastPlayed(std::string_view clip) const {
  for (auto it = played_.rbegin(); it != played_.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

int AudioSystem::countPlayed(std::string_view clip) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

// Volume falls as near / distance beyond the near distance and fades to nothing over the last
// stretch before the far one. Pan is the side the sound comes from, eased towards the centre for
// sounds closer than the near distance (the player's own gun is not in one ear).
SoundPlacement AudioSystem::place(const Vec3& position, std::string_view clip, float spatial) const {
  return placeFor(ears(), position, clip, spatial);
}

SoundPlacement AudioSystem::placeFor(const AudioListener* ears, const Vec3& position, std::string_view clip,
                                     float spatial) const {
  const float blend = std::isfinite(spatial) ? std::clamp(spatial, 0.0f, 1.0f) : 0.0f;
  if (blend <= 0.0f || !ears) return {};
  const EffectBank::Reach reach = EffectBank::reach(clip);
  const Vec3 offset = position - ears->transform().position();
  const float distance = glm::length(offset);
  if (!std::isfinite(distance)) return {};
  const float nearDistance = std::max(reach.nearDistance, 0.01f);
  const float farDistance = std::max(reach.farDistance, nearDistance * 1.01f);
  float gain = distance <= nearDistance ? 1.0f : nearDistance / distance;
  const float fadeFrom = farDistance * (1.0f - kFadeShare);
  if (distance > fadeFrom) gain *= std::clamp((farDistance - distance) / (farDistance - fadeFrom), 0.0f, 1.0f);
  float pan = 0.0f;
  if (distance > 1e-4f) {
    pan = glm::dot(offset / distance, ears->transform().right());
    pan *= std::min(1.0f, distance / nearDistance);
  }
  return {1.0f + blend * (gain - 1.0f), std::clamp(blend * pan, -1.0f, 1.0f)};
}

const PlayedSound& AudioSystem::record(const AudioClip& clip, float volume, SoundPlacement where, bool oneShot, bool muted) {
  PlayedSound p;
  p.clip = clip.name;
  p.effect = EffectBank::has(clip.name);
  p.oneShot = oneShot;
  p.pan = where.pan;
  const bool silent = muted || AudioListener::pause();
  const float effect = p.effect ? AudioListener::effectVolume() : 1.0f;
  const float base = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
  p.volume = silent ? 0.0f : base * where.gain * effect * AudioListener::volume();
  p.number = ++playedCount_;
  played_.push_back(std::move(p));
  while (played_.size() > kKeptRecords) played_.pop_front();
  return played_.back();
}

// Sound ignores the time scale: a game paused at time scale 0 still plays its menu music.
void AudioSystem::update(float) {
  dropRemoved();
  if (AudioListener::pause()) return;
  const float dt = engine_.time().unscaledDeltaTime;
  for (const Ref<AudioSource>& ref : sources_)
    if (AudioSource* s = ref.get()) s->advance(dt);
}

void AudioSystem::dropRemoved() {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
}

}  // namespace eng
