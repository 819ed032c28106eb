#pragma once
// Base of the render components that the 3D pass finds through the player's RenderScene: an
// enabled component on an active object is listed there, and leaves the list when disabled.

#include "engine/core/component.h"
#include "engine/core/registrations.h"
#include "engine/render/render_scene.h"

namespace kiosa::render {

template <class Self>
class SceneMember : public Behaviour {
 public:
  RegistrationSlot& registrationSlot() { return slot_; }

 protected:
  void onEnable() override { RenderScene::get().members<Self>().add(static_cast<Self&>(*this)); }
  void onDisable() override {
    if (RenderScene* scene = RenderScene::find()) scene->members<Self>().remove(static_cast<Self&>(*this));
  }

 private:
  RegistrationSlot slot_;
};

}  // namespace kiosa::render
