/*
 * Turns a component's own description into scene objects. Build asks the subclass for nodes and
 * styles, generates them on the component's rectangle and runs ExOperation last, because its path
 * lookups need finished children. InitLayout alone sets bLayoutInitialized; Init<T> calls Build
 * directly and leaves it false.
 */
#include "debugpanel/shell/debug_comp_base.h"

#include "engine/rt/registry.h"
#include "kernel/base/exception.h"

namespace Zun {

void DebugComp_Base::Build(DebugComp_Base& ins, kiosa::ui::RectTransform& rect) {
  WID::EleNodePtr node = ins.GetNode();
  ins.gameObject().setName(node->sName);
  const WID::StyleDict styles = ins.GetStyles();
  WID::Utils::GenerateExistNode(*node, rect, &styles);
  ins.ExOperation();
}

DebugComp_Base& DebugComp_Base::Init(kiosa::SceneObject& parent, const kiosa::rt::ClassInfo& type, bool bInitLayout) {
  const kiosa::rt::ClassInfo& base = kiosa::rt::registry().get<DebugComp_Base>();
  if (&type != &base && !type.derivesFrom(base)) throw Exception(kNotAPanelComponent);
  kiosa::ui::RectTransform& rect = WID::Utils::CreateRectNode("", &parent);
  auto& ins = static_cast<DebugComp_Base&>(type.addTo(rect.gameObject()));
  if (bInitLayout) InitLayout(ins);
  return ins;
}

void DebugComp_Base::InitLayout(DebugComp_Base& ins) {
  auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&ins.transform());
  if (!rect) throw Exception("a panel component needs a rectangle: " + ins.gameObject().name());
  Build(ins, *rect);
  ins.bLayoutInitialized = true;
}

void DebugComp_Base::onEnable() {
  // bInitEnd starts true, so enabling a newly created component builds nothing here.
  if (bInitEnd) return;
  InitLayout(*this);
  bInitEnd = true;
}

void DebugComp_Base::onClearChild() {
  for (const auto& child : gameObject().children()) kiosa::destroy(child.get());
  bInitEnd = false;
}

}  // namespace Zun
