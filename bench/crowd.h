#pragma once
// A level-sized crowd: walking capsule triggers on kinematic bodies over a ground box, and
// bullets in flight, swept against them. With `drawn`, every body also has a mesh.

#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace bench {

class Crowd {
 public:
  Crowd(int enemies, int bullets, bool drawn) {
    using namespace kiosa;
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
      if (drawn) {
        SceneObject* body = SceneObject::create("body", e);
        body->transform().setLocalPosition({0, 0.9f, 0});
        body->transform().setLocalScale({0.7f, 0.9f, 0.7f});
        addMesh(*body, "Capsule", {0.8f, 0.3f + 0.002f * float(i % 100), 0.25f, 1});
      }
      crowd_.push_back(e);
    }
    for (int i = 0; i < bullets; ++i) {
      SceneObject* b = SceneObject::create("prefab_bullet");
      b->addComponent<SphereCollider>()->setRadius(0.08f);
      auto* rb = b->addComponent<RigidBody>();
      rb->setUseGravity(false);
      if (drawn) {
        b->transform().setLocalScale({0.16f, 0.16f, 0.16f});
        b->getComponent<SphereCollider>()->setRadius(0.5f);  // 0.08 once scaled
        addMesh(*b, "Sphere", {1, 0.9f, 0.3f, 1});
      }
      flying_.push_back(rb);
      fire(*rb, static_cast<float>(i) * 0.5f);
    }
  }

  /// One frame of motion: the crowd steps forward for a while and then back, so the scene stays
  /// the same however many frames a benchmark runs; bullets past the far end start again.
  void walk() {
    const float step = (frame_++ / kFramesOneWay) % 2 == 0 ? -0.01f : 0.01f;
    for (kiosa::SceneObject* e : crowd_) e->transform().translate({0, 0, step});
    for (kiosa::RigidBody* rb : flying_)
      if (rb->position().z > 30) fire(*rb, 0);
  }

 private:
  static void addMesh(kiosa::SceneObject& o, const char* mesh, kiosa::Color color) {
    o.addComponent<kiosa::render::MeshFilter>()->setMeshName(mesh);
    o.addComponent<kiosa::render::MeshRenderer>()->setColor(color);
  }
  void fire(kiosa::RigidBody& rb, float ahead) {
    rb.setPosition({random_.range(-10.0f, 10.0f), random_.range(0.2f, 1.6f), ahead});
    rb.setVelocity({0, 0, 40});
  }

  static constexpr int kFramesOneWay = 120;

  kiosa::Random random_{7};
  int frame_ = 0;
  std::vector<kiosa::SceneObject*> crowd_;
  std::vector<kiosa::RigidBody*> flying_;
};

}  // namespace bench
