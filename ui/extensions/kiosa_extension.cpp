/*
 * Gives engine objects shared helpers for label texts, components, scenes, layers, child removal,
 * screen rectangles and single-axis moves. The text helpers first resolve their handle with
 * liveOf(), then build the string with languageText() and write it to a label or an input field.
 * The axis helpers at the end go through withAxis(), which changes one component and leaves the
 * other two. The file keeps no state of its own; language, prefab and log services come from the
 * zun accessors.
 */
#include "ui/extensions/kiosa_extension.h"

#include <string>

#include "content/language/i_language_common.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/core/player.h"
#include "engine/rt/registry.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_conversion.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_math.h"

namespace Zun {
namespace {

using kiosa::Vec3;

template <class T>
T* liveOf(const kiosa::Handle<T>& h) {
  // An object whose destruction has been requested can still be reached through its handle, so it
  // is treated like a null one.
  T* p = h.get();
  return p && !p->destroyRequested() ? p : nullptr;
}

/// The key's text with the arguments, or nothing when there are too many of them.
std::optional<std::string> languageText(std::string_view key, std::span<const FormatArg> p) {
  // An empty key clears the text without a lookup.
  if (key.empty()) return std::string();
  ILanguageCommon& language = *zun::language();
  switch (p.size()) {
    case 0: return language.Get(key);
    case 1: return language.Get(key, p[0]);
    case 2: return language.Get(key, p[0], p[1]);
    case 3: return language.Get(key, p[0], p[1], p[2]);
    case 4: return language.Get(key, p[0], p[1], p[2], p[3]);
    case 5: return language.Get(key, p[0], p[1], p[2], p[3], p[4]);
    // Six or more arguments give no value, and the callers then leave the old text in place.
    default: return std::nullopt;
  }
}

// Logged when a component's object has neither a Text nor an InputField to write to.
void noLabel(const kiosa::Component& target) {
  zun::log()->Error("SetLabelValue:" + target.gameObject().name() + "  no find cc.Label");
}

/// Sets one component of a vector: Set replaces it, Add adds to it.
Vec3 withAxis(Vec3 v, int axis, float value, bool add) {
  // Axis 0 is x, 1 is y and any other number z. On (1, 2, 3) with axis 1 and value 5, Set gives
  // (1, 5, 3) and Add gives (1, 7, 3).
  float* c = axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
  *c = add ? *c + value : value;
  return v;
}

void worldPosition(kiosa::Transform& t, int axis, float value, bool add) {
  // The whole vector is read, changed and written back, so the other two axes keep their current
  // world values even under a moved parent.
  t.setPosition(withAxis(t.position(), axis, value, add));
}
void localPosition(kiosa::Transform& t, int axis, float value, bool add) {
  t.setLocalPosition(withAxis(t.localPosition(), axis, value, add));
}
void localScale(kiosa::Transform& t, int axis, float value, bool add) {
  t.setLocalScale(withAxis(t.localScale(), axis, value, add));
}

void setLayer(kiosa::SceneObject& go, int layer) {
  go.setLayer(layer);
  // Goes down through the whole subtree, inactive children included as far as children() lists
  // them.
  for (const auto& child : go.children()) setLayer(*child, layer);
}

}  // namespace

void KiosaExtension::setLabelValue(const kiosa::Handle<kiosa::ui::Text>& label, std::string_view sLanguageKey,
                                   std::span<const FormatArg> lParams) {
  kiosa::ui::Text* text = liveOf(label);
  if (!text) {
    zun::log()->Error("setLabelValue:{0} is null", "null");
    return;
  }
  if (std::optional<std::string> value = languageText(sLanguageKey, lParams)) text->setText(std::move(*value));
}

void KiosaExtension::SetLabelValue(const kiosa::Handle<kiosa::Component>& target, std::string_view sLanguageKey,
                                   std::span<const FormatArg> lParams) {
  kiosa::Component* component = liveOf(target);
  if (!component) {
    zun::log()->Error("SetLabelValue:{0} is null", "null");
    return;
  }
  // A Text wins over an InputField when the object has both.
  if (auto* label = component->getComponent<kiosa::ui::Text>()) return setLabelValue(label, sLanguageKey, lParams);
  if (auto* input = component->getComponent<kiosa::ui::InputField>()) {
    if (std::optional<std::string> value = languageText(sLanguageKey, lParams)) input->setText(std::move(*value));
    return;
  }
  noLabel(*component);
}

bool KiosaExtension::SetPlaceHolder(const kiosa::Handle<kiosa::Component>& target, std::string_view sLanguageKey,
                                    std::span<const FormatArg> lParams) {
  kiosa::Component* component = liveOf(target);
  if (!component) {
    zun::log()->Error("SetPlaceHolder:{0} is null", "null");
    return false;
  }
  // The result says only whether an input field was found. Its placeholder may be some other kind
  // of component; the cast then gives null, setLabelValue() logs an error, and the result is still
  // true.
  auto* input = component->getComponent<kiosa::ui::InputField>();
  if (!input) return false;
  setLabelValue(dynamic_cast<kiosa::ui::Text*>(input->placeholder()), sLanguageKey, lParams);
  return true;
}

void KiosaExtension::SetLabelGoldValue(const kiosa::Handle<kiosa::Component>& target, double iCount) {
  kiosa::Component* component = liveOf(target);
  if (!component) {
    zun::log()->Error("SetLabelValue:{0} is null", "null");
    return;
  }
  // The amount is formatted once and written as it is, without a language lookup; a Text again
  // comes before an InputField.
  const std::string money = TMath::FormatCurrency(iCount, true, 0);
  if (auto* label = component->getComponent<kiosa::ui::Text>())
    label->setText(money);
  else if (auto* input = component->getComponent<kiosa::ui::InputField>())
    input->setText(money);
  else
    noLabel(*component);
}

// Finds a component by its registered class, and a derived class counts as a match: asking for a
// base type can return a subclass instance. Components unknown to the registry are passed over,
// and so are those about to be destroyed, since the caller would soon hold a dead reference. Only
// when nothing fits is a new one added.
kiosa::Component& KiosaExtension::GetOrAddComponent(kiosa::SceneObject& go, const kiosa::rt::ClassInfo& type) {
  const kiosa::rt::Registry& reg = kiosa::rt::registry();
  for (const auto& c : go.components())
    if (const kiosa::rt::ClassInfo* cls = reg.classOf(*c); cls && cls->derivesFrom(type) && !c->destroyRequested())
      return *c;
  return type.addTo(go);
}

// True for an object in the persistent scene, or in one of the world's listed scenes that has a
// name. An object without a scene, or in a scene the world does not list, gives false.
bool KiosaExtension::InScene(const kiosa::SceneObject& go) {
  const kiosa::Scene* scene = go.scene();
  if (!scene) return false;
  kiosa::World& world = kiosa::Player::current().world();
  if (scene == &world.persistentScene()) return true;
  for (const auto& s : world.scenes())
    if (s.get() == scene) return !scene->name().empty();
  return false;
}

void KiosaExtension::SetLayerRecursively(kiosa::SceneObject& go, int layer) { setLayer(go, layer); }

void KiosaExtension::DestroyAllChildren(kiosa::SceneObject& go) {
  // The prefab module is used only once start-up is complete. It gets to hide and release what it
  // manages under this node first, and the loop below then destroys the children that remain.
  const bool started = zun::bInitComplete();
  if (started) {
    IPrefabCommon& prefab = *zun::prefab();
    prefab.HideEntityByGameObj(&go, {});
    prefab.ReleaseGameObject(&go);
  }
  // Runs from the last child to the first, so the indices still to come stay valid even if a child
  // leaves the list at once.
  for (int i = go.childCount() - 1; i >= 0; --i) kiosa::destroy(go.child(i));
  // Before start-up is complete the requested destructions are carried out right here, so the
  // children are gone when the call returns.
  if (!started) kiosa::Player::current().flushDestroyed();
}

kiosa::ui::Toggle* KiosaExtension::GetActiveTogglesByZero(const kiosa::ui::ToggleGroup& group) {
  return group.firstActiveToggle();
}

// Turns the node about in the ground plane: p.y is a world z, not a height. The target takes the
// node's own height so that it does not tilt: from (1, 2, 3) with p = (4, 5) it looks at (4, 2,
// 5).
void KiosaExtension::LookAt2D(kiosa::Transform& node, kiosa::Vec2 p) {
  const Vec3 from = node.position();
  // A target at the node's own spot gives no direction to look in, so the rotation is left alone.
  if (from.x == p.x && from.z == p.y) return;
  node.lookAt({p.x, from.y, p.y});
}

kiosa::Rect KiosaExtension::RectTransToScreenPos(const kiosa::ui::RectTransform& rt, const kiosa::ui::ScreenProjector* cam) {
  return kiosa::ui::screenRectOf(rt, cam);
}

// Both rectangles are taken to screen space with the same projector, as their own coordinates may
// belong to different parents. The comparisons are strict, so touching edges do not overlap: x
// ranges 0 to 10 and 10 to 20 give false.
bool KiosaExtension::RectTransformOverlap(const kiosa::ui::RectTransform& rectTransform,
                                          const kiosa::ui::RectTransform& TargetRt, const kiosa::ui::ScreenProjector* cam) {
  const kiosa::Rect a = RectTransToScreenPos(rectTransform, cam);
  const kiosa::Rect b = RectTransToScreenPos(TargetRt, cam);
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// In this table the number is the axis and the flag chooses between Set (false) and Add (true).
// These six work in world space.
void KiosaExtension::SetPositionX(kiosa::Transform& n, float v) { worldPosition(n, 0, v, false); }
void KiosaExtension::SetPositionY(kiosa::Transform& n, float v) { worldPosition(n, 1, v, false); }
void KiosaExtension::SetPositionZ(kiosa::Transform& n, float v) { worldPosition(n, 2, v, false); }
void KiosaExtension::AddPositionX(kiosa::Transform& n, float v) { worldPosition(n, 0, v, true); }
void KiosaExtension::AddPositionY(kiosa::Transform& n, float v) { worldPosition(n, 1, v, true); }
void KiosaExtension::AddPositionZ(kiosa::Transform& n, float v) { worldPosition(n, 2, v, true); }
// The same six in the parent's space; for a node under a moved, turned or scaled parent the
// results differ from the world versions.
void KiosaExtension::SetLocalPositionX(kiosa::Transform& n, float v) { localPosition(n, 0, v, false); }
void KiosaExtension::SetLocalPositionY(kiosa::Transform& n, float v) { localPosition(n, 1, v, false); }
void KiosaExtension::SetLocalPositionZ(kiosa::Transform& n, float v) { localPosition(n, 2, v, false); }
void KiosaExtension::AddLocalPositionX(kiosa::Transform& n, float v) { localPosition(n, 0, v, true); }
void KiosaExtension::AddLocalPositionY(kiosa::Transform& n, float v) { localPosition(n, 1, v, true); }
void KiosaExtension::AddLocalPositionZ(kiosa::Transform& n, float v) { localPosition(n, 2, v, true); }
void KiosaExtension::SetLocalScaleX(kiosa::Transform& n, float v) { localScale(n, 0, v, false); }
void KiosaExtension::SetLocalScaleY(kiosa::Transform& n, float v) { localScale(n, 1, v, false); }
void KiosaExtension::SetLocalScaleZ(kiosa::Transform& n, float v) { localScale(n, 2, v, false); }
// Add is a sum, not a factor: adding 0.5 to a scale of 2 gives 2.5, not 1.
void KiosaExtension::AddLocalScaleX(kiosa::Transform& n, float v) { localScale(n, 0, v, true); }
void KiosaExtension::AddLocalScaleY(kiosa::Transform& n, float v) { localScale(n, 1, v, true); }
void KiosaExtension::AddLocalScaleZ(kiosa::Transform& n, float v) { localScale(n, 2, v, true); }

}  // namespace Zun
