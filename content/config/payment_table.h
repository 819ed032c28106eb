#pragma once
// A row of "tbpayment": one store product, keyed by its store product id. The payment service
// rewrites `prize`, `priceAmount` and `orgPrize` when the store's product list arrives.

#include <cstdint>
#include <string>
#include <vector>

#include "content/config/bean_base.h"
#include "content/config/cell_fault.h"
#include "content/config/item_id_and_count.h"

namespace Zun::cfg {

class PaymentTable : public BeanBase {
 public:
  static constexpr int32_t kTypeId = -343359096;

  PaymentTable() = default;
  PaymentTable(std::string id, std::string type, std::string name, std::string productId, std::string des,
               int32_t order, std::string prize, std::string img, std::string orgPrize, std::string rateString,
               int32_t count, std::string title, std::vector<ItemIdAndCount> list_reward,
               std::vector<ItemIdAndCount> extra_reward);

  std::string id;
  std::string type;
  std::string name;
  /// Store product id; the table key.
  std::string productId;
  std::string des;
  int32_t order = 0;
  /// Price text shown to the player.
  std::string prize;
  std::string img;
  /// Pre-discount price text.
  std::string orgPrize;
  /// Whole number: the pre-discount price as a percentage of the store price; "" for none.
  std::string rateString;
  int32_t count = 0;
  std::string title;
  /// Rewards; the column must be present in the file (it may be empty).
  std::vector<ItemIdAndCount> list_reward;
  std::vector<ItemIdAndCount> extra_reward;

  /// The store's price in millionths of the currency unit.
  int64_t priceAmount = 0;

  /// `prize` without its points and decimal digits: the currency sign or code. Each read writes
  /// the engine log line "priceCode:" and the result.
  std::string priceCode() const;
  /// The pre-discount price: priceCode and the store price times rateString per cent, with two
  /// decimals, ".00" or one trailing "0" dropped; "" when rateString is empty.
  std::string OrgPrice() const;

  int32_t GetTypeId() const override { return kTypeId; }
  std::string ToString() const override;
  void Resolve(const TableLookup& tables) override;
  void TranslateText(const TextTranslator& translator) override;
};

/// Both reward columns must be present (they may be empty), and a rate must be a whole number.
std::optional<CellFault> CheckCells(const kiosa::rt::Json& cells, const PaymentTable& row);

}  // namespace Zun::cfg
