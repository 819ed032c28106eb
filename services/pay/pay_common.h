#pragma once
// The payment module as far as the kernel relies on it: its two subscriptions and the two
// completions the host calls. The store logic belongs to the payment service.

#include <string>

#include "kernel/module/module_abstract.h"
#include "services/pay/i_pay_common.h"

namespace Zun {

class PayCommon : public ModuleAbstract, public IPayCommon {
 public:
  PayCommon();

  /// The host: the result code of a purchase and the purchase list as JSON text.
  virtual void onPayCompleted(const std::string& sResponseCode, const std::string& sPurchases);
  /// The host: the purchase list as JSON text after a purchase query.
  virtual void onQueryPurchasesed(const std::string& sPurchases);

 protected:
  /// "Google_List_Change": payload 1 is the store's product list; its JSON text is parsed here.
  void onGoogleListChange(TEventArgs& e);
  void onConsumeGoods(TEventArgs& e);
  /// The parsed product list; the payment service updates the product rows from it.
  virtual void _updateGoogleList(const kiosa::rt::Json& products);
};

}  // namespace Zun
