/*
 * Describes three classes to the registry: their registered names, base classes and the members
 * reachable by name. The strings are independent of the C++ identifiers, so renaming a member in
 * code does not rename it here.
 */
#include "services/widgets/register_item_widget_types.h"

#include "engine/rt/class_builder.h"
#include "services/widgets/ins_item_show_render.h"
#include "services/widgets/item_list_show_comp.h"
#include "services/widgets/notify_add_ins_list.h"

namespace Zun {

void registerItemWidgetTypes(kiosa::rt::Registry& r) {
  // A repeated call for the same registry returns here, so the classes are not added twice.
  if (!r.firstRegistration("Zun::registerItemWidgetTypes")) return;
  r.add<InsItemShowRender>("Zun.Comp.InsItemShowRender")
      .base<Entity>()
      .component()
      .field("sType", &InsItemShowRender::sType)
      .field("imgIcon", &InsItemShowRender::imgIcon)
      .field("nodePrefab", &InsItemShowRender::nodePrefab)
      .field("textItemName", &InsItemShowRender::textItemName)
      .field("textItemDes", &InsItemShowRender::textItemDes)
      .field("textItemCount", &InsItemShowRender::textItemCount)
      .field("imgItemBg", &InsItemShowRender::imgItemBg)
      .field("starComp", &InsItemShowRender::starComp);
  // In the items-gained window sGoodsRenderPrefabId and fInterval are overwritten by
  // NotifyAddInsList::OnInit, so values set on the list itself don't last there.
  r.add<ItemListShowComp>("Zun.Comp.ItemListShowComp")
      .base<BaseNode>()
      .component()
      .field("sGoodsRenderPrefabId", &ItemListShowComp::sGoodsRenderPrefabId)
      .field("fInterval", &ItemListShowComp::fInterval)
      .field("fUpdateItemCount", &ItemListShowComp::fUpdateItemCount)
      .field("lItem", &ItemListShowComp::lItem)
      .field("rectItemContent", &ItemListShowComp::rectItemContent);
  // The countdown, the sums and the list handle are left out because OnInit and OnShow set them at
  // run time.
  r.add<NotifyAddInsList>("Zun.NotifyAddInsList")
      .base<WindowLogic>()
      .component()
      .field("sGoodsRenderPrefabId", &NotifyAddInsList::sGoodsRenderPrefabId)
      .field("fInterval", &NotifyAddInsList::fInterval)
      .field("fClickHideTime", &NotifyAddInsList::fClickHideTime)
      .field("ItemContent", &NotifyAddInsList::ItemContent)
      .field("Dialog", &NotifyAddInsList::Dialog)
      .method("onClick_BtnSure", &NotifyAddInsList::onClick_BtnSure, kiosa::rt::ClickHandler);
}

}  // namespace Zun
