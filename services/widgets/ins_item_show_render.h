#pragma once
// One item cell, an object-template instance shown with a cfg::ItemIdAndCount as user data (or
// filled with SetData): the item's icon ("img") or object template ("prefab"), its quality on
// the background's level display, its name, description, count and stars. Every part but the one
// its type needs is optional; a cell whose type lacks its part, or whose item has no row, stays
// empty. A row already shown is not drawn again unless forced.

#include <memory>
#include <string>

#include "content/config/item_id_and_count.h"
#include "content/config/module_item_table.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/node/entity.h"
#include "ui/render/render_level_count.h"

namespace Zun {

class InsItemShowRender : public Entity {
 public:
  struct RenderGridType {
    static constexpr const char* Img = "img";
    static constexpr const char* Prefab = "prefab";
  };

  // Authored.
  std::string sType = RenderGridType::Img;
  kiosa::Handle<kiosa::ui::Image> imgIcon;
  kiosa::Handle<kiosa::SceneObject> nodePrefab;
  kiosa::Handle<kiosa::ui::Text> textItemName;
  kiosa::Handle<kiosa::ui::Text> textItemDes;
  kiosa::Handle<kiosa::ui::Text> textItemCount;
  kiosa::Handle<kiosa::ui::Image> imgItemBg;
  kiosa::Handle<RenderLevelCount> starComp;

  /// The shown item row (null when none).
  const cfg::ModuleItemTable* dBeanTable() const { return dBean; }
  /// The shown pair (null when none).
  const std::shared_ptr<cfg::ItemIdAndCount>& ItemInfo() const { return dItemInfo; }
  int EntityIdOfView() const { return iEntityId; }
  int ImgLoadId() const { return iImgLoadId; }

  void OnShow(const Payload& userData) override;
  void OnHide(const Payload& userData) override;

  virtual void SetData(const std::string& sItemId, int64_t iCount);
  /// A null pair or an empty item id empties the cell.
  virtual void SetData(std::shared_ptr<cfg::ItemIdAndCount> dItemInstance);
  /// The cell has the parts its type needs for the row about to be shown.
  virtual bool checkParam();
  /// Empty texts, background level 0, no icon, no view, no pending load, no row.
  virtual void resetView();
  virtual void UpdateItemImg();
  virtual void UpdateItemPrefab();
  virtual void UpdateItemBgImg(int iQuality);
  virtual void UpdateItemName();
  virtual void UpdateItemDes();
  /// "" for 0, else the count as money.
  virtual void UpdateItemCount();
  /// The count text counts from what it shows to `iChangeCount` over `fAllTime` real seconds.
  virtual void OnItemCountChange(double iChangeCount, float fAllTime);
  virtual void UpdateItemStar();

 protected:
  void zun_Awake() override;

 private:
  void updateView(const cfg::ModuleItemTable* dItemTable, bool bForceUpdate);
  /// The row's checkParam against `row` (dBean is set only once it passes).
  bool checkParamFor(const cfg::ModuleItemTable& row);
  void setLabelLevel(const kiosa::Handle<kiosa::ui::Text>& label) const;

  /// A row of the item table, which lives as long as the tables.
  const cfg::ModuleItemTable* dBean = nullptr;
  std::shared_ptr<cfg::ItemIdAndCount> dItemInfo;
  /// The row under check while checkParam runs.
  const cfg::ModuleItemTable* _checking = nullptr;
  int iEntityId = 0;
  int iImgLoadId = 0;
};

}  // namespace Zun
