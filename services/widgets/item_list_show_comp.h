#pragma once
// Lays (item id, count) pairs out as item cells under its node, one after the other `fInterval`
// seconds of game time apart. With a horizontal layout on the node the content is centred when
// the cells fit into its parent's width, else left-aligned.

#include <string>
#include <vector>

#include "content/config/item_id_and_count.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "ui/node/base_node.h"

namespace Zun {

class ItemListShowComp : public BaseNode {
 public:
  // Authored.
  std::string sGoodsRenderPrefabId = "InsItemShowRender";
  float fInterval = 0.15f;
  float fUpdateItemCount = 1;
  std::vector<cfg::ItemIdAndCount> lItem;
  /// The content whose pivot follows the fit (this node's rectangle when not set).
  kiosa::Handle<kiosa::ui::RectTransform> rectItemContent;

  /// Logs an Error for an empty list; true in every case.
  virtual bool checkParam();
  virtual void SetData(std::vector<cfg::ItemIdAndCount> list);
  virtual void createItemRender(const std::string& sItemId, double iCount, bool bFirst);
  virtual void updateItemContentPosPivot(const kiosa::ui::RectTransform& itemRect);
  /// Stops the cells still to come and hides every cell.
  virtual void ClearItemRender();
  /// Gold cells count up to their count times `iMultiply`.
  virtual void UpdateGoldCount(int iMultiply);

 protected:
  void zun_OnDisable() override { ClearItemRender(); }

 private:
  static kiosa::Routine showCells(kiosa::Handle<ItemListShowComp> self, std::vector<cfg::ItemIdAndCount> items);
  kiosa::ui::RectTransform* content() const;
};

}  // namespace Zun
