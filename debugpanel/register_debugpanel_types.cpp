/*
 * Enters the debug panel's types into the runtime registry under fixed text names, with their
 * bases and, for some, their fields. One function does it all, guarded so that a repeated call for
 * a registry can leave early. It runs from the list classes through the panel shell, the pages and
 * their rows to the module and the style records. Each base class that is registered here comes
 * before the classes that name it, and new entries should keep to that order.
 */
#include "debugpanel/register_debugpanel_types.h"

#include "debugpanel/list/scroll_bar_handler.h"
#include "debugpanel/list/scroll_hide_invisible.h"
#include "debugpanel/list/scroll_only_visible.h"
#include "debugpanel/list/scroll_view.h"
#include "debugpanel/list/scroll_view_config.h"
#include "debugpanel/list/scroll_view_node_base.h"
#include "debugpanel/pages/debug_page_console.h"
#include "debugpanel/pages/debug_json_mapper.h"
#include "debugpanel/pages/debug_page_info.h"
#include "debugpanel/pages/debug_page_node_info.h"
#include "debugpanel/pages/debug_page_node_tree_view.h"
#include "debugpanel/pages/node_tree_view_item_node.h"
#include "debugpanel/pages/node_tree_view_scroll.h"
#include "debugpanel/pages/debug_page_interface.h"
#include "debugpanel/pages/debug_page_language.h"
#include "debugpanel/pages/debug_page_mob_click.h"
#include "debugpanel/pages/debug_page_reserve.h"
#include "debugpanel/pages/debug_page_sdk.h"
#include "debugpanel/pages/debug_page_settings.h"
#include "debugpanel/pages/debug_page_storage.h"
#include "debugpanel/pages/debug_page_table.h"
#include "debugpanel/pages/debug_page_test.h"
#include "debugpanel/pages/log_scroll_item_node.h"
#include "debugpanel/pages/table_scroll_item.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/debug_page_base.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/shell/debug_panel_mini_panel.h"
#include "debugpanel/shell/dragable_ui.h"
#include "debugpanel/ui/ele_style.h"
#include "engine/rt/class_builder.h"

namespace Zun {

// When firstRegistration returns false nothing is added, and `withJsonMapper` has no effect
// either; the call that gets past the guard decides whether the mapper is present.
void registerDebugPanelTypes(kiosa::rt::Registry& r, bool withJsonMapper) {
  if (!r.firstRegistration("Zun::registerDebugPanelTypes")) return;
  using namespace List;
  // The enum goes in ahead of ScrollViewConfig, which exposes a stretchMode field.
  r.addEnum<StretchMode>("Zun.List.StretchMode");
  // Type and field names are separate string literals: renaming a C++ member leaves the registered
  // name as it was, and a new member stays unknown to the registry until it gets its own field
  // line.
  r.add<ScaleEffect_Config>("Zun.List.ScaleEffect_Config")
      .constructible()
      .field("scaleAmount", &ScaleEffect_Config::scaleAmount)
      .field("scaleStartPos", &ScaleEffect_Config::scaleStartPos)
      .field("scaleCrossOffset", &ScaleEffect_Config::scaleCrossOffset);
  // The registered name comes from the class's own constant, so code that uses the constant stays
  // in step with this entry.
  r.add<ScrollViewConfig>(ScrollViewConfig::kTextForm)
      .constructible()
      .field("magnetEffect", &ScrollViewConfig::magnetEffect)
      .field("magnetStartSpeed", &ScrollViewConfig::magnetStartSpeed)
      .field("bMagnetToCenter", &ScrollViewConfig::bMagnetToCenter)
      .field("iSpacing", &ScrollViewConfig::iSpacing)
      .field("bAutoPaddingToCenterFirstAndLast", &ScrollViewConfig::bAutoPaddingToCenterFirstAndLast)
      .field("iMaxDataCount", &ScrollViewConfig::iMaxDataCount)
      .field("stretchMode", &ScrollViewConfig::stretchMode);
  r.add<ScrollView>("Zun.List.ScrollView").base<BaseNode>().component();
  // The one component in this function that exposes fields; the others register only their name,
  // base and kind.
  r.add<ScrollViewNodeBase>("Zun.List.ScrollViewNodeBase")
      .base<BaseNode>()
      .component()
      .field("iCurListIndex", &ScrollViewNodeBase::iCurListIndex)
      .field("sNodeName", &ScrollViewNodeBase::sNodeName);
  // Marked abstract because it serves only as the base of the list extensions below, such as
  // ScrollOnlyVisible.
  r.add<ScrollBase>("Zun.List.ScrollBase").base<kiosa::Behaviour>().abstract().component();
  r.add<ScrollOnlyVisible>("Zun.List.ScrollOnlyVisible").base<ScrollBase>().component();
  r.add<ScrollHideInvisible>("Zun.List.ScrollHideInvisible").base<ScrollBase>().component();
  r.add<ScrollBarHandler>("Zun.List.ScrollBarHandler").base<kiosa::Behaviour>().component();

  // Root of the panel's own components: both panels derive from it directly, the pages through
  // DebugPageBase.
  r.add<DebugComp_Base>("Zun.DebugComp_Base").base<kiosa::Behaviour>().abstract().component();
  r.add<DebugPanelMiniPanel>("Zun.DebugPanelMiniPanel").base<DebugComp_Base>().component();
  r.add<DebugPanelMainPanel>("Zun.DebugPanelMainPanel").base<DebugComp_Base>().component();
  r.add<DebugPageBase>("Zun.DebugPageBase").base<DebugComp_Base>().abstract().component();
  // Adds a second level under DebugPageBase. The console, SDK and settings pages derive from
  // DebugPageBase itself, while the other pages below name this class as their base.
  r.add<DebugSubPageBase>("Zun.DebugSubPageBase").base<DebugPageBase>().abstract().component();
  r.add<DragableUI>("Zun.DragableUI").base<kiosa::Behaviour>().component();
  r.add<LogScrollItemNode>("Zun.LogScrollItemNode").base<List::ScrollViewNodeBase>().component();
  r.add<DebugPageConsole>("Zun.DebugPageConsole").base<DebugPageBase>().component();
  r.add<DebugPageSDK>("Zun.DebugPageSDK").base<DebugPageBase>().component();
  r.add<DebugPageSettings>("Zun.DebugPageSettings").base<DebugPageBase>().component();
  r.add<DebugPageInfo>("Zun.DebugPageInfo").base<DebugSubPageBase>().component();
  r.add<DebugPageInterface>("Zun.DebugPageInterface").base<DebugSubPageBase>().component();
  r.add<DebugPageNodeTreeView>("Zun.DebugPageNodeTreeView").base<DebugSubPageBase>().component();
  r.add<DebugPageNodeInfo>("Zun.DebugPageNodeInfo").base<DebugSubPageBase>().component();
  r.add<NodeTreeViewItemNode>("Zun.NodeTreeViewItemNode").base<List::ScrollViewNodeBase>().component();
  // Names ScrollOnlyVisible, not ScrollBase, as its base, so the registered chain has the same
  // steps as the C++ one.
  r.add<NodeTreeViewScroll>("Zun.NodeTreeViewScroll").base<List::ScrollOnlyVisible>().component();
  // The mapper has no base and is not a component; it offers one static method, ToJson, to callers
  // that go through the registry. Without the flag its name stays unregistered.
  if (withJsonMapper)
    r.add<DebugJsonMapper>(DebugJsonMapper::kClassName).staticMethod("ToJson", &DebugJsonMapper::ToJson);
  r.add<DebugPageReserve>("Zun.DebugPageReserve").base<DebugSubPageBase>().component();
  r.add<DebugPageTest>("Zun.DebugPageTest").base<DebugSubPageBase>().component();
  r.add<DebugPageLanguage>("Zun.DebugPageLanguage").base<DebugSubPageBase>().component();
  r.add<DebugPageMobClick>("Zun.DebugPageMobClick").base<DebugSubPageBase>().component();
  r.add<DebugPageStorage>("Zun.DebugPageStorage").base<DebugSubPageBase>().component();
  r.add<DebugPageTable>("Zun.DebugPageTable").base<DebugSubPageBase>().component();
  // In C++ the template ToggleScrollItemNode lies between this row and ScrollViewNodeBase. The
  // template is not registered, so the entry names the nearest base that is.
  r.add<TableScrollItemNode>("Zun.TableScrollItemNode").base<List::ScrollViewNodeBase>().component();
  // Registered as constructible rather than as a component, and tied to IDebugModule, so the
  // registry knows which interface the class provides.
  r.add<DebugModule>(kDebugModuleClass).base<ModuleAbstract>().implements<IDebugModule>().constructible();

  using namespace WID;
  // These two style records are plain constructible values without a base; their fields are
  // exposed one by one so that they can be reached by name.
  r.add<EleStyleEx>("Zun.WID.EleStyleEx")
      .constructible()
      .field("anchorMax", &EleStyleEx::anchorMax)
      .field("anchorMin", &EleStyleEx::anchorMin)
      .field("offsetMax", &EleStyleEx::offsetMax)
      .field("offsetMin", &EleStyleEx::offsetMin);
  r.add<ButtonStyle>("Zun.WID.ButtonStyle")
      .constructible()
      .field("bgColor", &ButtonStyle::bgColor)
      .field("fontColor", &ButtonStyle::fontColor);
}

}  // namespace Zun
