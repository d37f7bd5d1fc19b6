// The wheel nodes follow the colliders' world poses, given within the body's model.
#include "vehicle/WheelPoser.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

void WheelPoser::LateUpdate() {
  eng::MeshRenderer* shown = body.get();
  if (!shown || !prepare()) return;
  std::vector<eng::Mat4>& pose = shown->view.pose;
  pose = rest_;
  const eng::Mat4 toModel = shown->transform().worldToLocal();
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    eng::WheelCollider* collider = wheels[i].collider.get();
    if (nodes_[i] < 0 || !collider) continue;
    eng::Vec3 at(0.0f);
    eng::Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    collider->GetWorldPose(at, turn);
    pose[static_cast<std::size_t>(nodes_[i])] = toModel * glm::translate(eng::Mat4(1.0f), at) * glm::mat4_cast(turn);
  }
}

// Finds the wheel nodes once per model; a wheel the model lacks is named once and left out.
bool WheelPoser::prepare() {
  const eng::ModelRef& model = body->model();
  if (!model) return false;
  if (model_ == model->id) return true;
  model_ = model->id;
  nodes_.clear();
  for (const Wheel& wheel : wheels) {
    const int node = model->findNode(wheel.node);
    if (node < 0) eng::Debug::LogError("WheelPoser: " + model->path + " has no node '" + wheel.node + "'");
    nodes_.push_back(node);
  }
  model->nodeMatrices(model->restPose(), rest_);
  return true;
}
