/*
 * Builds scene objects with colliders and bodies inside a live player, runs frames of exactly one
 * fixed step and keeps what the objects heard. A test places objects, optionally attaches a
 * recorder to one, calls the stepping helper and then compares the journal. The recorders of one
 * test write to the same journal, so its order is the order of messages across objects. World and
 * player belong to the fixture, so each test starts with fresh ones.
 */
#pragma once
// Small scenes for the physics tests: a Player stepping one fixed step per frame, shape
// builders and a behaviour that records the messages it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace kiosa::test {

using Journal = std::vector<std::string>;

/// Writes "<object>:<message>:<other object>" for every message it receives.
class Recorder : public Behaviour, public ICollisionListener {
 public:
  explicit Recorder(Journal& journal) : journal_(journal) {}
  std::function<void(Recorder&, const std::string& message)> then;
  std::vector<Collision> collisions;

  void onTriggerEnter(Collider& other) override { hit("triggerEnter", other.name()); }
  void onTriggerExit(Collider& other) override { hit("triggerExit", other.name()); }
  void onCollisionEnter(const Collision& c) override {
    // Stored before hit(), so a `then` callback can already read this contact from the back of
    // `collisions`.
    collisions.push_back(c);
    hit("collisionEnter", c.collider->name());
  }
  void onCollisionExit(const Collision& c) override { hit("collisionExit", c.collider->name()); }

 private:
  void hit(const std::string& message, const std::string& other) {
    journal_.push_back(name() + ":" + message + ":" + other);
    // Runs after the journal entry is written, so whatever the callback causes is journalled
    // behind the message that caused it.
    if (then) then(*this, message);
  }
  Journal& journal_;
};

/// Collects the log records written on the main thread while it lives.
struct LogCapture {
  LogCapture() { token = Log::addListener([this](const LogRecord& r) { records.push_back(r); }); }
  // The listener captured `this`, so it has to be gone before `records` is destroyed; a
  // destructor's body runs before its members go.
  ~LogCapture() { Log::removeListener(token); }
  bool contains(LogType type, const std::string& text) const {
    for (const auto& r : records)
      if (r.type == type && r.message.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<LogRecord> records;
  LogListenerToken token;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  SceneObject* object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::create(name, parent);
    o->transform().setPosition(position);
    return o;
  }
  SphereCollider* sphere(SceneObject* o, float radius, bool trigger = false) {
    auto* c = o->addComponent<SphereCollider>();
    c->setRadius(radius);
    c->setTrigger(trigger);
    return c;
  }
  BoxCollider* box(SceneObject* o, Vec3 size, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return c;
  }
  CapsuleCollider* capsule(SceneObject* o, float radius, float height, bool trigger = false) {
    auto* c = o->addComponent<CapsuleCollider>();
    c->setRadius(radius);
    c->setHeight(height);
    c->setTrigger(trigger);
    return c;
  }
  // Gravity is off unless asked for, so a body given a velocity flies straight and its path can be
  // computed by hand.
  RigidBody* body(SceneObject* o, Vec3 velocity = {}, bool gravity = false) {
    auto* b = o->addComponent<RigidBody>();
    b->setVelocity(velocity);
    b->setUseGravity(gravity);
    return b;
  }
  Recorder* record(SceneObject* o) { return o->addComponent<Recorder>(journal); }
  /// Frames of one fixed step each.
  void steps(int n) { player.run(n, kStep); }
  Journal take() { return std::exchange(journal, {}); }
  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : journal) n += e == entry;
    return n;
  }

  // Must stay declared above `world`, which is initialised from it.
  Player player;
  PhysicsWorld& world = player.system<PhysicsWorld>();
  Journal journal;
};

}  // namespace kiosa::test
