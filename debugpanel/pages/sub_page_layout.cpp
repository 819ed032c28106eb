/*
 * Makes the two styles of a sub-page, a column that grows with its rows and the row itself, keyed
 * by the page's root name.
 */
#include "debugpanel/pages/sub_page_layout.h"

#include "debugpanel/ui/template_support.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_vertical_layout_group.h"

namespace Zun::SubPageLayout {

using namespace WID;
using namespace WID::detail;

StyleDict Styles(const std::string& root) {
  auto page = NewStyle(Comps<kiosa::ui::VerticalLayoutGroup, kiosa::ui::ContentSizeFitter>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<kiosa::ui::VerticalLayoutGroup>(node);
    // Leaves each row the height from its own style. Three rows of 30 then make a column of 2 + 3
    // * 30 + 2 * 2 + 2 = 98.
    group.setChildControlHeight(false);
    group.setChildScaleHeight(true);
    group.setPadding({2, 2, 2, 2});
    group.setSpacing(2);
    Utils::NodeComp<kiosa::ui::ContentSizeFitter>(node).setVerticalFit(kiosa::ui::ContentSizeFitter::FitMode::PreferredSize);
  });
  page->pivot = {0.5f, 1};
  auto line = NewStyle(Comps<kiosa::ui::HorizontalLayoutGroup>(),
                       [](EleNode& node) { Utils::NodeComp<kiosa::ui::HorizontalLayoutGroup>(node).setSpacing(2); });
  line->size = {0, 30};
  line->pivot = {0.5f, 1};
  // For a root "Page" the keys are "Page" and "Page/LineLayout", so the row style is tied to its
  // page's name.
  return {{root, page}, {root + "/LineLayout", line}};
}

}  // namespace Zun::SubPageLayout
