// Clip player: starting, blending and ending clips, and the events they pass.
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace eng {

// Keeps a list of clip states and, once per frame, fades their weights, advances the enabled ones,
// sends the events they pass and hands the result to the models. Play makes one clip the only one,
// CrossFade shifts weight to a clip within the base group, and Blend runs a clip as a layer with
// its own target weight. The base clip that others fade toward is remembered by name. Events can
// call back into this player in the middle of an update, so advancing works by index and uses a
// fresh flag to notice restarts.
void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() {
  const float dt = engine().time().deltaTime;
  // Fading comes before advancing, so a clip whose weight reaches zero is already disabled and
  // sends no events in this frame.
  fadeWeights(dt);
  fadeLayers(dt);
  // The size is read again on each pass because an event sent by advanceClip may add clips.
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].enabled) advanceClip(i, dt);
  if (!current_.empty() && !IsPlaying(current_)) current_.clear();
  // An event may have ended this component's life during the loop, so that is checked before the
  // models are touched.
  if (alive()) poseModels();
}

void Animation::addClips(const Model& model, WrapMode wrap) {
  for (const ModelClip& c : model.clips) addClip(c.name, c.length, 1.0f, wrap);
}

AnimationState& Animation::addClip(std::string name, float length, float speed, WrapMode wrap) {
  if (AnimationState* existing = state(name)) {
    // The replacement keeps its slot in the list, so indexes stay valid, but the old clip's events
    // are dropped with the rest of its state.
    Debug::LogError("Animation: " + gameObject()->name() + " already has a clip \"" + name + "\"; it is replaced");
    *existing = AnimationState{};
    existing->name = std::move(name);
    existing->length = length;
    existing->speed = speed;
    existing->wrapMode = wrap;
    return *existing;
  }
  AnimationState s;
  s.name = std::move(name);
  s.length = length;
  s.speed = speed;
  s.wrapMode = wrap;
  states_.push_back(std::move(s));
  return states_.back();
}

void Animation::addEvent(std::string_view clipName, float time, std::string operation, Arg argument) {
  AnimationState* s = knownClip(clipName, "add an event to");
  if (!s) return;
  s->events.push_back({time, std::move(operation), std::move(argument)});
  // The sort is stable, so events with equal times are sent in the order they were added.
  std::stable_sort(s->events.begin(), s->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

AnimationState* Animation::state(std::string_view name) {
  for (AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> Animation::clipNames() const {
  std::vector<std::string> names;
  for (const AnimationState& s : states_) names.push_back(s.name);
  return names;
}

bool Animation::Play(std::string_view name) {
  AnimationState* s = knownClip(name, "play");
  if (!s) return false;
  for (AnimationState& other : states_)
    if (&other != s) {
      other.enabled = false;
      other.weight = 0.0f;
      other.layered = false;
    }
  s->layered = false;
  start(*s, 1.0f);
  fadeLength_ = 0.0f;
  current_ = s->name;
  return true;
}

bool Animation::Play() {
  if (clip.empty()) {
    Debug::LogError("Animation: " + gameObject()->name() + " has no default clip to play");
    return false;
  }
  return Play(clip);
}

// The target fades in while everything else fades out over the same time; a clip that is already
// running carries on from where it is rather than jumping back.
bool Animation::CrossFade(std::string_view name, float fadeLength) {
  // The negated test also sends a NaN length to Play, along with zero and negative ones, which
  // keeps the division in fadeWeights valid.
  if (!(fadeLength > 0.0f)) return Play(name);
  AnimationState* s = knownClip(name, "cross-fade to");
  if (!s) return false;
  // A clip running as a layer is switched off here so that the test below starts it anew, from
  // time and weight zero, as a base clip.
  if (s->layered) s->enabled = false;
  s->layered = false;
  if (!s->enabled) start(*s, 0.0f);
  fadeLength_ = fadeLength;
  current_ = s->name;
  return true;
}

bool Animation::Blend(std::string_view name, float weight, float fadeLength) {
  AnimationState* s = knownClip(name, "blend");
  if (!s) return false;
  // A layer that is already running keeps its time and weight and only heads for the new target; a
  // stopped clip or a base clip starts over as a layer.
  if (!s->enabled || !s->layered) start(*s, fadeLength > 0.0f ? 0.0f : std::clamp(weight, 0.0f, 1.0f));
  s->layered = true;
  s->target = std::clamp(weight, 0.0f, 1.0f);
  s->layerFade = std::max(fadeLength, 0.0f);
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
  }
  current_.clear();
  fadeLength_ = 0.0f;
}

void Animation::Stop(std::string_view name) {
  AnimationState* s = knownClip(name, "stop");
  if (!s) return;
  s->enabled = false;
  s->time = 0.0f;
  s->weight = 0.0f;
  if (current_ == name) current_.clear();
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const AnimationState& s : states_)
    if (s.name == name) return s.enabled;
  return false;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

std::string Animation::currentClip() const { return current_; }

AnimationState* Animation::knownClip(std::string_view name, std::string_view action) {
  AnimationState* s = state(name);
  if (!s) Debug::LogError("Animation: " + gameObject()->name() + " cannot " + std::string(action) + " the unknown clip \"" + std::string(name) + "\"");
  return s;
}

void Animation::start(AnimationState& s, float weight) {
  s.enabled = true;
  s.time = 0.0f;
  s.weight = weight;
  s.fresh = true;
}

// A once clip ends (and rewinds) when its length has played; a looping clip wraps and passes its
// events again on each round.
void Animation::advanceClip(std::size_t index, float dt) {
  AnimationState& s = states_[index];
  // A negative speed counts as zero, so time does not run backwards.
  const float step = dt * std::max(s.speed, 0.0f);
  const float from = s.time;
  const bool includeFrom = s.fresh;
  const float length = std::max(s.length, 0.0f);
  // Cleared before events are sent, so finding it set again afterwards means that an event
  // restarted the clip.
  s.fresh = false;
  float to = from + step;
  // At time 1.9 of a 2 second clip, a step of 0.3 sends the events in (1.9, 2], then those in [0,
  // 0.2], and leaves the time at 0.2. The length test keeps zero out of fmod, which would give
  // NaN.
  if (s.wrapMode == WrapMode::Loop && length > 0.0f && to >= length) {
    fireEvents(index, from, length, includeFrom);
    to = std::fmod(to, length);
    fireEvents(index, 0.0f, to, true);
    states_[index].time = to;
    return;
  }
  // The clip stays enabled and holds its last pose. Later frames cover (length, length], which is
  // empty, so an event at the very end is not sent again.
  if (s.wrapMode == WrapMode::ClampForever && to >= length) {
    fireEvents(index, from, length, includeFrom);
    if (!states_[index].fresh) states_[index].time = length;
    return;
  }
  if (s.wrapMode == WrapMode::Once && to >= length) {
    fireEvents(index, from, length, includeFrom);
    AnimationState& ended = states_[index];
    // An event may have restarted the clip; only a clip still on this round ends here.
    if (!ended.fresh) {
      ended.enabled = false;
      ended.time = 0.0f;
      ended.weight = 0.0f;
    }
    return;
  }
  fireEvents(index, from, to, includeFrom);
  if (!states_[index].fresh) states_[index].time = to;
}

// Events in (from, to], or [from, to] in the clip's first frame. Messages may play other clips, so
// the clip is looked up again after each one.
void Animation::fireEvents(std::size_t index, float from, float to, bool includeFrom) {
  // The list is copied because a message may add events to this clip or replace it while the loop
  // runs.
  const std::vector<AnimationEvent> events = states_[index].events;
  for (const AnimationEvent& e : events) {
    const bool after = includeFrom ? e.time >= from : e.time > from;
    if (!after || e.time > to) continue;
    if (!alive() || !gameObject()) return;
    gameObject()->SendMessage(e.operation, e.argument, true);
    // After a restart the remaining events belong to the abandoned round, so they are not sent.
    if (states_[index].fresh) return;
  }
}

void Animation::fadeWeights(float dt) {
  if (fadeLength_ <= 0.0f) return;
  // With a fade of 0.5 seconds and a frame of 0.05, each weight moves by 0.1, so a full change
  // takes about ten frames.
  const float change = dt / fadeLength_;
  bool fading = false;
  for (AnimationState& s : states_) {
    if (!s.enabled || s.layered) continue;
    if (s.name == current_) {
      s.weight = std::min(1.0f, s.weight + change);
      fading = fading || s.weight < 1.0f;
    } else {
      s.weight = std::max(0.0f, s.weight - change);
      if (s.weight <= 0.0f) {
        s.enabled = false;
        s.time = 0.0f;
      } else {
        fading = true;
      }
    }
  }
  // Once no weight is still moving the fade is switched off, and later frames return at the top.
  if (!fading) fadeLength_ = 0.0f;
}

// Layered clips move toward their own weights; one faded to nothing stops.
void Animation::fadeLayers(float dt) {
  for (AnimationState& s : states_) {
    if (!s.enabled || !s.layered) continue;
    // The rate is for the full range from 0 to 1: going from 0.2 to 0.8 with a layerFade of 0.5
    // takes 0.3 seconds. Without a fade, a change of 1 reaches any target at once.
    const float change = s.layerFade > 0.0f ? dt / s.layerFade : 1.0f;
    s.weight = s.weight < s.target ? std::min(s.target, s.weight + change) : std::max(s.target, s.weight - change);
    // Both tests are needed: a layer just started at weight zero with a higher target must keep
    // running.
    if (s.weight <= 0.0f && s.target <= 0.0f) {
      s.enabled = false;
      s.time = 0.0f;
      s.layered = false;
    }
  }
}

// The clips that play, sampled from each model this player moves.
void Animation::poseModels() {
  playing_.clear();
  // Each entry points at the name inside its state, so the list is rebuilt on every call, after
  // the events that could change the states.
  for (const AnimationState& s : states_)
    if (s.enabled && s.weight > 0.0f) playing_.push_back({&s.name, s.time, s.weight, s.layered});
  posing_.pose(*this, playing_);
}

}  // namespace eng
