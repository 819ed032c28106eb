/*
 * Turns clicks on the board's buttons into blocks or opened areas, paid for with gold or an ad.
 * Block purchases and claims pick a free slot first, and those behind an ad keep only handles
 * while it runs, then look the panel and slot up again when the reward arrives. Free blocks are
 * tracked by level in merge_dic and opened areas in unlock_list, both in config_grid_info and
 * saved after a change. The updateView methods derive what each button shows from that saved
 * state, so they are called again after it changes.
 */
#include "game/board/block_buttons.h"

#include "content/audio/i_audio_common.h"
#include "content/image/i_image_common.h"
#include "content/language/i_language_common.h"
#include "engine/anim/tween_animation.h"
#include "game/board/ad_routes.h"
#include "game/board/board_guide.h"
#include "game/board/fit_size.h"
#include "game/board/node_merge.h"
#include "game/level/map_manager.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/utils/t_math.h"
#include "kernel/text/t_string.h"
#include "services/pay/i_pay_common.h"
#include "ui/facade/zun_ui.h"
#include "ui/window/i_window_common.h"

namespace {

const std::string& MoneyEvent() { return Zun::zun::events()->EventType().Money_AddAnimEnd; }

// On and Off each build their handler here, so both name the same object and method.
Zun::TEventHandler MoneyHandler(btn_create_block* button) {
  return Zun::TEventHandler::Bind(button, &btn_create_block::onMoneyChange);
}

Zun::TEventHandler MergeHandler(btn_getFreeBlock* button) {
  return Zun::TEventHandler::Bind(button, &btn_getFreeBlock::onMergetCallBack);
}

void SetShown(const kiosa::Handle<kiosa::SceneObject>& node, bool shown) {
  if (kiosa::SceneObject* object = node.get()) object->setActive(shown);
}

/// The panel's first free slot; nullptr after the toast "NOPLACE" when there is none.
kiosa::ui::RectTransform* FreeSlotOrTip() {
  // A missing panel counts as having no place: the caller gets nullptr and the player sees the
  // same toast.
  node_merge* panel = node_merge::instance();
  kiosa::ui::RectTransform* slot = panel ? panel->GetImage_create() : nullptr;
  if (!slot) Zun::ui::Tip("NOPLACE");
  return slot;
}

/// Gives the block of a reward that arrives after an ad into the slot chosen before it (or the
/// first free one when that was filled meanwhile); false when no slot is free.
bool GiveReward(const kiosa::Handle<kiosa::ui::RectTransform>& chosen, int level) {
  // Looked up after the ad, as the panel or the chosen slot may have gone while it played.
  node_merge* panel = node_merge::instance();
  kiosa::ui::RectTransform* slot = panel ? panel->SlotForReward(chosen.get()) : nullptr;
  return slot && panel->GiveBlock(*slot, level);
}

/// A free block of `level` claimed after its video: true when it was given.
bool ClaimFreeBlock(const kiosa::Handle<kiosa::ui::RectTransform>& chosen, int level) {
  config_grid_info& grid = config_grid_info::instance();
  auto it = grid.merge_dic.find(level);
  // Checked again after the video, because the same level can be claimed from both the button and
  // the window. A level that is not in the map was never on offer.
  if (it == grid.merge_dic.end() || it->second) return false;
  // The level is marked as taken only once the block is in the panel, so a full panel leaves the
  // offer open.
  if (!GiveReward(chosen, level)) return false;
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play("buy_sucess");
  grid.merge_dic[level] = true;
  grid.Save();
  return true;
}

}  // namespace

// ---- buy button ----

void btn_create_block::ZunAwake() {
  Zun::zun::events()->On(MoneyEvent(), MoneyHandler(this));
  updateView();
}

void btn_create_block::ZunOnDestroy() {
  // The events module may already be gone at this point, so the event name is read through the
  // checked pointer and not through MoneyEvent().
  if (Zun::IEventCommon* events = Zun::zun::events()) events->Off(events->EventType().Money_AddAnimEnd, MoneyHandler(this));
}

void btn_create_block::onPointerClick(kiosa::ui::PointerEventData&) {
  // Follows the mode set by the last updateView, so the click does what the button currently
  // shows.
  if (bAdGet)
    onClick_btn_ad_cost();
  else
    onClick_btn_money_cost();
}

void btn_create_block::onMoneyChange(Zun::TEventArgs&) { updateView(); }

void btn_create_block::updateView() {
  map_manager* manager = map_manager::instance();
  Zun::IPayCommon* pay = Zun::zun::pay();
  if (!manager || !pay) return;
  const double cost = manager->GetBuyBlockCost();
  // Strictly greater, so gold equal to the price still buys: at a cost of 100, a balance of 100
  // pays in gold and 99 switches to the ad.
  bAdGet = cost > pay->GetGold();
  if (!bAdGet)
    if (kiosa::ui::Text* price = txt_create_block.get()) price->setText(Zun::TMath::FormatCurrency(cost, true, 0));
  if (txt_create_block) txt_create_block->gameObject().setActive(!bAdGet);
  SetShown(image_create_block, !bAdGet);
  SetShown(txt_create_block_ad, bAdGet);
  // Two purchases complete tutorial step 1. Advance does nothing at any other step, so repeating
  // this on each refresh does not move the tutorial further.
  if (config_local::instance().buy_count_block >= 2) board_guide::Advance(1, 2);
}

void btn_create_block::onClick_btn_money_cost() {
  // The slot is found before gold is taken, so a full panel costs the player nothing.
  kiosa::ui::RectTransform* slot = FreeSlotOrTip();
  map_manager* manager = map_manager::instance();
  if (!slot || !manager) return;
  // The payment itself decides, whatever mode the button was in when clicked; a refusal leaves the
  // price and the panel unchanged.
  if (!Zun::zun::pay()->ReduceGold(manager->GetBuyBlockCost(), "")) {
    Zun::ui::Tip("MoneyNotEnough");
    return;
  }
  // Called only after the payment went through; the updateView below then asks for the cost again.
  manager->BuyBlockCostSucess();
  node_merge::instance()->GiveBlock(*slot, 1);
  updateView();
}

void btn_create_block::onClick_btn_ad_cost() {
  kiosa::ui::RectTransform* slot = FreeSlotOrTip();
  if (!slot) return;
  // A handle and not the raw pointer, since the slot can be destroyed before the ad ends.
  kiosa::Handle<kiosa::ui::RectTransform> chosen(slot);
  game_ads::ShowFullscreenAds([chosen](bool shown) {
    // Gives a level 1 block, as the gold purchase does, but without calling BuyBlockCostSucess.
    if (shown) GiveReward(chosen, 1);
  });
}

// ---- free-block button ----

void btn_getFreeBlock::ZunAwake() {
  Instance() = kiosa::Handle<btn_getFreeBlock>(this);
  Zun::zun::events()->On(message_key::merge_block_change, MergeHandler(this));
  updateView();
}

void btn_getFreeBlock::ZunOnDestroy() {
  if (Zun::IEventCommon* events = Zun::zun::events()) events->Off(message_key::merge_block_change, MergeHandler(this));
  // Clears the shared handle only if it still points here, so a button that woke later keeps its
  // registration.
  if (Instance().get() == this) Instance() = {};
}

void btn_getFreeBlock::updateView() {
  if (Zun::SDKConfig::instance().bNoShowSimulation) {
    gameObject().setActive(false);
    return;
  }
  // Picks the highest level not yet taken: with 3 and 4 open and 5 taken, curID becomes 4. If it
  // stays 0 there is nothing to offer and the button hides.
  curID = 0;
  for (const auto& [level, taken] : config_grid_info::instance().merge_dic)
    if (!taken && level > curID) curID = level;
  if (curID == 0) {
    gameObject().setActive(false);
    return;
  }
  // Must come before onPlayShake, which returns at once on an inactive object.
  gameObject().setActive(true);
  onPlayShake();
  if (kiosa::ui::Image* image = image_freeBlock.get()) ShowFittedSprite(*image, "block_" + std::to_string(curID), 100);
}

void btn_getFreeBlock::onPlayShake() {
  if (!gameObject().activeInHierarchy()) return;
  // Drops a wait that is still running, so the shake comes shake_time seconds after the latest
  // refresh and several refreshes do not stack up.
  stopAllRoutines();
  transform().setLocalRotation(kiosa::Quat::identity());
  startRoutine(shakeAfter(kiosa::Handle<btn_getFreeBlock>(this), shake_time));
}

// Static, with a handle as parameter, because the button can be destroyed during the wait; a
// member coroutine would resume on a dangling this.
kiosa::Routine btn_getFreeBlock::shakeAfter(kiosa::Handle<btn_getFreeBlock> self, float seconds) {
  co_await kiosa::SecondsRealtime{seconds};
  if (!self) co_return;
  if (auto* tween = self->gameObject().getComponent<kiosa::TweenAnimation>()) {
    // The tween is created on first use and replayed from its start afterwards.
    if (!tween->hasTween()) tween->CreateTween();
    tween->Restart();
  }
}

void btn_getFreeBlock::onMergetCallBack(Zun::TEventArgs& eventArgs) {
  // The second value tells whether this level was reached for the first time; anything but a bool
  // counts as no.
  const bool first = eventArgs.GetTwoData().is<bool>() && eventArgs.GetTwoData().as<bool>();
  node_merge* panel = node_merge::instance();
  // The window opens only when a slot is free to take the block. Its payload is the event's first
  // value, which MyLayerBlockFree::OnShow reads as the level.
  if (first && panel && panel->GetImage_create() && !Zun::SDKConfig::instance().bNoShowSimulation)
    Zun::zun::window()->ShowWindow("LayerBlockFree", eventArgs.GetOneData());
  updateView();
}

void btn_getFreeBlock::onPointerClick(kiosa::ui::PointerEventData&) {
  if (curID == 0) return;
  // A claim made in the free-block window may not have reached this button yet.
  auto it = config_grid_info::instance().merge_dic.find(curID);
  if (it == config_grid_info::instance().merge_dic.end() || it->second) {
    updateView();
    return;
  }
  kiosa::ui::RectTransform* slot = FreeSlotOrTip();
  if (!slot) return;
  kiosa::Handle<kiosa::ui::RectTransform> chosen(slot);
  kiosa::Handle<btn_getFreeBlock> self(this);
  // Copied because curID may change while the video plays; the reward stays the level that was
  // offered at the click.
  const int level = curID;
  game_ads::ShowVideoAd(
      [self, chosen, level] {
        ClaimFreeBlock(chosen, level);
        // The claim above does not need the button, so it goes through even if the button is gone;
        // only the redraw is skipped.
        if (self) self->updateView();
      },
      [] {});
}

// ---- free-block window ----

void MyLayerBlockFree::OnShow(const Zun::Payload& userData) {
  WindowNotify::OnShow(userData);
  // Without an int payload the id is 0.
  id = userData.is<int>() ? userData.as<int>() : 0;
  if (kiosa::ui::Image* icon = img_icon.get()) ShowFittedSprite(*icon, "block_" + std::to_string(id), 200);
}

void MyLayerBlockFree::onClick_btn_adFree() {
  kiosa::ui::RectTransform* slot = FreeSlotOrTip();
  if (!slot) return;
  kiosa::Handle<kiosa::ui::RectTransform> chosen(slot);
  // The class's own `id` hides Object::id, so the handle is taken through the base.
  kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
  const int level = id;
  game_ads::ShowVideoAd(
      [self, chosen, level] {
        // When nothing was given, the window stays open and the offer can be tried again.
        if (!ClaimFreeBlock(chosen, level)) return;
        if (btn_getFreeBlock* button = btn_getFreeBlock::instance()) button->updateView();
        // The handle holds the base type, so the window is cast back before it is hidden; this
        // yields null if it was destroyed during the video.
        if (auto* window = dynamic_cast<MyLayerBlockFree*>(self.get())) window->Hide();
      },
      [] {});
}

void MyLayerBlockFree::onClick_btn_thanks() { Hide(); }

// ---- area unlock buttons ----

void unlock_moneyOrAd::ZunOnEnable() { updateView(); }

void unlock_moneyOrAd::onPointerClick(kiosa::ui::PointerEventData&) { onClickUnlock(); }

void unlock_moneyOrAd::updateView() {
  const std::vector<int>& opened = config_grid_info::instance().unlock_list;
  // An opened area needs no button, so it hides itself before any price is written.
  if (std::find(opened.begin(), opened.end(), id) != opened.end()) {
    gameObject().setActive(false);
    return;
  }
  if (kiosa::ui::Text* cost = txt_cost.get())
    cost->setText(state == 2 ? "LV." + std::to_string(iCost) : Zun::TMath::FormatCurrency(iCost, false, 0));
}

void unlock_moneyOrAd::onClickUnlock() {
  // The area opens at once after a successful payment, or from the success callback of a video.
  // Any other state only shows the level needed.
  if (state == 0) {
    if (Zun::zun::pay()->ReduceGold(iCost, ""))
      onUnlock();
    else
      Zun::ui::Tip("MoneyNotEnough");
  } else if (state == 1) {
    kiosa::Handle<kiosa::Component> self(static_cast<kiosa::Component*>(this));
    game_ads::ShowVideoAd(
        [self] {
          if (auto* button = dynamic_cast<unlock_moneyOrAd*>(self.get())) button->onUnlock();
        },
        [] {});
  } else {
    Zun::ui::Tip(Zun::TString::format(Zun::zun::language()->Get("achievement_info1"), iCost));
  }
}

void unlock_moneyOrAd::onUnlock() {
  config_grid_info& grid = config_grid_info::instance();
  // Keeps each id in the list once, even if the unlock is reported twice.
  if (std::find(grid.unlock_list.begin(), grid.unlock_list.end(), id) == grid.unlock_list.end()) grid.unlock_list.push_back(id);
  grid.Save();
  // Runs after the id is in the list, which is what makes the button hide itself.
  updateView();
  grid.updateKeySmallInfo();
}

// ---- sprites ----

void ShowFittedSprite(kiosa::ui::Image& image, const std::string& spriteId, float box) {
  // The sprite arrives through a callback, by which time the image may be gone, so only a handle
  // is captured.
  kiosa::Handle<kiosa::ui::Image> target(image);
  Zun::zun::image()->LoadSprite(spriteId, [target, box](kiosa::Handle<kiosa::Sprite> sprite) {
    kiosa::ui::Image* image = target.get();
    // A missing sprite leaves the image with its present picture and size.
    if (!image || !sprite) return;
    image->setSprite(sprite);
    const kiosa::Rect rect = sprite->rect();
    if (kiosa::ui::RectTransform* rt = image->rectTransform()) rt->setSizeDelta(board::FitSize(rect.size(), box));
  });
}
