#include "game/level/level_effects.h"

#include <optional>

#include "engine/core/math.h"
#include "game/state/vector_payload.h"

namespace {

constexpr float kPointEffectSeconds = 1.5f;
constexpr float kWinEffectSeconds = 2.0f;
constexpr const char* kPointHide = "backCallHide";
constexpr const char* kWinHide = "callBackHide";

}  // namespace

void effect_at_point::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  if (std::optional<kiosa::Vec3> at = VectorOf(userData)) gameObject().transform().setPosition(*at);
  // OnHide cancels the call, and every show follows a hide: none is pending here.
  kiosa::Handle<effect_at_point> self(this);
  invoke(kPointHide, kPointEffectSeconds, [self] {
    if (self) self->Hide();
  });
}

void effect_at_point::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  cancelInvoke(kPointHide);
}

void effect_settles_win::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  kiosa::Transform& t = gameObject().transform();
  t.setLocalPosition({});
  t.setLocalRotation(kiosa::Quat::identity());
  if (kiosa::SceneObject* shown = settles_win.get()) shown->setActive(true);
  // OnHide cancels the call, and every show follows a hide: none is pending here.
  kiosa::Handle<effect_settles_win> self(this);
  invoke(kWinHide, kWinEffectSeconds, [self] {
    if (self) self->Hide();
  });
}

void effect_settles_win::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  cancelInvoke(kWinHide);
  if (kiosa::SceneObject* shown = settles_win.get()) shown->setActive(false);
}
