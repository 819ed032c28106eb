#pragma once
// The money bar: the wallet's gold and diamond balances in two labels (either may be absent).
// While enabled it listens to the wallet: "ItemAddAnimStart" counts the announced currency's
// label up from the balance before the credit to the one after, in real time (a new
// announcement restarts the count from its own start), and "ItemAddAnimEnd" shows the balance of
// its currency ("" refreshes both). A credit announced while the bar is disabled shows as the
// final balance on the next enable.
//
// LayoutCoinAndDiamond shows UI texts, LayoutCoinAndDiamond_TXP labels of the text package;
// nothing else differs.

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kernel/events/t_event_args.h"
#include "ui/node/base_node.h"

namespace Zun {

template <class Label>
class LayoutMoneyBar : public BaseNode {
 public:
  kiosa::Handle<kiosa::SceneObject> ImgGold;
  kiosa::Handle<Label> LblGoldCount;
  kiosa::Handle<kiosa::SceneObject> ImgDiamond;
  kiosa::Handle<Label> LblDiamondCount;
  kiosa::Handle<kiosa::ui::Button> BtnGold;
  kiosa::Handle<kiosa::ui::Button> BtnDiamond;

  /// Unless `sTypeString` is "diamond" the gold label shows the gold balance; unless it is
  /// "gold" the diamond label shows the diamond balance.
  void UpdateMoneyText(const std::string& sTypeString);
  /// Payloads: currency, target balance, seconds, amount.
  void onEvent_ItemAddAnimStart(TEventArgs& eventArgs);
  /// Payload: currency.
  void onEvent_ItemAddAnimEnd(TEventArgs& eventArgs);

 protected:
  void zun_OnEnable() override;
  void zun_OnDisable() override;

 private:
  void listen(bool on);
};

using LayoutCoinAndDiamond = LayoutMoneyBar<kiosa::ui::Text>;
using LayoutCoinAndDiamond_TXP = LayoutMoneyBar<kiosa::ui::TxpText>;

extern template class LayoutMoneyBar<kiosa::ui::Text>;
extern template class LayoutMoneyBar<kiosa::ui::TxpText>;

}  // namespace Zun
