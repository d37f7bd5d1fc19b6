// Sampling and blending clips into the poses of shown models.
#include "platform/animation/ModelPosing.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace eng {

namespace {

// The object of the nearest clip player at or above `o`.
const GameObject* playerAbove(const GameObject* o) {
  // The search starts at the object itself, so a player nested below another keeps its own models
  // out of the outer one's targets.
  for (; o; o = o->parent())
    if (o->GetComponent<Animation>() || o->GetComponent<Animator>()) return o;
  return nullptr;
}

}  // namespace

void ModelPosing::find(Component& owner) {
  targets_.clear();
  GameObject* root = owner.gameObject();
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
    if (r->model() && playerAbove(r->gameObject()) == root) targets_.push_back({Ref<Component>(r), &r->view});
  for (SkinnedMeshRenderer* r : root->GetComponentsInChildren<SkinnedMeshRenderer>(true))
    if (r->model() && playerAbove(r->gameObject()) == root) targets_.push_back({Ref<Component>(r), &r->view});
  found_ = !targets_.empty();
}

void ModelPosing::pose(Component& owner, const std::vector<PlayingClip>& clips) {
  if (!found_) find(owner);
  for (Target& t : targets_) {
    // The view lies inside the renderer, so the renderer must be checked before the view is
    // followed.
    if (!t.renderer || !t.view->model) continue;
    const Model& model = *t.view->model;
    float total = 0.0f;
    // Clips this model lacks do not count, so their share falls to the rest pose.
    for (const PlayingClip& c : clips)
      if (!c.layered && model.clip(*c.name)) total += std::max(c.weight, 0.0f);
    pose_.resize(model.nodes.size());
    for (std::size_t n = 0; n < pose_.size(); ++n) pose_[n] = model.nodes[n].rest;
    // Blending by w / shared turns weights into shares. With weights 0.5 and 0.25 the rest pose
    // starts at 0.25; the steps blend by 2/3, then 1/4, leaving 0.25, 0.5 and 0.25. Totals above 1
    // are scaled down.
    float shared = std::max(1.0f - total, 0.0f);
    // Layered clips need a second pass, as they blend over the finished mix.
    for (int layer = 0; layer < 2; ++layer)
      for (const PlayingClip& c : clips) {
        const float w = std::max(c.weight, 0.0f);
        if (w <= 0.0f || c.layered != (layer == 1)) continue;
        const ModelClip* clip = model.clip(*c.name);
        if (!clip) continue;
        // Sampling starts from the pose so far, so nodes it leaves alone do not change in the
        // blend.
        sampled_ = pose_;
        model.sample(*clip, c.time, sampled_);
        if (layer == 0) {
          shared += w;
          blendPose(pose_, sampled_, w / shared);
        } else {
          blendPose(pose_, sampled_, std::min(w, 1.0f));
        }
      }
    model.nodeMatrices(pose_, matrices_);
    t.view->pose = matrices_;
  }
}

}  // namespace eng
