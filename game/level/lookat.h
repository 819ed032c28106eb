#pragma once
// Keeps its node facing the node set in `sight`, every frame.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

class lookat : public kiosa::Behaviour {
 public:
  kiosa::Handle<kiosa::SceneObject> sight;

 protected:
  void update() override {
    if (const kiosa::SceneObject* target = sight.get()) gameObject().transform().lookAt(target->transform().position());
  }
};
