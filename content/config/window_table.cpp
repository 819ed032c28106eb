/*
 * Builds a window row and renders it as text. Both cover the seven main columns only: bDestroy and
 * PauseOtherUI keep their default 0 in a row built here, and ToString does not print them.
 */
#include "content/config/window_table.h"

#include "content/config/row_text.h"

namespace Zun::cfg {

WindowTable::WindowTable(std::string id, int32_t type, int32_t more, std::string des, std::string customClassName,
                         int32_t order, std::string path)
    : id(std::move(id)), type(type), more(more), des(std::move(des)), customClassName(std::move(customClassName)),
      order(order), path(std::move(path)) {}

std::string WindowTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("type", type)
      .Add("more", more)
      .Add("des", des)
      .Add("customClassName", customClassName)
      .Add("order", order)
      .Add("path", path)
      .Done();
}

}  // namespace Zun::cfg
