// "list": 10,000 records in a screen-filling list that keeps row objects only for the rows in
// view; ten frames in it scrolls to the middle.

#include <memory>
#include <string>

#include "app/demo/demo.h"
#include "content/config/data_base.h"
#include "debugpanel/list/scroll_area.h"
#include "debugpanel/list/scroll_only_visible.h"
#include "debugpanel/list/scroll_view.h"
#include "debugpanel/ui/ele_style.h"
#include "debugpanel/ui/utils.h"
#include "engine/rt/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using Zun::List::ScrollView;
using Zun::WID::Utils;

constexpr int kRecords = 10000;
constexpr int kScrollTarget = 5000;
constexpr int kScrollFrame = 10;
constexpr float kRowHeight = 40;

// The list holds its records through a base type; this adds the one text that a row shows.
struct RowRecord : Zun::cfg::DataBase {
  explicit RowRecord(std::string t) : text(std::move(t)) {}
  std::string text;
};

class ListDemo final : public Demo {
 public:
  // Builds the list in order: scroll area, row template, view, then the records. The callback is
  // set before the records are added, so it is in place for the first rows to be filled.
  void start(DemoContext& context) override {
    kiosa::SceneObject& canvas = createDemoCanvas("ListDemo");
    const Zun::List::ScrollArea area = Zun::List::CreateScrollArea("List", canvas, true);
    Utils::AnchoredFillUp(static_cast<kiosa::ui::RectTransform&>(area.scroll.transform()));
    area.scroll.gameObject().addComponent<kiosa::ui::Image>()->setColor({0.1f, 0.1f, 0.15f, 1});

    auto row = std::make_shared<Zun::WID::EleStyle>();
    // The width is taken from the screen once, at the start, so a later resize does not change it.
    row->size = {static_cast<float>(context.player().screen().width), kRowHeight};
    const Zun::WID::StyleDict styles{{"*", row}};
    Utils::GenerateNodes({Zun::WID::EleStyle::LabelLayout("row")}, &styles, area.content.gameObject());
    // The node just generated from the style is looked up by name and serves as the template for
    // the rows.
    auto& templ = Utils::FindComp<kiosa::ui::RectTransform>(area.content.gameObject(), "LabelLayout");

    const ScrollView::ComponentTypes types{&kiosa::rt::registry().get<Zun::List::ScrollOnlyVisible>()};
    view_ = &ScrollView::CreateScrollViewFromScrollRect(area.scroll, templ, {}, types);
    // The unchecked cast holds because this demo puts only RowRecord objects into the list. The
    // lambda captures nothing, so it does not depend on the demo's lifetime.
    view_->UpdateNodeDataAndIndexCallBack = [](Zun::List::ScrollViewNodeBase& node, const ScrollView::Record& r) {
      Utils::FindComp<kiosa::ui::Text>(node.gameObject(), "text_title").setText(static_cast<const RowRecord&>(*r).text);
    };
    ScrollView::DataList::ItemList records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) records.push_back(std::make_shared<RowRecord>("row " + std::to_string(i)));
    view_->dataList->AddItemDataToSourceEnd(records);
  }

  void frame(DemoContext&) override {
    // The counter passes the target value once, so the scroll is asked for on the tenth call and
    // not repeated.
    if (++frames_ == kScrollFrame && view_) view_->ScrollTo(kScrollTarget, false);
  }

  void end(DemoContext& context) override {
    if (!view_) return;
    int rowObjects = 0;
    for (const auto& child : view_->contentRect->gameObject().children())
      rowObjects += child->getComponent<Zun::List::ScrollViewNodeBase>() != nullptr;
    // Start and end begin as an empty range, with the end one below the start.
    int S = 0, E = -1;
    view_->calcNewStartAndEndIndex(S, E);
    context.say(std::to_string(view_->dataList->iCurDataListCount()) + " records, " + std::to_string(rowObjects) +
                " row objects, range " + std::to_string(S) + "-" + std::to_string(E));
  }

 private:
  // Set in start() and not owned here; frame() and end() check it for null before use.
  ScrollView* view_ = nullptr;
  int frames_ = 0;
};

}  // namespace

std::unique_ptr<Demo> makeListDemo() { return std::make_unique<ListDemo>(); }
