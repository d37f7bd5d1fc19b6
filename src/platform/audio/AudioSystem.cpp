// The audio module's frame: playback moves on in unscaled time unless all sound is paused.
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace eng {

void AudioSystem::add(AudioSource* source) {
  if (source) sources_.emplace_back(source);
}

std::vector<SoundingClip> AudioSystem::sounding() const {
  std::vector<SoundingClip> out;
  const bool allPaused = AudioListener::pause();
  for (const Ref<AudioSource>& ref : sources_) {
    AudioSource* s = ref.get();
    if (!s) continue;
    if (s->isPlaying() || s->isPaused())
      out.push_back({Ref<AudioSource>(s), s->clip, s->volume, s->time(), s->mute, s->isPaused() || allPaused, false});
    for (const AudioSource::OneShot& shot : s->ringingOneShots())
      out.push_back({Ref<AudioSource>(s), shot.clip, s->volume * shot.volumeScale, 0.0f, s->mute, allPaused, true});
  }
  return out;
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
