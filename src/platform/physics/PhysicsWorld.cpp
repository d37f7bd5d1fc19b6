// The Bullet world behind the engine's physics: membership, shape building, pose sync both ways,
// the step, contact steps and the queries.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

constexpr float kMinSize = 0.001f;        // what a bad size is clamped to, in metres
constexpr float kLongestRay = 100000.0f;  // an endless ray stops here
constexpr float kTouching = 0.0f;         // contact distance at which two shapes count as touching
constexpr std::size_t kShapesForTree = 8;  // a body with more shapes than this keeps a search tree
constexpr std::size_t kSpareRecords = 64;
constexpr std::size_t kContactRoom = 256;  // touching points, pairs and contact steps of one step  // records kept for colliders that leave and come back
constexpr int kColliderOwner = 1;
constexpr int kBodyOwner = 2;

btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 toGlm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat toGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

bool samePose(const Pose& a, const Pose& b) {
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return bits(a.position.x) == bits(b.position.x) && bits(a.position.y) == bits(b.position.y) &&
         bits(a.position.z) == bits(b.position.z) && bits(a.rotation.x) == bits(b.rotation.x) &&
         bits(a.rotation.y) == bits(b.rotation.y) && bits(a.rotation.z) == bits(b.rotation.z) &&
         bits(a.rotation.w) == bits(b.rotation.w);
}

Pose poseOf(const GameObject& go) { return {go.transform().position(), go.transform().rotation()}; }

btTransform toBt(const Pose& pose, const Vec3& offset) {
  Quat q = glm::normalize(pose.rotation);
  return btTransform(toBt(q), toBt(pose.position + q * offset));
}

std::string describe(const Component& c) {
  return std::string(c.typeName()) + " on '" + (c.gameObject() ? c.gameObject()->name() : std::string("?")) + "'";
}

// A size that is not a positive number is reported and replaced, so the shape can still be built.
// `shown` turns the stored value back into the one set in the scene (a box stores half sizes).
void clampSize(float& value, const Component& owner, const char* what, float shown = 1.0f) {
  if (value > 0.0f && std::isfinite(value)) return;
  Debug::LogError(describe(owner) + ": " + what + " " + toText(value * shown) + " is not a positive size; using " +
                  toText(kMinSize * shown));
  value = kMinSize;
}

ShapeParams sanitized(ShapeParams params, const Component& owner) {
  if (!finite(params.center)) {
    Debug::LogError(describe(owner) + ": center is not a number; using the object's origin");
    params.center = Vec3(0.0f);
  }
  switch (params.kind) {
    case ColliderShape::Box:
      clampSize(params.halfExtents.x, owner, "size x", 2.0f);
      clampSize(params.halfExtents.y, owner, "size y", 2.0f);
      clampSize(params.halfExtents.z, owner, "size z", 2.0f);
      break;
    case ColliderShape::Sphere:
      clampSize(params.radius, owner, "radius");
      break;
    case ColliderShape::Capsule:
      clampSize(params.radius, owner, "radius");
      clampSize(params.height, owner, "height");
      if (params.axis < 0 || params.axis > 2) {
        Debug::LogError(describe(owner) + ": direction " + toText(params.axis) + " is not 0, 1 or 2; standing it upright");
        params.axis = 1;
      }
      break;
    case ColliderShape::Plane:
    case ColliderShape::Mesh:
    case ColliderShape::Heightfield:
      break;
  }
  return params;
}

// Every local position, rotation and scale from `from` up to (not including) `root`, as bits: the
// shape's place inside its body changes exactly when one of them does (an animated hit box).
// Written into `bits`, whose room is kept from step to step.
void localChain(const GameObject& from, const GameObject& root, std::vector<std::uint32_t>& bits) {
  bits.clear();
  for (const GameObject* o = &from; o && o != &root; o = o->parent()) {
    const Transform& t = o->transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat q = t.localRotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) bits.push_back(std::bit_cast<std::uint32_t>(f));
  }
}

}  // namespace

// ---- records -----------------------------------------------------------------------------------

struct BodyRec;

struct ColliderRec {
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  bool character = false;
  bool trigger = false;
  bool moving = false;  // carried by a body or a character: it meets fixed colliders
  int layer = 0;
  ShapeParams params;   // as asked when the shape was last built
  ShapeParams sane;     // the same, with bad sizes replaced
  bool hasShape = false;
  bool needsBuild = true;
  bool badPoseLogged = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btCollisionObject> object;  // only when not part of a body
  BodyRec* body = nullptr;
  std::vector<std::uint32_t> chain;  // local poses from the collider up to its body's object
  Pose lastPose;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  // A body of one shape sitting on its centre of mass is that shape; any other has a compound.
  std::unique_ptr<btCompoundShape> compound;
  ColliderRec* plain = nullptr;
  // Frozen on every axis: nothing the step does can move it, so it stands in the world as a
  // collider does (moved by its object, met by what moves) and the dynamics never see it.
  bool frozen = false;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRec*> children;
  Vec3 comOffset{0.0f};  // object origin to centre of mass, metres along the object's axes
  Pose lastPose;
  bool dirty = true;
  bool keepCentre = false;  // rebuilt because a shape moved in it: the centre of mass stays put
  bool moveTargetApplied = false;
  int layer = 0;
  Vec3 velocityBeforeStep{0.0f};
};

struct PairKey {
  std::uint64_t a = 0, b = 0;
  auto operator<=>(const PairKey&) const = default;
};

constexpr int kPointsPerPair = 4;

// Held in place rather than in a list of its own, so the step's pair records never allocate.
struct PairState {
  PairKey key;
  Ref<Collider> a, b;
  bool trigger = false;
  std::array<ContactPoint, kPointsPerPair> points{};  // seen from a: normals point from b towards a
  int pointCount = 0;
};

// One touching manifold point, before the points are gathered per pair.
struct RawContact {
  PairKey key;
  int order = 0;  // manifold order, so a pair's points keep the order Bullet found them in
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  bool trigger = false;
  ContactPoint point;
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct ContactEvent {
  ContactKind kind;
  PairState pair;
};

namespace {

bool isIdentity(const btTransform& t) {
  constexpr btScalar kNear = 1e-6f;
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() <= kNear * kNear && std::abs(std::abs(q.getW()) - 1.0f) <= kNear;
}

// The turning inertia a compound gives its shapes: that of their bounding box. A body of one shape
// takes the same, so it turns as it did inside a compound.
btVector3 boxInertia(const btCollisionShape& shape, btScalar mass) {
  btTransform identity;
  identity.setIdentity();
  btVector3 lo, hi;
  shape.getAabb(identity, lo, hi);
  const btVector3 size = hi - lo;
  const btScalar x2 = size.x() * size.x(), y2 = size.y() * size.y(), z2 = size.z() * size.z();
  return btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / 12.0f);
}

// Where a collider's shape sits in its body's frame (origin at the body object's origin, then
// moved by the centre of mass offset).
btTransform placeInBody(const ColliderRec& c, const Pose& bodyPose, const Vec3& comOffset) {
  Quat inverse = glm::inverse(glm::normalize(bodyPose.rotation));
  Pose cp = poseOf(*c.collider->gameObject());
  Quat q = glm::normalize(cp.rotation);
  Vec3 centre = cp.position + q * c.sane.center;
  return btTransform(toBt(inverse * q), toBt(inverse * (centre - bodyPose.position) - comOffset));
}

}  // namespace

// The one place where our 32 layers meet Bullet's filtering: every object joins Bullet with all
// group and mask bits set, and this callback alone decides which pairs are looked at.
struct LayerPairFilter : btOverlapFilterCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e) {
    config.setPlaneConvexMultipointIterations();  // or boxes drift on planes
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    spareColliders.reserve(kSpareRecords);
    spareIndexEntries.reserve(kSpareRecords);
    // Room for a busy road from the start; the lists still grow, once, for a busier one.
    rawContacts.reserve(kContactRoom);
    touching.reserve(kContactRoom);
    touchingNow.reserve(kContactRoom);
    events.reserve(kContactRoom);
    receiverLists.resize(2);
    for (auto& list : receiverLists) list.reserve(32);
  }
  ~Impl() {
    for (auto& b : bodies)
      if (b->body) leaveWorld(*b);
    for (auto& c : colliders)
      if (c->object) world.removeCollisionObject(c->object.get());
  }

  Engine& engine;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerPairFilter filter;  // declared before the world, so it outlives the world's pair cache
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::uint32_t ignored[32] = {};  // per layer, the layers it passes through
  std::vector<std::unique_ptr<ColliderRec>> colliders;  // in joining order, so steps repeat exactly
  std::unordered_map<const Collider*, ColliderRec*> colliderIndex;
  std::vector<std::unique_ptr<ColliderRec>> spareColliders;  // cleared records of colliders that left
  std::vector<std::unordered_map<const Collider*, ColliderRec*>::node_type> spareIndexEntries;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<const Rigidbody*, BodyRec*> bodyIndex;
  bool structureDirty = false;
  // Pairs touching after the last step, sorted by key; the rest are the step's reused working lists.
  std::vector<PairState> touching;
  std::vector<PairState> touchingNow;
  std::vector<RawContact> rawContacts;
  std::vector<ContactEvent> events;
  std::vector<std::uint32_t> chainScratch;
  // Receivers of a contact, one list per nesting level of contact steps, kept for their room.
  std::vector<std::vector<Ref<Component>>> receiverLists;
  int tellDepth = 0;
  Collision collisionScratch;

  // Membership.
  BodyRec* wantedBody(const ColliderRec& c) const;
  void attach(ColliderRec& c, BodyRec* body);
  void resolve();
  void dropStandalone(ColliderRec& c);
  void rejoinAll();
  void forgetPairs(std::uint64_t id);

  // Building.
  bool buildShape(ColliderRec& c, bool forBody);
  bool buildHeightfield(ColliderRec& c, const ShapeParams& s, bool forBody);
  void buildStandalone(ColliderRec& c);
  void buildBody(BodyRec& b);
  void dropBody(BodyRec& b);
  void joinWorld(BodyRec& b);
  // The record of the shape a contact or a hit names (a body's child by its index).
  ColliderRec* recordAt(const btCollisionObject* object, int child) const;
  void leaveWorld(BodyRec& b);

  // Poses.
  void syncCollider(ColliderRec& c);
  void syncBody(BodyRec& b);
  void followInBody(ColliderRec& c);
  void writeBack(BodyRec& b);

  // Contacts.
  Collider* colliderOf(const btCollisionObject* object, int child) const;
  ColliderRec* recordOf(const Collider* c) const {
    auto it = colliderIndex.find(c);
    return it == colliderIndex.end() ? nullptr : it->second;
  }
  bool queryable(const btCollisionObject* object) const;
  void collectTouching();
  void contactSteps();
  void deliver(const ContactEvent& e);
  template <class Fn>
  void tell(Collider* self, Fn&& fn);
  void fillCollision(Collider* other, const PairState& pair, bool flip, const Vec3& relative);
  Vec3 velocityOf(const Collider* c) const;
};

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  struct Member {
    int layer = 0;
    bool moving = false;
    bool solid = true;
    const Rigidbody* carrier = nullptr;  // the body that carries it, if any
  };
  auto member = [](const btBroadphaseProxy* p) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    Member m;
    if (o->getUserIndex() == kBodyOwner) {
      auto* b = static_cast<const BodyRec*>(o->getUserPointer());
      m = {b->layer, true, !b->children.empty(), b->rb};
    } else if (o->getUserIndex() == kColliderOwner) {
      auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
      m = {c->layer, c->moving, true, c->moving ? c->collider->attachedRigidbody() : nullptr};
    } else {
      m.solid = false;
    }
    return m;
  };
  Member a = member(pa), b = member(pb);
  if (!a.solid || !b.solid) return false;
  if (!a.moving && !b.moving) return false;  // two fixed colliders never meet
  // A body never touches itself: a traffic car's trigger rides inside its own hull.
  if (a.carrier && a.carrier == b.carrier) return false;
  return ((impl->ignored[a.layer] >> b.layer) & 1u) == 0;
}

// ---- membership --------------------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::wantedBody(const ColliderRec& c) const {
  if (c.character || c.trigger) return nullptr;
  if (dynamic_cast<const PlaneCollider*>(c.collider)) return nullptr;
  Rigidbody* rb = c.collider->attachedRigidbody();
  auto it = rb ? bodyIndex.find(rb) : bodyIndex.end();
  return it == bodyIndex.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::attach(ColliderRec& c, BodyRec* body) {
  if (c.body == body) return;
  if (c.body) {
    auto& kids = c.body->children;
    kids.erase(std::remove(kids.begin(), kids.end(), &c), kids.end());
    c.body->dirty = true;
  }
  dropStandalone(c);
  c.body = body;
  c.needsBuild = true;
  if (body) {
    body->children.push_back(&c);
    // Children in joining order, whatever order they were attached in.
    std::stable_sort(body->children.begin(), body->children.end(),
                     [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
    body->dirty = true;
  }
}

void PhysicsWorld::Impl::resolve() {
  if (!structureDirty) return;
  structureDirty = false;
  for (auto& c : colliders) {
    bool moving = c->character || c->collider->attachedRigidbody() != nullptr;
    // The pair filter reads these when the object joins Bullet: a change means joining again.
    if (c->trigger != c->collider->isTrigger || c->moving != moving) c->needsBuild = true;
    c->trigger = c->collider->isTrigger;
    c->moving = moving;
    attach(*c, wantedBody(*c));
  }
  for (auto& b : bodies)
    if (b->dirty) buildBody(*b);
  for (auto& c : colliders)
    if (!c->body && c->needsBuild) buildStandalone(*c);
}

void PhysicsWorld::Impl::dropStandalone(ColliderRec& c) {
  if (!c.object) return;
  world.removeCollisionObject(c.object.get());
  c.object.reset();
}

// Bullet keeps the pairs it found and looks for new ones only where shapes move, so a changed
// layer rule is applied by taking every object out and putting it back: joining finds all overlaps.
// Contacts found again in the next step are known pairs, so nobody hears a second enter.
void PhysicsWorld::Impl::rejoinAll() {
  for (auto& c : colliders)
    if (c->object) {
      world.removeCollisionObject(c->object.get());
      world.addCollisionObject(c->object.get(), -1, -1);
    }
  for (auto& b : bodies)
    if (b->body) {
      leaveWorld(*b);
      joinWorld(*b);
      PhysicsWorld::applyBodySettings(*b->rb);
    }
}

void PhysicsWorld::Impl::forgetPairs(std::uint64_t id) {
  std::erase_if(touching, [id](const PairState& st) { return st.key.a == id || st.key.b == id; });
}

// ---- building ----------------------------------------------------------------------------------

bool PhysicsWorld::Impl::buildShape(ColliderRec& c, bool forBody) {
  Vec3 scale = c.collider->transform().lossyScale();
  c.params = c.collider->shapeParams(scale);
  ShapeParams s = c.sane = sanitized(c.params, *c.collider);
  c.shape.reset();
  c.meshArray.reset();
  switch (s.kind) {
    case ColliderShape::Box:
      c.shape = std::make_unique<btBoxShape>(toBt(s.halfExtents));
      break;
    case ColliderShape::Sphere:
      c.shape = std::make_unique<btSphereShape>(s.radius);
      break;
    case ColliderShape::Capsule: {
      float r = s.radius;
      float cylinder = std::max(0.0f, s.height - 2.0f * r);
      if (s.axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (s.axis == 2) c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Plane:
      c.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      break;
    case ColliderShape::Mesh: {
      static const std::vector<Vec3> noVertices;
      static const std::vector<int> noIndices;
      const std::vector<Vec3>& verts = s.vertices ? *s.vertices : noVertices;
      const std::vector<int>& idx = s.indices ? *s.indices : noIndices;
      c.meshVertices.clear();
      c.meshIndices.clear();
      for (const Vec3& v : verts) {
        Vec3 w = v * s.scale;
        c.meshVertices.insert(c.meshVertices.end(), {w.x, w.y, w.z});
      }
      int n = static_cast<int>(verts.size());
      int skipped = 0;
      for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        bool ok = true;
        for (std::size_t k = 0; k < 3; ++k)
          ok = ok && idx[t + k] >= 0 && idx[t + k] < n && finite(verts[idx[t + k]]);
        if (!ok) {
          ++skipped;
          continue;
        }
        c.meshIndices.insert(c.meshIndices.end(), {idx[t], idx[t + 1], idx[t + 2]});
      }
      if (skipped > 0 || idx.size() % 3 != 0)
        Debug::LogError(describe(*c.collider) + ": skipped " + toText(skipped) +
                        " triangles with a vertex index out of range or not a number, and " +
                        toText(static_cast<int>(idx.size() % 3)) + " trailing indices");
      if (c.meshIndices.empty()) {
        Debug::LogError(describe(*c.collider) + ": the mesh has no triangles; it collides with nothing");
        return c.hasShape = false;
      }
      if (forBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (int i : c.meshIndices)
          hull->addPoint(btVector3(c.meshVertices[3 * i], c.meshVertices[3 * i + 1], c.meshVertices[3 * i + 2]), false);
        hull->recalcLocalAabb();
        c.shape = std::move(hull);
      } else {
        c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(verts.size()), c.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      }
      break;
    }
    case ColliderShape::Heightfield:
      if (!buildHeightfield(c, s, forBody)) return c.hasShape = false;
      break;
  }
  c.shape->setUserPointer(&c);
  return c.hasShape = true;
}

// Bullet reads the heights where they lie, so the record keeps its own copy. Its shape is centred
// on its bounds, which the collider's centre already accounts for.
bool PhysicsWorld::Impl::buildHeightfield(ColliderRec& c, const ShapeParams& s, bool forBody) {
  if (forBody) {
    Debug::LogError(describe(*c.collider) + ": a terrain cannot be carried by a rigid body; it collides with nothing");
    return false;
  }
  const std::size_t wanted = static_cast<std::size_t>(std::max(s.columns, 0)) * static_cast<std::size_t>(std::max(s.rows, 0));
  if (!s.heights || s.columns < 2 || s.rows < 2 || s.heights->size() != wanted) {
    Debug::LogError(describe(*c.collider) + ": the height grid is not " + toText(s.columns) + " by " + toText(s.rows) +
                    " points; it collides with nothing");
    return false;
  }
  if (!(s.spacing > 0.0f) || !std::isfinite(s.spacing) || !std::isfinite(s.minHeight) || !std::isfinite(s.maxHeight)) {
    Debug::LogError(describe(*c.collider) + ": the grid spacing or height range is not a number; it collides with nothing");
    return false;
  }
  c.meshVertices.assign(s.heights->begin(), s.heights->end());
  for (btScalar& h : c.meshVertices)
    if (!std::isfinite(h)) h = s.minHeight;
  auto shape = std::make_unique<btHeightfieldTerrainShape>(s.columns, s.rows, c.meshVertices.data(), s.minHeight,
                                                           s.maxHeight, 1, false);
  shape->setLocalScaling(btVector3(s.spacing * s.scale.x, s.scale.y, s.spacing * s.scale.z));
  shape->buildAccelerator();
  c.shape = std::move(shape);
  return true;
}

void PhysicsWorld::Impl::buildStandalone(ColliderRec& c) {
  dropStandalone(c);
  c.needsBuild = false;
  c.layer = c.collider->gameObject()->layer();
  if (!buildShape(c, false)) return;
  Pose pose = poseOf(*c.collider->gameObject());
  if (!finite(pose.position) || !finite(pose.rotation)) pose = Pose{};
  c.lastPose = pose;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.get());
  object->setWorldTransform(toBt(pose, c.sane.center));
  object->setUserPointer(&c);
  object->setUserIndex(kColliderOwner);
  int flags = c.character ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Triggers and characters stay awake: a trigger must keep seeing a body that fell asleep in it.
  object->setActivationState((c.trigger || c.character) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.object = std::move(object);
  world.addCollisionObject(c.object.get(), -1, -1);
}

void PhysicsWorld::Impl::buildBody(BodyRec& b) {
  b.dirty = false;
  Rigidbody& rb = *b.rb;
  Vec3 velocity = rb.pendingVelocity_, spin = rb.pendingAngularVelocity_;
  // Forces pushed on the old body during this step are carried to the new one: a body rebuilt for a
  // new centre of mass or mass must still get the push it was given (a car's start push).
  btVector3 force(0, 0, 0), torque(0, 0, 0);
  if (b.body) {
    velocity = toGlm(b.body->getLinearVelocity());
    spin = toGlm(b.body->getAngularVelocity());
    force = b.body->getTotalForce();
    torque = b.body->getTotalTorque();
  }
  dropBody(b);
  b.layer = rb.gameObject()->layer();
  Pose pose = poseOf(*rb.gameObject());
  if (!finite(pose.position) || !finite(pose.rotation)) pose = Pose{};

  // Each child's place relative to the body's object, then the centre of mass among them.
  std::vector<btTransform> places;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (ColliderRec* c : b.children) {
    if (c->needsBuild || !c->params.sameAs(c->collider->shapeParams(c->collider->transform().lossyScale())))
      buildShape(*c, true);
    c->needsBuild = false;
    c->layer = c->collider->gameObject()->layer();
    btTransform place = placeInBody(*c, pose, Vec3(0.0f));
    localChain(*c->collider->gameObject(), *rb.gameObject(), c->chain);
    places.push_back(place);
    if (!c->hasShape) continue;
    btVector3 mn, mx;
    c->shape->getAabb(place, mn, mx);
    lo.setMin(mn);
    hi.setMax(mx);
  }
  Vec3 scale = rb.transform().lossyScale();
  bool anyShape = lo.x() <= hi.x();
  if (rb.comSet_) {
    b.comOffset = rb.com_ * scale;
  } else if (b.keepCentre) {
    // b.comOffset stays as it was
  } else {
    b.comOffset = anyShape ? toGlm((lo + hi) * 0.5f) : Vec3(0.0f);
    for (int k = 0; k < 3; ++k) rb.com_[k] = scale[k] != 0.0f ? b.comOffset[k] / scale[k] : 0.0f;
  }
  b.keepCentre = false;

  std::vector<btTransform> shapePlaces;
  std::vector<ColliderRec*> shaped;
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderRec* c = b.children[i];
    if (!c->hasShape) continue;
    btTransform place = places[i];
    place.setOrigin(place.getOrigin() - toBt(b.comOffset));
    shapePlaces.push_back(place);
    shaped.push_back(c);
  }
  btCollisionShape* shape = nullptr;
  if (shaped.size() == 1 && shaped.front()->shape->isConvex() && isIdentity(shapePlaces.front())) {
    b.plain = shaped.front();
    shape = b.plain->shape.get();
  } else {
    // A body of a few shapes is searched shape by shape: its search tree would cost the physics
    // library a working stack for every ray that starts inside the body (a car's look ahead).
    b.compound = std::make_unique<btCompoundShape>(b.children.size() > kShapesForTree);
    for (std::size_t i = 0; i < shaped.size(); ++i) b.compound->addChildShape(shapePlaces[i], shaped[i]->shape.get());
    shape = b.compound.get();
  }

  b.frozen = !rb.kinematic_ && rb.constraints_ == RigidbodyConstraints::FreezeAll;
  btVector3 inertia(0, 0, 0);
  float mass = rb.kinematic_ || b.frozen ? 0.0f : rb.mass_;
  if (mass > 0.0f) {
    if (b.plain) inertia = boxInertia(*b.plain->shape, mass);
    else if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a ball of half a metre
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  b.body = std::make_unique<btRigidBody>(info);
  btTransform start = toBt(pose, b.comOffset);
  b.body->setWorldTransform(start);
  b.body->setInterpolationWorldTransform(start);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyOwner);
  b.body->setSleepingThresholds(0.1f, 0.1f);
  if (rb.kinematic_) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->setActivationState(DISABLE_DEACTIVATION);
  }
  if (b.frozen) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    b.body->setActivationState(ISLAND_SLEEPING);
  }
  joinWorld(b);
  b.lastPose = pose;
  PhysicsWorld::bindBody(rb, b.body.get());
  PhysicsWorld::applyBodySettings(rb);
  if (!rb.kinematic_ && !b.frozen) {
    b.body->setLinearVelocity(toBt(velocity) * b.body->getLinearFactor());
    b.body->setAngularVelocity(toBt(spin) * b.body->getAngularFactor());
    if (!force.fuzzyZero() || !torque.fuzzyZero()) {
      // A push through the centre stays a push through the centre; a turn stays the turn it was
      // when it was given.
      b.body->applyCentralForce(force);
      b.body->applyTorque(torque);
      b.body->activate(true);
    }
  }
}

void PhysicsWorld::Impl::dropBody(BodyRec& b) {
  if (b.body) {
    leaveWorld(b);
    PhysicsWorld::bindBody(*b.rb, nullptr);
  }
  b.body.reset();
  b.compound.reset();
  b.plain = nullptr;
}

void PhysicsWorld::Impl::joinWorld(BodyRec& b) {
  if (b.frozen) world.addCollisionObject(b.body.get(), -1, -1);
  else world.addRigidBody(b.body.get(), -1, -1);
}

void PhysicsWorld::Impl::leaveWorld(BodyRec& b) {
  if (b.frozen) world.removeCollisionObject(b.body.get());
  else world.removeRigidBody(b.body.get());
}

// ---- poses -------------------------------------------------------------------------------------

void PhysicsWorld::Impl::syncCollider(ColliderRec& c) {
  GameObject& go = *c.collider->gameObject();
  if (c.collider->isTrigger != c.trigger) {
    structureDirty = true;  // a trigger leaves its body's shape, a solid joins it
    dropStandalone(c);
    c.needsBuild = true;
    return;
  }
  if (c.body) {
    if (!c.params.sameAs(c.collider->shapeParams(c.collider->transform().lossyScale()))) c.body->dirty = true;
    // A shape on the body's own object never moves inside the body.
    else if (c.body->body && c.hasShape && &go != c.body->rb->gameObject()) followInBody(c);
    return;
  }
  if (go.layer() != c.layer || !c.params.sameAs(c.collider->shapeParams(c.collider->transform().lossyScale()))) {
    buildStandalone(c);
    return;
  }
  if (!c.object) return;
  Pose pose = poseOf(go);
  if (samePose(pose, c.lastPose)) return;
  if (!finite(pose.position) || !finite(pose.rotation)) {
    if (!c.badPoseLogged) Debug::LogError(describe(*c.collider) + ": the object's pose is not a number; the collider stays where it was");
    c.badPoseLogged = true;
    return;
  }
  c.badPoseLogged = false;
  c.lastPose = pose;
  c.object->setWorldTransform(toBt(pose, c.sane.center));
  world.updateSingleAabb(c.object.get());
}

void PhysicsWorld::Impl::followInBody(ColliderRec& c) {
  GameObject& root = *c.body->rb->gameObject();
  localChain(*c.collider->gameObject(), root, chainScratch);
  if (chainScratch == c.chain) return;
  c.chain.swap(chainScratch);
  if (!c.body->compound) {
    // The shape leaves the body's centre of mass: the body takes a compound around it.
    c.body->dirty = true;
    c.body->keepCentre = true;
    return;
  }
  btCompoundShape& compound = *c.body->compound;
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (compound.getChildShape(i) == c.shape.get())
      compound.updateChildTransform(i, placeInBody(c, poseOf(root), c.body->comOffset));
  world.updateSingleAabb(c.body->body.get());
}

void PhysicsWorld::Impl::syncBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  if (rb.gameObject()->layer() != b.layer) b.dirty = true;
  if (b.dirty) buildBody(b);
  Pose pose = poseOf(*rb.gameObject());
  b.moveTargetApplied = rb.hasMoveTarget_ || rb.hasRotationTarget_;
  if (rb.hasMoveTarget_) pose.position = rb.movePosition_;
  if (rb.hasRotationTarget_) pose.rotation = rb.moveRotation_;
  rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;
  if (samePose(pose, b.lastPose)) return;
  if (!finite(pose.position) || !finite(pose.rotation)) {
    Debug::LogError(describe(rb) + ": the object's pose is not a number; the body stays where it was");
    rb.gameObject()->transform().setPosition(b.lastPose.position);
    rb.gameObject()->transform().setRotation(b.lastPose.rotation);
    b.lastPose = poseOf(*rb.gameObject());
    return;
  }
  btTransform t = toBt(pose, b.comOffset);
  b.body->setWorldTransform(t);
  if (b.frozen) {
    world.updateSingleAabb(b.body.get());
    if (!b.moveTargetApplied) b.lastPose = pose;
    return;
  }
  if (!rb.kinematic_) {
    b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
  }
  if (!b.moveTargetApplied) b.lastPose = pose;
}

void PhysicsWorld::Impl::writeBack(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  if (!b.body) return;
  bool moved = rb.kinematic_ || b.frozen ? b.moveTargetApplied : b.body->isActive();
  if (!moved) return;
  const btTransform& t = b.body->getWorldTransform();
  Quat q = toGlm(t.getRotation());
  Transform& tr = rb.gameObject()->transform();
  tr.setPosition(toGlm(t.getOrigin()) - q * b.comOffset);
  tr.setRotation(q);
  b.lastPose = poseOf(*rb.gameObject());
  b.moveTargetApplied = false;
}

// ---- contacts ----------------------------------------------------------------------------------

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* object, int child) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderOwner) return static_cast<const ColliderRec*>(object->getUserPointer())->collider;
  if (object->getUserIndex() != kBodyOwner) return nullptr;
  auto* b = static_cast<const BodyRec*>(object->getUserPointer());
  if (b->plain) return b->plain->collider;
  if (!b->compound || child < 0 || child >= b->compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderRec*>(b->compound->getChildShape(child)->getUserPointer())->collider;
}

bool PhysicsWorld::Impl::queryable(const btCollisionObject* object) const {
  if (object->getUserIndex() == kColliderOwner) return true;
  if (object->getUserIndex() != kBodyOwner) return false;
  return !static_cast<const BodyRec*>(object->getUserPointer())->children.empty();
}

namespace {

bool simulated(const ColliderRec& c) { return c.body && c.body->rb && !c.body->rb->isKinematic(); }

}  // namespace

ColliderRec* PhysicsWorld::Impl::recordAt(const btCollisionObject* object, int child) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderOwner) return static_cast<ColliderRec*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyOwner) return nullptr;
  auto* b = static_cast<const BodyRec*>(object->getUserPointer());
  if (b->plain) return b->plain;
  if (!b->compound || child < 0 || child >= b->compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderRec*>(b->compound->getChildShape(child)->getUserPointer());
}

// Gathers the touching points of every manifold into `touchingNow`, one record per pair in key order.
void PhysicsWorld::Impl::collectTouching() {
  rawContacts.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouching) continue;
      ColliderRec* r0 = recordAt(m->getBody0(), p.m_index0);
      ColliderRec* r1 = recordAt(m->getBody1(), p.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      bool trigger = r0->trigger || r1->trigger;
      // A character controller reports its solid contacts through its own hit step, and a solid
      // contact counts only when a body the step moves is in it (not kinematic against fixed).
      if (!trigger && (r0->character || r1->character)) continue;
      if (!trigger && !simulated(*r0) && !simulated(*r1)) continue;
      Vec3 normal = toGlm(p.m_normalWorldOnB);  // from 1 towards 0
      if (r0->id > r1->id) {
        std::swap(r0, r1);
        normal = -normal;
      }
      Vec3 at = (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f;
      rawContacts.push_back({PairKey{r0->id, r1->id}, static_cast<int>(rawContacts.size()), r0, r1, trigger,
                             ContactPoint{at, normal, p.getDistance(), r0->collider, r1->collider}});
    }
    // A trigger pushes nothing, so the points of earlier steps serve it nothing: without them the
    // next step's points are only those touching then. (The physics library keeps a point found as a
    // shape entered, turned to the side it entered from, for as long as the shapes overlap at all,
    // which would hold a trigger touched after a ball has rolled out of its far side.)
    if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
  }
  std::sort(rawContacts.begin(), rawContacts.end(), [](const RawContact& x, const RawContact& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  touchingNow.clear();
  for (const RawContact& raw : rawContacts) {
    if (touchingNow.empty() || touchingNow.back().key != raw.key)
      touchingNow.push_back(PairState{raw.key, Ref<Collider>(raw.a->collider), Ref<Collider>(raw.b->collider), raw.trigger});
    PairState& st = touchingNow.back();
    if (!st.trigger && st.pointCount < kPointsPerPair) st.points[static_cast<std::size_t>(st.pointCount++)] = raw.point;
  }
}

Vec3 PhysicsWorld::Impl::velocityOf(const Collider* c) const {
  ColliderRec* r = recordOf(c);
  return (r && r->body) ? r->body->velocityBeforeStep : Vec3(0.0f);
}

// The collider's object hears of the contact, and so does its body's object when that is another.
// The list is taken before anyone is told, as a receiver may add or destroy components.
template <class Fn>
void PhysicsWorld::Impl::tell(Collider* self, Fn&& fn) {
  const auto level = static_cast<std::size_t>(tellDepth);
  if (level >= receiverLists.size()) receiverLists.emplace_back();
  receiverLists[level].clear();
  GameObject* own = self->gameObject();
  for (auto& comp : own->components()) receiverLists[level].emplace_back(comp.get());
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != own)
    for (auto& comp : rb->gameObject()->components()) receiverLists[level].emplace_back(comp.get());
  // Indexed each time: a receiver that starts contacts of its own may move the lists.
  ++tellDepth;
  for (std::size_t i = 0; i < receiverLists[level].size(); ++i)
    if (Component* comp = receiverLists[level][i].get(); comp && comp->isActiveAndEnabled()) fn(*comp);
  --tellDepth;
  receiverLists[level].clear();
}

void PhysicsWorld::Impl::fillCollision(Collider* other, const PairState& pair, bool flip, const Vec3& relative) {
  Collision& col = collisionScratch;
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
  col.relativeVelocity = relative;
  col.contacts.clear();
  for (int i = 0; i < pair.pointCount; ++i) {
    ContactPoint p = pair.points[static_cast<std::size_t>(i)];
    if (flip) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
    col.contacts.push_back(p);
  }
}

void PhysicsWorld::Impl::deliver(const ContactEvent& e) {
  // Each side is asked again before it is told: an earlier receiver may have destroyed either.
  auto both = [&](auto&& send) {
    if (Collider* a = e.pair.a.get(); a && e.pair.b.get()) send(a, e.pair.b.get(), false);
    if (Collider* b = e.pair.b.get(); b && e.pair.a.get()) send(b, e.pair.a.get(), true);
  };
  switch (e.kind) {
    case ContactKind::TriggerEnter:
      both([&](Collider* self, Collider* other, bool) { tell(self, [&](Component& c) { c.OnTriggerEnter(other); }); });
      break;
    case ContactKind::TriggerStay:
      both([&](Collider* self, Collider* other, bool) { tell(self, [&](Component& c) { c.OnTriggerStay(other); }); });
      break;
    case ContactKind::TriggerExit:
      both([&](Collider* self, Collider* other, bool) { tell(self, [&](Component& c) { c.OnTriggerExit(other); }); });
      break;
    case ContactKind::CollisionEnter:
      both([&](Collider* self, Collider* other, bool flip) {
        fillCollision(other, e.pair, flip, velocityOf(other) - velocityOf(self));
        const Collision& col = collisionScratch;
        tell(self, [&](Component& c) { c.OnCollisionEnter(col); });
      });
      break;
  }
}

// Enter and stay for every pair touching now, exit for every trigger pair no longer touching; both
// lists are sorted by key, so one walk finds which pairs were known.
void PhysicsWorld::Impl::contactSteps() {
  collectTouching();
  events.clear();
  auto known = touching.begin();
  for (const PairState& st : touchingNow) {
    while (known != touching.end() && known->key < st.key) ++known;
    bool wasTouching = known != touching.end() && known->key == st.key;
    if (st.trigger) events.push_back({wasTouching ? ContactKind::TriggerStay : ContactKind::TriggerEnter, st});
    else if (!wasTouching) events.push_back({ContactKind::CollisionEnter, st});
  }
  auto still = touchingNow.begin();
  for (const PairState& st : touching) {
    while (still != touchingNow.end() && still->key < st.key) ++still;
    bool stillTouching = still != touchingNow.end() && still->key == st.key;
    if (st.trigger && !stillTouching) events.push_back({ContactKind::TriggerExit, st});
  }
  touching.swap(touchingNow);
  for (const ContactEvent& e : events) deliver(e);
}

// ---- the module --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : impl_->bodies) bindBody(*b->rb, nullptr);
}

void PhysicsWorld::useLibraryAllocator(void* (*take)(std::size_t), void (*give)(void*)) {
  btAlignedAllocSetCustom(take, give);
}

Vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& gravity) {
  if (!finite(gravity)) {
    Debug::LogError("Physics: gravity is not a number; kept " + toText(this->gravity().y));
    return;
  }
  impl_->world.setGravity(toBt(gravity));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Debug::LogError("Physics: layer pair " + toText(a) + ", " + toText(b) + " is outside 0..31");
    return;
  }
  auto set = [&](int x, int y) {
    impl_->ignored[x] = ignore ? (impl_->ignored[x] | (1u << y)) : (impl_->ignored[x] & ~(1u << y));
  };
  set(a, b);
  set(b, a);
  impl_->rejoinAll();
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return ((impl_->ignored[a] >> b) & 1u) != 0;
}

PhysicsWorld::Census PhysicsWorld::census() const {
  Census c;
  for (const auto& b : impl_->bodies) {
    if (!b->body) continue;
    if (b->frozen) ++c.frozen;
    else if (!b->body->isStaticOrKinematicObject()) ++c.simulated;
    if (b->compound) ++c.compound;
  }
  return c;
}

void PhysicsWorld::fixedStep(float dt) {
  syncTransforms();
  for (auto& b : impl_->bodies) b->velocityBeforeStep = b->body ? toGlm(b->body->getLinearVelocity()) : Vec3(0.0f);
  impl_->world.stepSimulation(dt, 0);
  ++steps_;
  for (auto& b : impl_->bodies) impl_->writeBack(*b);

  impl_->contactSteps();
}

// A collider that leaves and joins again (a coin picked up and strewn anew) takes a spare record
// and index entry, so the round trip allocates nothing on our side.
void PhysicsWorld::addCollider(Collider* collider) {
  if (!collider || impl_->colliderIndex.count(collider)) return;
  std::unique_ptr<ColliderRec> rec;
  if (!impl_->spareColliders.empty()) {
    rec = std::move(impl_->spareColliders.back());
    impl_->spareColliders.pop_back();
  } else {
    rec = std::make_unique<ColliderRec>();
  }
  rec->collider = collider;
  rec->id = collider->instanceId();
  rec->character = dynamic_cast<CharacterController*>(collider) != nullptr;
  rec->trigger = collider->isTrigger;
  if (!impl_->spareIndexEntries.empty()) {
    auto entry = std::move(impl_->spareIndexEntries.back());
    impl_->spareIndexEntries.pop_back();
    entry.key() = collider;
    entry.mapped() = rec.get();
    impl_->colliderIndex.insert(std::move(entry));
  } else {
    impl_->colliderIndex[collider] = rec.get();
  }
  impl_->colliders.push_back(std::move(rec));
  impl_->structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider* collider) {
  ColliderRec* rec = impl_->recordOf(collider);
  if (!rec) return;
  BodyRec* body = rec->body;
  impl_->attach(*rec, nullptr);
  impl_->dropStandalone(*rec);
  // The body lets go of the child's shape now, before the shape goes.
  if (body && body->body) impl_->buildBody(*body);
  impl_->forgetPairs(rec->id);
  auto entry = impl_->colliderIndex.extract(collider);
  if (impl_->spareIndexEntries.size() < kSpareRecords) impl_->spareIndexEntries.push_back(std::move(entry));
  auto& all = impl_->colliders;
  auto slot = std::find_if(all.begin(), all.end(), [&](auto& r) { return r.get() == rec; });
  if (impl_->spareColliders.size() < kSpareRecords) {
    *rec = ColliderRec{};  // its shape goes now; the body above has already let go of it
    impl_->spareColliders.push_back(std::move(*slot));
  }
  all.erase(slot);
}

void PhysicsWorld::addBody(Rigidbody* body) {
  if (!body || impl_->bodyIndex.count(body)) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = body;
  impl_->bodyIndex[body] = rec.get();
  impl_->bodies.push_back(std::move(rec));
  impl_->structureDirty = true;
  ++wheelSetVersion_;  // wheels below it may now belong to this car
}

void PhysicsWorld::removeBody(Rigidbody* body) {
  auto it = impl_->bodyIndex.find(body);
  if (it == impl_->bodyIndex.end()) return;
  BodyRec* rec = it->second;
  // Velocity survives a trip out of the world (a deactivated car keeps its speed when it returns).
  if (rec->body) {
    body->pendingVelocity_ = toGlm(rec->body->getLinearVelocity());
    body->pendingAngularVelocity_ = toGlm(rec->body->getAngularVelocity());
  }
  impl_->dropBody(*rec);
  for (ColliderRec* c : rec->children) {
    c->body = nullptr;
    c->needsBuild = true;
  }
  rec->children.clear();
  impl_->bodyIndex.erase(it);
  auto& all = impl_->bodies;
  all.erase(std::find_if(all.begin(), all.end(), [&](auto& r) { return r.get() == rec; }));
  impl_->structureDirty = true;
  ++wheelSetVersion_;
}

void PhysicsWorld::bodyChanged(Rigidbody* body) {
  auto it = impl_->bodyIndex.find(body);
  if (it == impl_->bodyIndex.end()) return;
  it->second->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::syncStructure() { impl_->resolve(); }

void PhysicsWorld::syncTransforms() {
  impl_->resolve();
  for (auto& c : impl_->colliders) impl_->syncCollider(*c);
  impl_->resolve();
  for (auto& b : impl_->bodies) impl_->syncBody(*b);
}

// ---- queries -----------------------------------------------------------------------------------

namespace {

struct FoundHit {
  float fraction = 1.0f;
  Vec3 normal{0.0f};
  Collider* collider = nullptr;
};

// Rays meet every object and then judge each shape they touch: a body's children may sit on
// different layers, and only the shape knows whether it is a trigger.
struct FilteredRay : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  LayerMask mask = kAllLayers;
  bool triggers = true;
  const btCollisionObject* ignore = nullptr;
  bool all = false;
  FoundHit closest;
  std::vector<FoundHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != ignore && impl->queryable(o);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = impl->colliderOf(r.m_collisionObject, child);
    if (!c || !(mask & maskOfLayer(c->gameObject()->layer()))) return m_closestHitFraction;
    if (c->isTrigger && !triggers) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    FoundHit found{r.m_hitFraction, toGlm(n), c};
    if (all) {
      hits.push_back(found);
      return m_closestHitFraction;
    }
    closest = found;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

bool checkRay(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
    Debug::LogError("Physics: a ray with an origin, direction or length that is not a number hits nothing");
    return false;
  }
  float d = glm::length(direction);
  if (d <= 0.0f || maxDistance <= 0.0f) return false;
  unit = direction / d;
  length = std::min(maxDistance, kLongestRay);
  return true;
}

RaycastHit toHit(const FoundHit& f, const Vec3& origin, const Vec3& unit, float length) {
  RaycastHit hit;
  hit.distance = f.fraction * length;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::normalize(f.normal);
  hit.collider = f.collider;
  hit.rigidbody = f.collider->attachedRigidbody();
  return hit;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit& hit, const Rigidbody* ignore) {
  Vec3 unit;
  float length = 0.0f;
  if (mask == 0 || !checkRay(origin, direction, maxDistance, unit, length)) return false;
  syncStructure();
  FilteredRay ray;
  ray.impl = impl_.get();
  ray.mask = mask;
  ray.triggers = hitTriggers;
  if (ignore) {
    auto it = impl_->bodyIndex.find(ignore);
    if (it != impl_->bodyIndex.end()) ray.ignore = it->second->body.get();
  }
  impl_->world.rayTest(toBt(origin), toBt(origin + unit * length), ray);
  if (!ray.closest.collider) return false;
  hit = toHit(ray.closest, origin, unit, length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
  Vec3 unit;
  float length = 0.0f;
  std::vector<RaycastHit> out;
  if (mask == 0 || !checkRay(origin, direction, maxDistance, unit, length)) return out;
  syncStructure();
  FilteredRay ray;
  ray.impl = impl_.get();
  ray.mask = mask;
  ray.triggers = hitTriggers;
  ray.all = true;
  impl_->world.rayTest(toBt(origin), toBt(origin + unit * length), ray);
  std::stable_sort(ray.hits.begin(), ray.hits.end(), [](const FoundHit& a, const FoundHit& b) { return a.fraction < b.fraction; });
  for (const FoundHit& f : ray.hits) out.push_back(toHit(f, origin, unit, length));
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers) {
  std::vector<Collider*> out;
  if (!finite(center) || std::isnan(radius)) {
    Debug::LogError("Physics: an overlap sphere with a centre or radius that is not a number finds nothing");
    return out;
  }
  if (mask == 0 || radius <= 0.0f) return out;
  syncStructure();
  struct Found : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const btCollisionObject* probe = nullptr;
    LayerMask mask = kAllLayers;
    bool triggers = true;
    std::vector<Collider*>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return impl->queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() > kTouching) return 0;
      bool probeFirst = w0->getCollisionObject() == probe;
      Collider* c = probeFirst ? impl->colliderOf(w1->getCollisionObject(), i1) : impl->colliderOf(w0->getCollisionObject(), i0);
      if (!c || !(mask & maskOfLayer(c->gameObject()->layer())) || (c->isTrigger && !triggers)) return 0;
      if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return 0;
    }
  };
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  Found found;
  found.impl = impl_.get();
  found.probe = &probe;
  found.mask = mask;
  found.triggers = hitTriggers;
  found.out = &out;
  impl_->world.contactTest(&probe, found);
  return out;
}

bool PhysicsWorld::sweepController(const CharacterController& controller, const Vec3& from, const Vec3& to,
                                   SweepHit& hit) {
  syncStructure();
  ColliderRec* self = impl_->recordOf(&controller);
  if (!self || !self->hasShape || !finite(from) || !finite(to)) return false;
  auto* capsule = static_cast<btConvexShape*>(self->shape.get());
  struct Sweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const btCollisionObject* self = nullptr;
    int layer = 0;
    btVector3 motion;
    SweepHit best;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && impl->queryable(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = impl->colliderOf(r.m_hitCollisionObject, child);
      if (!c || c->isTrigger) return m_closestHitFraction;
      if ((impl->ignored[layer] >> c->gameObject()->layer()) & 1u) return m_closestHitFraction;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Touching something it is already moving away from does not stop the character.
      if (n.dot(motion) >= 0.0f) return m_closestHitFraction;
      if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      best = {toGlm(r.m_hitPointLocal), toGlm(n.normalized()), r.m_hitFraction, c};
      return r.m_hitFraction;
    }
  };
  Sweep sweep;
  sweep.impl = impl_.get();
  sweep.self = self ? self->object.get() : nullptr;
  sweep.layer = controller.gameObject()->layer();
  sweep.motion = toBt(to - from);
  if (sweep.motion.length2() <= 0.0f) return false;
  btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
  impl_->world.convexSweepTest(capsule, a, b, sweep, 0.0f);
  if (!sweep.best.collider) return false;
  hit = sweep.best;
  return true;
}

std::vector<SweepHit> PhysicsWorld::controllerOverlaps(const CharacterController& controller) {
  std::vector<SweepHit> out;
  placeController(controller);
  ColliderRec* self = impl_->recordOf(&controller);
  if (!self || !self->object) return out;
  struct Overlaps : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const btCollisionObject* self = nullptr;
    int layer = 0;
    std::vector<SweepHit>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && impl->queryable(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      if (cp.getDistance() >= 0.0f) return 0;
      bool selfFirst = w0->getCollisionObject() == self;
      Collider* c = selfFirst ? impl->colliderOf(w1->getCollisionObject(), i1) : impl->colliderOf(w0->getCollisionObject(), i0);
      if (!c || c->isTrigger || ((impl->ignored[layer] >> c->gameObject()->layer()) & 1u)) return 0;
      // Bullet's normal points from the second object to the first: out of the wall, for the first.
      btVector3 out0 = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      btVector3 at = selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
      for (SweepHit& known : *out)
        if (known.collider == c) {
          if (-cp.getDistance() > known.fraction) known = {toGlm(at), toGlm(out0), -cp.getDistance(), c};
          return 0;
        }
      out->push_back({toGlm(at), toGlm(out0), -cp.getDistance(), c});
      return 0;
    }
  };
  Overlaps overlaps;
  overlaps.impl = impl_.get();
  overlaps.self = self->object.get();
  overlaps.layer = controller.gameObject()->layer();
  overlaps.out = &out;
  impl_->world.contactTest(self->object.get(), overlaps);
  return out;
}

void PhysicsWorld::placeController(const CharacterController& controller) {
  ColliderRec* rec = impl_->recordOf(&controller);
  if (!rec) return;
  if (rec->needsBuild || !rec->object) {
    syncStructure();
    return;
  }
  impl_->syncCollider(*rec);
}

Bounds PhysicsWorld::boundsOf(const Collider& collider) const {
  Bounds none{collider.transform().position(), Vec3(0.0f)};
  ColliderRec* rec = impl_->recordOf(&collider);
  if (!rec || !rec->hasShape) return none;
  btTransform place;
  if (rec->object) {
    place = rec->object->getWorldTransform();
  } else if (rec->body && rec->body->body && rec->body->plain == rec) {
    place = rec->body->body->getWorldTransform();
  } else if (rec->body && rec->body->body && rec->body->compound) {
    const btCompoundShape& compound = *rec->body->compound;
    int index = -1;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (compound.getChildShape(i) == rec->shape.get()) index = i;
    if (index < 0) return none;
    place = rec->body->body->getWorldTransform() * compound.getChildTransform(index);
  } else {
    return none;
  }
  btVector3 lo, hi;
  rec->shape->getAabb(place, lo, hi);
  return Bounds{toGlm((lo + hi) * 0.5f), toGlm((hi - lo) * 0.5f)};
}

void PhysicsWorld::bindBody(Rigidbody& rb, btRigidBody* body) { rb.body_ = body; }

void PhysicsWorld::applyBodySettings(Rigidbody& rb) { rb.applySettings(); }

}  // namespace eng
