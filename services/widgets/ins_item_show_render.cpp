/*
 * Fills and empties one item cell. OnShow and both SetData overloads end in SetData with a pair,
 * which finds the item's row and passes it to updateView; that checks the cell's parts, then draws
 * icon or object template, texts and stars. The drawing steps take no row but read dBean and
 * dItemInfo, so both must be set before they run. The two ids record the view and the image load
 * that resetView has to release.
 */
#include "services/widgets/ins_item_show_render.h"

#include <algorithm>
#include <charconv>

#include "content/image/i_image_common.h"
#include "content/language/i_language_common.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/core/log.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/text/t_string.h"
#include "services/items/item_rows.h"
#include "ui/extensions/kiosa_extension.h"
#include "ui/render/render_level_base.h"
#include "ui/tween/ui_extension.h"

namespace Zun {
namespace {

/// The level display on the component's object, if any.
RenderLevelBase* LevelDisplayOn(const kiosa::Component* part) {
  return part ? part->gameObject().getComponent<RenderLevelBase>() : nullptr;
}

void ShowLevel(RenderLevelBase* display, int level) {
  if (!display) return;
  display->iCurLv = level;
  display->UpdateView();
}

/// The number a count text shows ("1,500" reads 1500); 0 when it is none (unit letters).
double ShownNumber(const std::string& text) {
  // from_chars stops at a comma, so the separators are dropped first.
  std::string digits;
  for (char c : text)
    if (c != ',') digits.push_back(c);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text has to be a number: "1.5K" parses as 1.5 but stops at the K, so it gives 0, as
  // does an empty text.
  return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace

void InsItemShowRender::zun_Awake() {
  Entity::zun_Awake();
  // A row set before waking is drawn now. It has to be forced, since updateView would otherwise
  // take it as already drawn and refresh the count alone.
  if (dBean) updateView(dBean, true);
}

void InsItemShowRender::OnShow(const Payload& userData) {
  Entity::OnShow(userData);
  // Showing without data leaves the cell's content as it is.
  if (userData.empty()) return;
  if (auto pair = userData.tryAs<std::shared_ptr<cfg::ItemIdAndCount>>()) {
    SetData(*pair);
    return;
  }
  zun::log()->Error("InsItemShowRender OnShow param userData is {0} - not ItemIdAndCount", TString::ToJson(userData));
}

void InsItemShowRender::OnHide(const Payload& userData) {
  Entity::OnHide(userData);
  // resetView keeps the pair, so dItemInfo is dropped separately below.
  resetView();
  dBean = nullptr;
  dItemInfo.reset();
}

void InsItemShowRender::SetData(const std::string& sItemId, int64_t iCount) {
  // The count becomes a double, which is exact for whole numbers up to 2 to the power 53.
  dItemInfo = std::make_shared<cfg::ItemIdAndCount>(sItemId, static_cast<double>(iCount));
  SetData(dItemInfo);
}

void InsItemShowRender::SetData(std::shared_ptr<cfg::ItemIdAndCount> dItemInstance) {
  // The pair is shared, not copied, and is stored before updateView so that the count is drawn
  // from the new one even when the row stays the same.
  dItemInfo = std::move(dItemInstance);
  if (!dItemInfo || dItemInfo->itemId.empty()) {
    resetView();
    return;
  }
  updateView(Items::FindItemRow(dItemInfo->itemId), false);
}

void InsItemShowRender::updateView(const cfg::ModuleItemTable* dItemTable, bool bForceUpdate) {
  // The check runs before dBean changes. A failure empties the cell, including a row drawn
  // earlier.
  if (!dItemTable || !checkParamFor(*dItemTable)) {
    resetView();
    return;
  }
  // Going from 5 to 8 of the same item rewrites only the count text and starts no new image load
  // or view.
  if (dItemTable == dBean && !bForceUpdate) {
    // The row stays drawn; only a new count of it shows.
    if (textItemCount) UpdateItemCount();
    return;
  }
  dBean = dItemTable;
  const bool prefab = sType == RenderGridType::Prefab;
  // Both parts are switched each time, so the one the type does not use is hidden.
  if (nodePrefab) nodePrefab->setActive(prefab);
  if (imgIcon) imgIcon->gameObject().setActive(!prefab);
  if (prefab)
    UpdateItemPrefab();
  else
    UpdateItemImg();
  if (textItemName) UpdateItemName();
  if (textItemDes) UpdateItemDes();
  if (textItemCount) UpdateItemCount();
  if (starComp) UpdateItemStar();
}

bool InsItemShowRender::checkParamFor(const cfg::ModuleItemTable& row) {
  // checkParam is virtual and takes no argument, so the candidate row is lent to it through
  // _checking. Cleared afterwards, it lets a direct call of checkParam fall back to dBean.
  _checking = &row;
  const bool ok = checkParam();
  _checking = nullptr;
  return ok;
}

bool InsItemShowRender::checkParam() {
  const cfg::ModuleItemTable* row = _checking ? _checking : dBean;
  // Stars that fail their own check fail the whole cell, even when its icon could be drawn.
  if (starComp && !starComp->checkDataConfigReal()) return false;
  if (sType == RenderGridType::Prefab) {
    if (!nodePrefab) {
      kiosa::Log::error("BagGridRender Render Type Prefab , But Prefab Node is Null");
      return false;
    }
    // Only a warning: the cell still shows its texts, with the background at level 0.
    if (row && row->prefabId.empty()) kiosa::Log::warning("BagGridRender Render Type Prefab , But ItemTable prefabId is Null");
  } else if (!imgIcon) {
    kiosa::Log::error("BagGridRender Render Type Img , But imgIcon Node is Null");
    return false;
  }
  if (dItemInfo && dItemInfo->count < 0) kiosa::Log::warning("BagGridRender ICount is less 0");
  return true;
}

void InsItemShowRender::resetView() {
  for (const auto* label : {&textItemName, &textItemDes, &textItemCount})
    if (*label) (*label)->setText("");
  UpdateItemBgImg(0);
  if (imgIcon) {
    imgIcon->setSprite({});
    imgIcon->gameObject().setActive(false);
  }
  // An id of 0 means nothing is held. Zeroing it after the release keeps a second resetView from
  // hiding the same view again; the load id below works alike.
  if (iEntityId != 0) {
    if (IPrefabCommon* prefab = zun::prefab()) prefab->HidePrefabEntity(iEntityId);
    iEntityId = 0;
  }
  if (iImgLoadId != 0) {
    if (IImageCommon* image = zun::image()) image->CancelLoad(iImgLoadId);
    iImgLoadId = 0;
  }
  if (nodePrefab) nodePrefab->setActive(true);
  // Forgotten, so that showing the same row again draws it.
  dBean = nullptr;
}

void InsItemShowRender::UpdateItemImg() {
  if (!dBean || dBean->imgId.empty()) {
    UpdateItemBgImg(0);
    return;
  }
  IImageCommon& image = *zun::image();
  // A load still running for the previous row is cancelled, or it could finish late and put the
  // old icon over the new one.
  if (iImgLoadId != 0) image.CancelLoad(iImgLoadId);
  iImgLoadId = image.SetImgForTarget(imgIcon.get(), dBean->imgId);
  UpdateItemBgImg(dBean->quality);
}

void InsItemShowRender::UpdateItemPrefab() {
  if (!dBean || dBean->prefabId.empty()) {
    UpdateItemBgImg(0);
    return;
  }
  IPrefabCommon& prefab = *zun::prefab();
  // The old view is hidden before its id is overwritten, since afterwards nothing here could hide
  // it.
  if (iEntityId != 0) prefab.HidePrefabEntity(iEntityId);
  iEntityId = prefab.ShowPrefab(dBean->prefabId, nodePrefab.get(), {}, {});
  UpdateItemBgImg(dBean->quality);
}

void InsItemShowRender::UpdateItemBgImg(int iQuality) { ShowLevel(LevelDisplayOn(imgItemBg.get()), iQuality); }

void InsItemShowRender::setLabelLevel(const kiosa::Handle<kiosa::ui::Text>& label) const {
  // Quality 0 leaves the label's level untouched, while UpdateItemBgImg passes 0 on to the
  // background.
  if (dBean && dBean->quality != 0) ShowLevel(LevelDisplayOn(label.get()), dBean->quality);
}

void InsItemShowRender::UpdateItemName() {
  if (!textItemName || !dBean) return;
  KiosaExtension::setLabelValue(textItemName, dBean->nameLangId);
  setLabelLevel(textItemName);
}

void InsItemShowRender::UpdateItemDes() {
  if (!textItemDes || !dBean) return;
  // Blanked explicitly, or the description of the previous row would stay.
  if (dBean->desLangId.empty())
    textItemDes->setText("");
  else
    KiosaExtension::setLabelValue(textItemDes, dBean->desLangId);
  setLabelLevel(textItemDes);
}

void InsItemShowRender::UpdateItemCount() {
  if (!textItemCount) return;
  // A cell without a pair counts as 0 and shows no text.
  const double count = dItemInfo ? dItemInfo->count : 0;
  if (count == 0)
    textItemCount->setText("");
  else
    KiosaExtension::SetLabelGoldValue(textItemCount, count);
  setLabelLevel(textItemCount);
}

void InsItemShowRender::OnItemCountChange(double iChangeCount, float fAllTime) {
  if (!textItemCount) return;
  const double shown = ShownNumber(textItemCount->text());
  // The last argument is the distance to cover: from a shown "1,500" to 3000 it is 1500, from
  // "1.5K" it is the full 3000, as that text reads as 0. dItemInfo is not changed, so a later
  // UpdateItemCount writes the pair's own count again.
  startRoutine(UIExtension::FadeTextToValue(*textItemCount, iChangeCount, fAllTime, iChangeCount - shown));
}

void InsItemShowRender::UpdateItemStar() {
  if (!starComp) return;
  starComp->iCurLv = dBean ? dBean->quality : 0;
  starComp->UpdateView();
}

}  // namespace Zun
