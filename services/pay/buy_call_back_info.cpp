/*
 * Builds a record dated now; the token can use purchaseTime because that member is declared, and
 * so initialized, first.
 */
#include "services/pay/buy_call_back_info.h"

#include "kernel/manager/zun.h"
#include "kernel/time/i_time_common.h"

namespace Zun {

BuyCallBackInfo::BuyCallBackInfo(const std::string& sProductId)
    : productId(sProductId), purchaseTime(zun::time()->GetDateTime(false)), purchaseToken(std::to_string(purchaseTime)) {}

}  // namespace Zun
