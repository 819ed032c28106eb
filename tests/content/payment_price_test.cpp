/*
 * Checks two strings a payment row derives from its fields: the original price, worked out from
 * the store price and a rate, and the price code left over from the displayed price. Rows are
 * built in memory, so no table is loaded.
 */
#include <gtest/gtest.h>

#include "content/config/payment_table.h"
#include "tests/content/log_lines.h"

namespace Zun::Testing {
namespace {

cfg::PaymentTable Product(std::string prize, int64_t priceAmount, std::string rateString) {
  cfg::PaymentTable p;
  p.prize = std::move(prize);
  p.priceAmount = priceAmount;
  p.rateString = std::move(rateString);
  return p;
}

struct PriceCase {
  const char* prize;
  int64_t priceAmount;
  const char* rate;
  const char* orgPrice;
};

TEST(PaymentPrices, OrgPriceIsTheStorePriceTimesTheRateWithTrailingZerosDropped) {
  // Amounts are in millionths and rates in percent: 990000 is 0.99, times 150 percent is 1.485,
  // shown as $1.49. An empty rate gives an empty string.
  for (const PriceCase& c : {PriceCase{"$1.99", 1990000, "200", "$3.98"},
                             PriceCase{"$1.00", 1000000, "200", "$2"},
                             PriceCase{"$1.25", 1250000, "200", "$2.5"},
                             PriceCase{"$0.99", 990000, "150", "$1.49"},
                             PriceCase{"¥6.00", 6000000, "300", "¥18"},
                             PriceCase{"$1.99", 1990000, "", ""}}) {
    SCOPED_TRACE(std::string(c.prize) + " x " + c.rate);
    EXPECT_EQ(Product(c.prize, c.priceAmount, c.rate).OrgPrice(), c.orgPrice);
  }
}

TEST(PaymentPrices, PriceCodeKeepsEverythingButPointsAndDigitsAndLogsIt) {
  LogLines log;
  // The comma and the space survive; only points and digits are removed.
  EXPECT_EQ(Product("1,99 €", 0, "").priceCode(), ", €");
  EXPECT_EQ(Product("US$4.99", 0, "").priceCode(), "US$");
  EXPECT_EQ(log.messages, (std::vector<std::string>{"priceCode:, €", "priceCode:US$"}));
  log.messages.clear();
  EXPECT_EQ(Product("$1.99", 1990000, "").OrgPrice(), "");
  EXPECT_TRUE(log.messages.empty());  // no rate: the price code is not read
}

}  // namespace
}  // namespace Zun::Testing
