/*
 * Prints the pair under its field names alone, without the second names.
 */
#include "content/config/item_id_and_count.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

std::string ItemIdAndCount::ToString() const { return RowText().Add("itemId", itemId).Add("count", count).Done(); }

}  // namespace Zun::cfg
