/*
 * Clears a list's rows and reads a row's label for the tool pages.
 */
#include "debugpanel/pages/page_rows.h"

#include <vector>

#include "debugpanel/ui/utils.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace Zun {

void DestroyRows(kiosa::SceneObject& parent) {
  // The pointers are copied first, so the loop below does not depend on the child list while rows
  // are switched off and destroyed.
  std::vector<kiosa::SceneObject*> rows;
  rows.reserve(parent.children().size());
  for (const auto& child : parent.children()) rows.push_back(child.get());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    (*it)->setActive(false);
    kiosa::destroy(*it);
  }
}

std::string RowTitle(kiosa::SceneObject& row) {
  kiosa::SceneObject* title = WID::Utils::Find(row, "text_title");
  // A missing child and a child without a Text both end in the empty string.
  const kiosa::ui::Text* text = title ? title->getComponent<kiosa::ui::Text>() : nullptr;
  return text ? text->text() : std::string();
}

}  // namespace Zun
