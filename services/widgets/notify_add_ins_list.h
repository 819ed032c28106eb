#pragma once
// The items-gained window: opened by the item module's list add with the change map as user
// data, it shows one cell per item with the changes summed, in the order the items first appear.
// A click anywhere on it, or on "BtnSure", closes it once fClickHideTime seconds of game time
// have passed since it showed.

#include <memory>
#include <string>

#include "content/config/item_id_and_count.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "services/analytics/ordered_dictionary.h"
#include "services/items/ins_change_info.h"
#include "ui/window/window_logic.h"

namespace Zun {

class ItemListShowComp;

class NotifyAddInsList : public WindowLogic, public kiosa::ui::IPointerClickHandler {
 public:
  // Authored.
  std::string sGoodsRenderPrefabId = "InsItemShowRender";
  float fInterval = 0.15f;
  float fClickHideTime = 0.5f;
  kiosa::Handle<kiosa::SceneObject> ItemContent;
  kiosa::Handle<kiosa::SceneObject> Dialog;

  /// Seconds left before a click closes the window.
  float fCurClickHideTime = 0;
  /// The gains summed per item.
  OrderedDictionary<cfg::ItemIdAndCount> dShowItemInfo;
  kiosa::Handle<ItemListShowComp> itemListShowComp;

  void OnInit(const Payload& userData) override;
  void OnShow(const Payload& userData) override;
  void OnHide(const Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  void onPointerClick(kiosa::ui::PointerEventData& eventData) override { OnPointerClick(&eventData); }
  /// Closes the window once clicks are let through (null: the button).
  virtual void OnPointerClick(kiosa::ui::PointerEventData* eventData);
  /// Runs just before a click closes the window.
  virtual void OnPreHideLogic() {}
  void onClick_BtnSure() { OnPointerClick(nullptr); }

 protected:
  /// The item has a row and the window its content node (else an Error).
  virtual bool checkParam(const std::string& sItemId, double iCount);
  virtual void updateItemDicInfo(const InsChangeMap& list_info);
  virtual void addItemDicInfo(const std::string& sItemId, double iCount);

 private:
  /// The user data as a change map (null when it is none).
  std::shared_ptr<InsChangeMap> oParam() const;
};

}  // namespace Zun
