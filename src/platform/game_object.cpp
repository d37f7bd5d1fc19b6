// Scene objects: activation, hierarchy and messages.
#include "platform/game_object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

// Keeps a scene object's place in the tree, its cached activation flag and its components
// consistent with one another. SetActive and SetParent both finish in refreshHierarchyActive,
// which recomputes the flag from the parent's and carries the change down the subtree through the
// engine. Components enter through attach, which hands live ones to the engine, and SendMessage
// later reaches them by operation name. Parents and children are linked by plain pointers, while
// components are owned here.
GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) {
    Debug::LogError("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (!alive() || activeSelf_ == active) return;
  activeSelf_ = active;
  refreshHierarchyActive();
}

// Works from the top down: a child with activeSelf_ true under a parent just switched off becomes
// inactive, yet keeps its own flag and so comes back with the parent.
void GameObject::refreshHierarchyActive() {
  bool wasActive = activeInHierarchy_;
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Switching an object off ends its routines there and then: a panel switched off and on again in
  // one frame starts its routines afresh instead of running the old ones twice over.
  if (wasActive && !activeInHierarchy_)
    for (std::size_t i = 0; i < components_.size(); ++i) engine_.stopRoutines(components_[i].get());
  // Index loops: a component's enable or disable step may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) engine_.refreshComponent(components_[i].get());
  // Children go last because each reads this object's activeInHierarchy_, which must already hold
  // its new value.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshHierarchyActive();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (!alive() || (parent && !parent->alive())) {
    Debug::LogError("SetParent: '" + name_ + "' or its new parent has been destroyed; the hierarchy is kept");
    return;
  }
  // A cycle would make the parent walk in IsChildOf and the recursion in refreshHierarchyActive
  // endless.
  if (parent && parent->IsChildOf(this)) {
    Debug::LogError("SetParent: '" + name_ + "' cannot become a child of its own child '" + parent->name_ + "'");
    return;
  }
  // The world pose has to be read while the old parent is still linked.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.forgetWorld();
  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent of scale 2 gives local scale 3; an axis where the parent's
    // scale is 0 takes the world value, which avoids dividing by zero.
    transform_.setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  // Runs after the links and the pose are settled, so enable and disable steps see the new place.
  refreshHierarchyActive();
}

// "Arm/Hand" looks for "Arm" among the children, then for "Hand" under it. The first live match is
// taken without backtracking, so a second "Arm" is never tried. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->alive() && c->name_ == part) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

// Compares the reported type name exactly, whereas GetComponent also accepts derived types.
Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->alive() && c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (!alive()) {
    // It goes with its object at the end of the frame and never runs a step.
    Debug::LogError("AddComponent " + std::string(raw->typeName()) + ": '" + name_ + "' has been destroyed");
    raw->markDestroyed();
    return;
  }
  engine_.componentAdded(raw);
}

bool GameObject::SendMessage(std::string_view operation, const Arg& arg, bool requireReceiver) {
  bool answered = false;
  if (alive() && activeInHierarchy()) {
    // The size is read again on each pass, so a component added by an operation gets the message
    // too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->alive()) continue;
      const OperationTable* ops = c->operations();
      if (ops && ops->has(operation)) {
        c->call(operation, arg);
        // Having the operation counts as an answer, whatever call returns.
        answered = true;
      }
    }
  }
  if (!answered && requireReceiver)
    Debug::LogError("SendMessage " + std::string(operation) + " has no receiver on '" + name_ + "'");
  return answered;
}

}  // namespace eng
