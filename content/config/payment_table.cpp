/*
 * Holds a store product and derives its pre-discount price from the store's amount, the rate and
 * the currency part of the price text. CheckCells judges a row against its raw cells, while
 * Resolve and TranslateText pass their work on to the nested reward pairs.
 */
#include "content/config/payment_table.h"

#include "content/config/row_text.h"
#include "engine/core/log.h"
#include "kernel/text/composite_format.h"
#include "kernel/text/number_text.h"
#include "kernel/utils/t_math.h"

namespace Zun::cfg {

// priceAmount is no argument and stays 0 until it is set.
PaymentTable::PaymentTable(std::string id, std::string type, std::string name, std::string productId,
                           std::string des, int32_t order, std::string prize, std::string img, std::string orgPrize,
                           std::string rateString, int32_t count, std::string title,
                           std::vector<ItemIdAndCount> list_reward, std::vector<ItemIdAndCount> extra_reward)
    : id(std::move(id)), type(std::move(type)), name(std::move(name)), productId(std::move(productId)),
      des(std::move(des)), order(order), prize(std::move(prize)), img(std::move(img)), orgPrize(std::move(orgPrize)),
      rateString(std::move(rateString)), count(count), title(std::move(title)), list_reward(std::move(list_reward)),
      extra_reward(std::move(extra_reward)) {}

// Worked out from the current prize on each call, so it follows any later rewrite of that text.
std::string PaymentTable::priceCode() const {
  std::string code = TMath::RemoveNotNumber(prize);
  kiosa::Log::log("priceCode:" + code);
  return code;
}

std::string PaymentTable::OrgPrice() const {
  if (rateString.empty()) return "";
  // The table loader refuses a rate that is not a whole number.
  const std::optional<int32_t> rate = ParseInt32(rateString);
  // A rate that does not parse ends here, before priceCode is called, so no log line is written.
  if (!rate) return "";
  // Millionths to units is 0.000001 and per cent is 0.01, hence the factor: 5000000 at rate 150
  // gives 7.5.
  const double value = static_cast<double>(priceAmount) * 0.00000001 * *rate;
  std::string text = FormatValue(FormatArg(value), "F2");
  // ".00" must be tested first: "10.00" becomes "10", where dropping one zero would leave "10.0".
  // "7.50" becomes "7.5" and "9.98" stays.
  if (text.ends_with(".00"))
    text.resize(text.size() - 3);
  else if (text.ends_with('0'))
    text.pop_back();
  return priceCode() + text;
}

std::string PaymentTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("type", type)
      .Add("name", name)
      .Add("productId", productId)
      .Add("des", des)
      .Add("order", order)
      .Add("prize", prize)
      .Add("img", img)
      .Add("orgPrize", orgPrize)
      .Add("rateString", rateString)
      .Add("count", count)
      .Add("title", title)
      .Add("list_reward", list_reward)
      .Add("extra_reward", extra_reward)
      .Done();
}

// The pairs are taken by reference, so a change made by a call lands in this row.
void PaymentTable::Resolve(const TableLookup& tables) {
  for (ItemIdAndCount& item : list_reward) item.Resolve(tables);
  for (ItemIdAndCount& item : extra_reward) item.Resolve(tables);
}

void PaymentTable::TranslateText(const TextTranslator& translator) {
  for (ItemIdAndCount& item : list_reward) item.TranslateText(translator);
  for (ItemIdAndCount& item : extra_reward) item.TranslateText(translator);
}

// Returns the first fault found, the reward columns before the rate.
std::optional<CellFault> CheckCells(const kiosa::rt::Json& cells, const PaymentTable& row) {
  for (const char* column : {"list_reward", "extra_reward"}) {
    auto it = cells.find(column);
    // The cells are searched because a plain vector in the row cannot tell a missing column from
    // an empty list.
    if (it == cells.end() || it->is_null()) return CellFault{column, "the column is required (an empty list [] is allowed)"};
  }
  // The same parser as in OrgPrice, so a rate accepted here is one it can use.
  if (!row.rateString.empty() && !ParseInt32(row.rateString))
    return CellFault{"rateString", "\"" + row.rateString + "\" is not a whole number"};
  return std::nullopt;
}

}  // namespace Zun::cfg
