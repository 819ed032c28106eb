#pragma once
// The physics world of a Player: its colliders and rigid bodies, the layer collision matrix and
// the queries. It steps in the Player's fixed steps (after the behaviours' fixedUpdate) and
// delivers the step's trigger and contact messages right after it; exits owed for colliders
// being destroyed are delivered at the end of the frame, before the deletion.
//
// One step: integrate bodies (gravity, queued forces, drag), move them, find touching pairs
// (swept along each dynamic body's motion, so small fast bodies do not pass through thin
// shapes), roll dynamic bodies back to their first impact and push them out of what they
// penetrate, then compare the touching pairs with the previous step's.
//
// Pairs are considered only when at least one collider has a rigid body; solid contacts need a
// dynamic (not kinematic) body and two colliders that are not triggers.

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/player.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_list.h"

namespace kiosa {

enum class QueryTriggers { UseGlobal, Ignore, Collide };

inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Player& player);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g) { gravity_ = g; }
  /// The step length, the Player's fixed delta time.
  float fixedDeltaTime() const { return player_.time().fixedDeltaTime; }
  /// Whether ray casts report triggers when the call says UseGlobal (default true).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool v) { queriesHitTriggers_ = v; }
  /// Solid pairs closer than this count as touching (keeps resting contacts steady).
  float contactOffset() const { return contactOffset_; }
  void setContactOffset(float d) { contactOffset_ = d < 0 ? 0 : d; }

  // Layer collision matrix (symmetric; every pair collides by default).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  bool layersCollide(int a, int b) const { return !getIgnoreLayerCollision(a, b); }
  /// Excludes one pair of colliders from each other (ragdoll bones, for instance).
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool getIgnoreCollision(const Collider& a, const Collider& b) const;

  /// The nearest hit along the ray within maxDistance on the layers of `mask`.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                    LayerMask mask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  /// Every hit, nearest first (ties in collider registration order); `out` is replaced.
  void raycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kUnlimitedDistance,
                  LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  /// The point of `collider` nearest to `point`.
  Vec3 closestPoint(const Collider& collider, Vec3 point) const { return collider.closestPoint(point); }

  /// One step of `dt` seconds, then its messages. The Player calls this in its fixed steps.
  void step(float dt);
  int64_t stepCount() const { return stepCount_; }
  bool touching(const Collider& a, const Collider& b) const { return tracker_.touching(a, b); }
  size_t touchingPairCount() const { return tracker_.pairCount(); }
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

 private:
  friend class Collider;
  friend class RigidBody;
  /// KeptBody::stepIndex of a body without a slot in states_. Each step sets it for every body
  /// before reading it; between steps it holds what the last step left.
  enum StepIndex : int {
    kOutOfStep = -1,         // not taking part in the step
    kKinematicToPlace = -2,  // a kinematic body taking part, not yet placed where its transform is
    kKinematicPlaced = -3,   // placed: its velocity and last step position are this step's
  };
  /// What the world keeps of a body between steps, beside its list of bodies: the step reads and
  /// writes these rather than the scattered bodies.
  struct KeptBody {
    Vec3 velocity;
    Vec3 lastStepPosition;
    int stepIndex = kOutOfStep;  // a dynamic body's slot in states_ during a step, or a StepIndex
    bool hasLastStepPosition = false;
    bool inStep = false;  // takes part in steps, as the body last told
    bool kinematic = false;  // as the body last told
    bool forcesQueued = false;  // the body's queued acceleration or velocity change may be other than zero
  };
  /// What the world keeps of a collider beside its list of colliders, as the collider last told:
  /// whether it takes part in steps, and what the step reads of its object.
  struct KeptCollider {
    const Transform* transform = nullptr;
    int layer = 0;
    bool inStep = false;
  };
  /// A dynamic body during a step. A kinematic body only follows its transform, so the step keeps
  /// its motion in its KeptBody alone.
  struct BodyState {
    RigidBody* body;
    int slot;  // in bodies_
    Vec3 start, end, velocity;
    Vec3 integratedEnd;  // end before contacts moved it
    int depth;
    float impactTime;  // earliest swept solid impact this step, 1 when none
  };
  struct Proxy {
    Collider* collider;
    int body;  // a dynamic body's index into states_, or -1
    const geom::Shape* shape;  // the collider's cached world shape, which holds still during the step
    Vec3 sweep;
    int kinematic;  // a kinematic body's slot in bodies_, or -1
    bool trigger;
  };
  struct SolidContact {
    int a, b;  // proxies
  };

  void add(Collider& c) { colliders_.add(c); }
  void remove(Collider& c);
  /// A collider's or a body's participation or layer may have changed.
  void noteCollider(const Collider& c);
  void noteBody(const RigidBody& b);
  /// Whether what the world keeps of each collider's and body's participation is still true.
  bool participationKept() const;
  void add(RigidBody& b) {
    bodies_.add(b);
    newBodies_.push_back(&b);
  }
  void remove(RigidBody& b);
  KeptBody& keptBody(const RigidBody& b) { return bodies_.data()[static_cast<size_t>(b.listEntry_.slot)]; }
  void releaseCollider(Collider& c);
  /// Colliders under a body that came since the last call look for their body again.
  void linkNewBodies();
  /// Marks the links of the colliders on `object` and below that ever linked for looking again.
  void markLinksBelow(const SceneObject& object);
  /// The rigid body on `object` or its nearest ancestor with one (as getComponentInParent), with
  /// a cast only on objects known to hold a body; new bodies must be linked.
  RigidBody* nearestBody(const SceneObject& object) const;

  void simulate(float dt);
  void integrateBodies(float dt);
  /// Each dynamic body to its end; with `onlyMovedByContacts`, from the first body contacts moved on.
  void writeBodyPositions(bool onlyMovedByContacts);
  /// Gathers the proxies, and places the kinematic bodies on the way.
  void gatherProxies();
  /// Asks for what gatherProxies() reads of the colliders taking part ahead of slot `n` of the
  /// `count` listed in `kept` and `colliders`.
  static void prefetchGatherAhead(const KeptCollider* kept, Collider* const* colliders, size_t count, size_t n);
  /// Places the kinematic body of `kept` at `here` for the step: its velocity is the motion since
  /// the last step's position.
  void placeKinematic(KeptBody& kept, Vec3 here);
  void findTouches();
  void testPair(int i, int j);
  void resolveImpacts();
  void resolvePenetrations();
  void finishBodies();
  static bool dynamicProxy(const Proxy& p) { return p.body >= 0; }
  Vec3 proxyVelocity(const Proxy& p) const {
    if (p.body >= 0) return states_[static_cast<size_t>(p.body)].velocity;
    return p.kinematic >= 0 ? bodies_.data()[static_cast<size_t>(p.kinematic)].velocity : Vec3{};
  }
  Vec3 proxyCorrection(const Proxy& p) const;

  Player& player_;
  HookToken stepHook_ = 0;
  HookToken endHook_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
  float contactOffset_ = 0.01f;
  bool queriesHitTriggers_ = true;
  uint32_t ignoredLayers_[kLayerCount] = {};
  WorldList<Collider, KeptCollider> colliders_;
  WorldList<RigidBody, KeptBody> bodies_;
  std::vector<RigidBody*> newBodies_;  // bodies whose colliders below have not relinked yet
  std::unordered_map<const SceneObject*, int> bodyObjects_;  // how many linked bodies each holds
  std::unordered_map<const SceneObject*, int> linkedColliderObjects_;  // how many colliders that ever linked
  std::vector<Collider*> linkScratch_;
  ContactTracker tracker_;
  BroadPhase broadPhase_;
  int64_t stepCount_ = 0;
  float stepSeconds_ = 0;  // of the step under way

  // Step buffers, kept between steps.
  size_t kinematicToPlace_ = 0;  // kinematic bodies taking part in the step under way not placed yet
  std::vector<BodyState> states_;
  std::vector<int> writeOrder_;
  std::vector<int> depthCounts_;
  std::vector<Proxy> proxies_;  // the first proxyCount_ are this step's
  std::vector<BroadPhaseEntry> entries_;
  size_t proxyCount_ = 0;
  std::vector<std::pair<int, int>> candidates_;
  std::vector<Touch> touches_;
  std::vector<SolidContact> solids_;
};

/// The physics world of the running Player.
PhysicsWorld& physics();

}  // namespace kiosa
