// Cost of one physics step in a level-sized scene: 300 walking capsule triggers on kinematic
// bodies over a ground box, and 60 bullets in flight, swept against them.

#include <benchmark/benchmark.h>

#include "engine/core/player.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace kiosa;

struct Level {
  explicit Level(int enemies, int bullets) {
    SceneObject* ground = SceneObject::create("ground");
    ground->transform().setPosition({0, -0.5f, 15});
    ground->addComponent<BoxCollider>()->setSize({40, 1, 40});
    for (int i = 0; i < enemies; ++i) {
      SceneObject* e = SceneObject::create("enemy");
      e->transform().setPosition({static_cast<float>(i % 20) - 10, 0, 10 + static_cast<float>(i / 20)});
      auto* c = e->addComponent<CapsuleCollider>();
      c->setRadius(0.35f);
      c->setHeight(1.8f);
      c->setCenter({0, 0.9f, 0});
      c->setTrigger(true);
      e->addComponent<RigidBody>()->setKinematic(true);
      crowd.push_back(e);
    }
    for (int i = 0; i < bullets; ++i) {
      SceneObject* b = SceneObject::create("prefab_bullet");
      b->addComponent<SphereCollider>()->setRadius(0.08f);
      auto* rb = b->addComponent<RigidBody>();
      rb->setUseGravity(false);
      flying.push_back(rb);
      fire(*rb, static_cast<float>(i) * 0.5f);
    }
  }
  void fire(RigidBody& rb, float ahead) {
    rb.setPosition({random.range(-10.0f, 10.0f), random.range(0.2f, 1.6f), ahead});
    rb.setVelocity({0, 0, 40});
  }
  void walk() {
    for (SceneObject* e : crowd) e->transform().translate({0, 0, -0.01f});
    for (RigidBody* rb : flying)
      if (rb->position().z > 30) fire(*rb, 0);
  }

  Player player;
  Random random{7};
  std::vector<SceneObject*> crowd;
  std::vector<RigidBody*> flying;
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& world = physics();
  for (auto _ : state) {
    level.walk();
    world.step(0.02f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({300, 60})->Args({100, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
