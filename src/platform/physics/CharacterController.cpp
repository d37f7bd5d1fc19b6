// Collide-and-slide walking on swept capsules: sideways first (stepping up small ledges), then
// up or down, so a character on flat ground walks without scraping the floor.
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct CharacterController::Slide {
  Vec3 position{0.0f};  // the capsule's centre
  int flags = CollisionFlags::None;
  std::vector<ControllerColliderHit> hits;
};

int CharacterController::Move(const Vec3& motion) {
  if (!finite(motion)) {
    Debug::LogError("CharacterController on '" + gameObject()->name() + "': a move that is not a number is ignored");
    return CollisionFlags::None;
  }
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  Vec3 start = worldCenter();
  Slide s{start, CollisionFlags::None, {}};
  pushOut(s);
  Vec3 horizontal(motion.x, 0.0f, motion.z);
  if (glm::length(horizontal) > kTiny) {
    Slide plain = s;
    slide(plain, horizontal, kSlideIterations);
    bool blocked = (plain.flags & CollisionFlags::Sides) != 0;
    // Tried in the air too: feet that came down on a kerb's edge get onto it the next frame.
    if (!(blocked && stepOffset > 0.0f && tryStepUp(s, horizontal, plain))) s = plain;
  }
  if (std::fabs(motion.y) > kTiny) slide(s, Vec3(0.0f, motion.y, 0.0f), 2);

  Vec3 delta = s.position - start;
  transform().setPosition(transform().position() + delta);
  engine().module<PhysicsWorld>().placeController(*this);
  float dt = engine().time().deltaTime;
  velocity_ = dt > 0.0f ? delta / dt : Vec3(0.0f);
  flags_ = s.flags;
  grounded_ = (s.flags & CollisionFlags::Below) != 0;
  reportHits(s);
  return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  if (!finite(speed)) {
    Debug::LogError("CharacterController on '" + gameObject()->name() + "': a speed that is not a number is ignored");
    return grounded_;
  }
  float dt = engine().time().deltaTime;
  // Falling speed builds up in the air and starts again from rest on the ground.
  if (grounded_) fallSpeed_ = 0.0f;
  fallSpeed_ += engine().module<PhysicsWorld>().gravity().y * dt;
  Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  return grounded_;
}

ShapeParams CharacterController::shapeParams(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  ShapeParams params;
  params.kind = ColliderShape::Capsule;
  params.axis = 1;
  params.radius = radius * std::max(s.x, s.z);
  params.height = height * s.y;
  params.center = center * scale;
  return params;
}

Vec3 CharacterController::worldCenter() const {
  return transform().position() + transform().rotation() * (center * transform().lossyScale());
}

// A capsule put inside something (placed by code, or a door closed on it) is pushed out along the
// deepest contact with each collider first; those contacts count as hits of this move.
void CharacterController::pushOut(Slide& s) {
  std::vector<SweepHit> overlaps = engine().module<PhysicsWorld>().controllerOverlaps(*this);
  float groundY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  for (const SweepHit& o : overlaps) {
    s.position += o.normal * o.fraction;
    s.flags |= o.normal.y >= groundY ? CollisionFlags::Below : o.normal.y <= -groundY ? CollisionFlags::Above : CollisionFlags::Sides;
    s.hits.push_back(hitRecord(o, o.normal, o.fraction));
  }
}

// Moves along `motion`, stopping at what it meets and sliding along it. Ground met while moving
// down ends the move (no creeping down gentle slopes); while walking, walls are slid along
// horizontally, so a steep slope cannot be walked up, while a fall slides off edges and slopes.
void CharacterController::slide(Slide& s, Vec3 motion, int iterations) {
  PhysicsWorld& world = engine().module<PhysicsWorld>();
  float groundY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  float skin = std::max(0.0f, skinWidth);
  for (int i = 0; i < iterations; ++i) {
    float length = glm::length(motion);
    if (length < kTiny) return;
    Vec3 dir = motion / length;
    SweepHit hit;
    if (!world.sweepController(*this, s.position, s.position + dir * (length + skin), hit)) {
      s.position += motion;
      return;
    }
    // Closer than the skin already (after a slide along an edge): back off to the skin's width.
    float travelled = std::clamp(hit.fraction * (length + skin) - skin, -skin, length);
    s.position += dir * travelled;
    int side = hit.normal.y >= groundY - kTiny   ? CollisionFlags::Below
               : hit.normal.y <= -groundY + kTiny ? CollisionFlags::Above
                                                  : CollisionFlags::Sides;
    s.flags |= side;
    s.hits.push_back(hitRecord(hit, dir, length));

    Vec3 left = dir * (length - travelled);
    if (std::fabs(dir.y) > 0.99f && side != CollisionFlags::Sides) return;  // landed, or head against a ceiling
    Vec3 n = hit.normal;
    bool walking = std::fabs(dir.y) < 0.99f;
    if (walking && side != CollisionFlags::Below) {
      n.y = 0.0f;
      if (glm::length(n) < kTiny) return;
      n = glm::normalize(n);
    }
    motion = left - n * glm::dot(left, n);
  }
}

// Lifts by the step offset, walks, and puts the feet down again: taken only when it lands on
// ground and gets farther than walking straight did.
bool CharacterController::tryStepUp(Slide& s, const Vec3& horizontal, const Slide& plain) {
  Slide up = s;
  slide(up, Vec3(0.0f, stepOffset, 0.0f), 1);
  float raised = up.position.y - s.position.y;
  if (raised <= kTiny) return false;
  up.flags = CollisionFlags::None;
  up.hits.clear();
  slide(up, horizontal, kSlideIterations);
  Slide down = up;
  slide(down, Vec3(0.0f, -raised, 0.0f), 1);
  // The feet may come down on the kerb's edge rather than its top: standing higher than before is enough.
  if (down.flags == CollisionFlags::None || down.position.y <= s.position.y + kTiny) return false;
  auto across = [&](const Slide& x) { return glm::length(Vec3(x.position.x - s.position.x, 0.0f, x.position.z - s.position.z)); };
  if (across(down) <= across(plain) + kTiny) return false;
  std::vector<ControllerColliderHit> hits = s.hits;
  hits.insert(hits.end(), down.hits.begin(), down.hits.end());
  s = down;
  s.hits = std::move(hits);
  return true;
}

ControllerColliderHit CharacterController::hitRecord(const SweepHit& hit, const Vec3& direction, float length) {
  ControllerColliderHit record;
  record.controller = this;
  record.collider = hit.collider;
  record.gameObject = hit.collider->gameObject();
  record.rigidbody = hit.collider->attachedRigidbody();
  record.point = hit.point;
  record.normal = hit.normal;
  record.moveDirection = direction;
  record.moveLength = length;
  return record;
}

void CharacterController::reportHits(const Slide& s) {
  Ref<CharacterController> self(this);
  for (const ControllerColliderHit& hit : s.hits) {
    if (!hit.collider->alive()) continue;  // removed by an earlier receiver; its memory lasts the frame
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject()->components()) receivers.emplace_back(c.get());
    for (Ref<Component>& r : receivers) {
      if (!self) return;  // a receiver destroyed the player
      if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnControllerColliderHit(hit);
    }
  }
}

}  // namespace eng
