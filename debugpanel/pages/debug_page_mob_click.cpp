/*
 * Shows the tally held by MobClickCpp as two columns of rows and rebuilds them on demand. GetNode
 * describes the tree and GetStyles its looks, keyed by the same node names; ExOperation then looks
 * up the built containers and toggle groups that the other methods work on. RefreshLeftNodes
 * filters the events by bPluginMobClick and draws one toggle per event, noting in
 * dEventMap_toggleGoHash2EvName which toggle stands for which event id. Rows have no click
 * handler: update() polls the toggle group and hands a newly chosen event to RefreshRightNodes.
 * Replacing the left rows also empties the right column, since the chosen toggle goes with them.
 */
#include "debugpanel/pages/debug_page_mob_click.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "debugpanel/pages/page_rows.h"
#include "debugpanel/pages/page_styles.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/builder_names.h"
#include "debugpanel/ui/template_support.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {

using namespace BuilderNames;

namespace {

// Words left out of shown names only. The maps and lookups keep the full ids and labels.
constexpr std::array<std::string_view, 3> kRemovedWords{"ruvodirade", "zezivuziv", "ziradizeveduze"};
// Paths below the page's root object, spelled with the node names from GetNode; a node renamed
// there must be renamed here and in GetStyles too.
constexpr const char* kLeft = "Scroll Viewer/Viewport/LogContainer/LeftLayout";
constexpr const char* kRight = "Scroll Viewer/Viewport/LogContainer/RightLayout";

/// A white centred text of `size` whose preferred width is `width`.
std::shared_ptr<EleStyle> WidthText(int size, float width) {
  // InitTextComp is handed the text the node already has, so applying this style keeps a text that
  // was set earlier. TextCell relies on that.
  return NewStyle(Comps<Text, LayoutElement>(), [size, width](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), kWhiteText, Utils::NodeComp<Text>(node).text(), TextAnchor::MiddleCenter,
                        false, size, false);
    Utils::NodeComp<LayoutElement>(node).setPreferredWidth(width);
  });
}

// A text node that brings its own style, so RowStyles needs no entry for it. `width` has to equal
// the width of the heading above it, or the columns no longer line up.
EleNodePtr TextCell(const std::string& name, const std::string& text, float width, int size) {
  auto node = MakeNode(name);
  node->defStyle = WidthText(size, width);
  // The capture copies the old exOperation before the assignment replaces it, so op is the step
  // from WidthText and not this lambda calling itself. The text goes in first, and op then formats
  // it and keeps it.
  node->defStyle->exOperation = [op = node->defStyle->exOperation, text](EleNode& n) {
    Utils::NodeComp<Text>(n).setText(text);
    op(n);
  };
  return node;
}

// Styles shared by the rows of both columns, with paths starting at the row's own node. Right-hand
// rows have no ToggleLayout child and use just the LineLayout entry.
StyleDict RowStyles() {
  auto line = NewStyle(Comps<HorizontalLayoutGroup>(), {});
  line->size = {0, 45};
  line->pivot = {0, 1};
  // The event toggle takes 248 units, as its heading does; with the 52 of the total beside it that
  // makes the 300 given to the left column. A ContentSizeFitter would size the toggle by its
  // content and work against that width, so it is removed where there is one.
  auto toggle = NewStyle(Comps<LayoutElement>(), [](EleNode& node) {
    Utils::NodeComp<LayoutElement>(node).setPreferredWidth(248);
    if (auto* fitter = Utils::NodeObject(node).getComponent<ContentSizeFitter>()) kiosa::destroy(fitter);
  });
  toggle->pivot = {0, 1};
  // With the fitter gone the title no longer grows with its text, so text taller than the box is
  // drawn past its edge instead of being cut.
  auto title = NewStyle({}, [](EleNode& node) {
    if (auto* fitter = Utils::NodeObject(node).getComponent<ContentSizeFitter>()) kiosa::destroy(fitter);
    Utils::NodeComp<Text>(node).setVerticalOverflow(kiosa::ui::VerticalWrapMode::Overflow);
  });
  return {{"LineLayout", line}, {"LineLayout/ToggleLayout", toggle}, {"LineLayout/ToggleLayout/text_title", title}};
}

}  // namespace

// Walks the text once: at each position a matching word is skipped whole, otherwise one character
// is copied. In "level_zezivuziv_3" the match at index 6 moves i on by 9 to 15, which gives
// "level__3". Text that only forms a word once another has been taken out stays, because the
// output is not searched again. Two different ids can end up with the same shown name, so the
// result must not serve as a key.
std::string DebugPageMobClick::DisplayedName(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool removed = false;
    // Near the end substr returns fewer characters than the word has, so the comparison fails and
    // nothing is read past the text.
    for (std::string_view word : kRemovedWords)
      if (std::string_view(text).substr(i, word.size()) == word) {
        i += word.size();
        removed = true;
        break;
      }
    if (!removed) out += text[i++];
  }
  return out;
}

// Asks for the module at each use instead of storing it. The result can be null, and callers test
// for that before using it.
MobClickCpp* DebugPageMobClick::MobClick() { return ModuleEntry::GetModuleInternal<MobClickCpp>(); }

EleNodePtr DebugPageMobClick::GetNode() {
  // The callbacks hold a handle, not `this`, so one that runs after the page has been destroyed
  // finds null and does nothing.
  const kiosa::Handle<DebugPageMobClick> self(this);
  // Wraps an action on the page as a callback. The variadic arguments let one wrapper serve
  // buttons, which pass nothing, and toggles, which pass their new state.
  auto call = [self](auto action) {
    return [self, action](auto... args) {
      if (DebugPageMobClick* page = self.get()) action(*page, args...);
    };
  };
  const auto& base = DebugPanelMainPanel::baseBtnStyle;
  auto title = MakeNode("LineLayoutTitle", {EleStyle::TitleLineLayout(sName(), 30, {0, 0, 0, 1}, {1, 1, 1, 1}, "TitleLineLayout"),
                                            EleStyle::ButtonLayout("关闭", call([](DebugPageMobClick& p) { p.OnBtnClose(); }),
                                                                   "btn_close")});
  // The title line and this one are siblings with the same name and therefore the same style path;
  // their children btn_close and Content have paths of their own. Both toggles write
  // bPluginMobClick, the main one inverted, so switching from one to the other leaves the same
  // value whichever handler runs last. They get no group here because the group component comes
  // with the styles; ExOperation joins them to it.
  auto filters = MakeNode(
      "LineLayoutTitle",
      {MakeNode("Content",
                {EleStyle::ToggleLayout("主包事件", true, true, call([](DebugPageMobClick& p, bool isOn) {
                                          p.bPluginMobClick = !isOn;
                                          p.RefreshLeftNodes();
                                        }),
                                        nullptr, "ToggleLayoutMain", 18),
                 EleStyle::ToggleLayout("插件事件", false, true, call([](DebugPageMobClick& p, bool isOn) {
                                          p.bPluginMobClick = isOn;
                                          p.RefreshLeftNodes();
                                        }),
                                        nullptr, "ToggleLayoutPlugin", 18),
                 PreStyleHelp::ButtonLayout(base, "刷新事件", call([](DebugPageMobClick& p) { p.RefreshLeftNodes(); }), "ButtonLayout"),
                 PreStyleHelp::ButtonLayout(base, "清理事件", call([](DebugPageMobClick& p) { p.OnClearEvents(); }), "ButtonLayout")})});
  // These four names are matched again by the headers table in GetStyles, which supplies their
  // texts and widths.
  auto header = MakeNode("ListHeader", {MakeNode("text_eventId"), MakeNode("text_totalNum"), MakeNode("text_tab"), MakeNode("text_num")});
  auto bar = MakeNode("Scrollbar Vertical", {MakeNode("Sliding Area", {MakeNode("Handle")})});
  auto scroll = MakeNode("Scroll Viewer",
                         {MakeNode("Viewport", {MakeNode("LogContainer", {MakeNode("LeftLayout"), MakeNode("RightLayout")})}), bar});
  return MakeNode("SubPage_MobClick", {title, filters, header, scroll});
}

// Keys are full paths from the root node, so they have to follow the names and nesting in GetNode.
// The shared_ptr styles are only described here; their lambdas run later on the built nodes.
StyleDict DebugPageMobClick::GetStyles() {
  const std::string root = "SubPage_MobClick";
  const std::string view = root + "/Scroll Viewer";
  auto page = FillStyle(Comps<Image, VerticalLayoutGroup>(), [](EleNode& node) {
    Utils::NodeComp<Image>(node).setColor({0, 0, 0, 0.9f});
    PageStyles::PageColumn(Utils::NodeComp<VerticalLayoutGroup>(node));
  });
  page->styleEx = Placement({0, 0}, {1, 1}, {50, 50}, {-50, -50});
  auto titleLine = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(),
                            [](EleNode& node) { Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2); });
  titleLine->size = {0, 30};
  titleLine->pivot = {0, 1};
  // The ToggleGroup added here is the one ExOperation fetches as toggleGroupBtn for the two filter
  // toggles.
  auto filters = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement, kiosa::ui::ToggleGroup>(), [](EleNode& node) {
    Utils::NodeComp<HorizontalLayoutGroup>(node).setSpacing(2);
    Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(30);
    Utils::NodeComp<kiosa::ui::ToggleGroup>(node).setAllowSwitchOff(true);
  });
  filters->pivot = {0, 1};
  auto header = NewStyle(Comps<HorizontalLayoutGroup, LayoutElement>(), [](EleNode& node) {
    auto& group = Utils::NodeComp<HorizontalLayoutGroup>(node);
    group.setChildAlignment(TextAnchor::MiddleLeft);
    group.setSpacing(2);
    Utils::NodeComp<LayoutElement>(node).setMinHeight(30);
  });
  header->size = {0, 30};
  header->pivot = {0, 1};
  // The list takes the height that the lines above it leave over, hence the large flexible height.
  // The lambda looks up the viewport, the content and the scrollbar below this node, so those
  // children and their components must exist when it runs.
  auto scroller = NewStyle(Comps<LayoutElement, kiosa::ui::ScrollRect>(), [](EleNode& node) {
    Utils::NodeComp<LayoutElement>(node).setFlexibleHeight(999);
    auto& area = Utils::NodeComp<kiosa::ui::ScrollRect>(node);
    kiosa::SceneObject& go = Utils::NodeObject(node);
    area.setContent(&Utils::FindComp<RectTransform>(go, "Viewport/LogContainer"));
    area.setViewport(&Utils::FindComp<RectTransform>(go, "Viewport"));
    area.setVerticalScrollbar(&Utils::FindComp<kiosa::ui::Scrollbar>(go, "Scrollbar Vertical"));
    area.setVerticalScrollbarVisibility(kiosa::ui::ScrollbarVisibility::AutoHide);
    area.setHorizontal(false);
  });
  auto viewport = MaskedViewportStyle();
  viewport->pivot = {0, 1};
  auto bar = PageStyles::VerticalBarStyle();
  auto sliding = FillStyle({}, {});
  auto handle = FillStyle(Comps<Image>(), [](EleNode& node) { Utils::NodeComp<Image>(node).setColor({1, 0, 0, 1}); });
  // LogContainer is the scrolled content. Fitting its height to its columns makes it grow with the
  // rows; without that it would keep the viewport's height and there would be nothing to scroll.
  auto container = FillStyle(Comps<HorizontalLayoutGroup, ContentSizeFitter>(), [](EleNode& node) {
    Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  });
  container->pivot = {0, 1};
  // The component list and the lambda both branch on `left` and have to agree: only the left
  // column has a ToggleGroup and only the right one a ContentSizeFitter, and each branch fetches
  // just the one it added.
  auto column = [](float preferredWidth, bool left) {
    EleStyle::ComponentList comps = left ? Comps<VerticalLayoutGroup, LayoutElement, kiosa::ui::ToggleGroup>()
                                         : Comps<VerticalLayoutGroup, ContentSizeFitter, LayoutElement>();
    auto style = NewStyle(std::move(comps), [preferredWidth, left](EleNode& node) {
      auto& group = Utils::NodeComp<VerticalLayoutGroup>(node);
      group.setChildForceExpandHeight(false);
      // The group leaves heights alone, so each row keeps the 45 units set in RowStyles.
      group.setChildControlHeight(false);
      if (left) {
        group.setChildScaleHeight(true);
        // A click on the chosen row may switch it off and leave none chosen; update() then returns
        // early and the right column keeps its rows.
        Utils::NodeComp<kiosa::ui::ToggleGroup>(node).setAllowSwitchOff(true);
      } else {
        Utils::NodeComp<ContentSizeFitter>(node).setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
      }
      auto& element = Utils::NodeComp<LayoutElement>(node);
      element.setFlexibleWidth(1);
      element.setPreferredWidth(preferredWidth);
    });
    style->size = {0, left ? 30.0f : 0.0f};
    style->pivot = {0, 1};
    return style;
  };
  StyleDict styles{{root, page},
                   {root + "/LineLayoutTitle", titleLine},
                   {root + "/LineLayoutTitle/Content", filters},
                   {root + "/LineLayoutTitle/btn_close", PageStyles::TopRightCloseButton()},
                   {root + "/ListHeader", header},
                   {view, scroller},
                   {view + "/Viewport", viewport},
                   {view + "/Scrollbar Vertical", bar},
                   {view + "/Scrollbar Vertical/Sliding Area", sliding},
                   {view + "/Scrollbar Vertical/Sliding Area/Handle", handle},
                   {view + "/Viewport/LogContainer", container},
                   {view + "/Viewport/LogContainer/LeftLayout", column(300, true)},
                   {view + "/Viewport/LogContainer/RightLayout", column(280, false)}};
  // Heading texts and widths. The widths 248, 52, 238 and 52 repeat those of the row cells in
  // RowStyles, GenerateLeftNodeLine and GenerateRightNodeLine, and have to change together with
  // them.
  const std::pair<const char*, std::pair<const char*, float>> headers[] = {{"text_eventId", {"EventID", 248}},
                                                                           {"text_totalNum", {"总数", 52}},
                                                                           {"text_tab", {"事件标签", 238}},
                                                                           {"text_num", {"数量", 52}}};
  for (const auto& [name, label] : headers) {
    auto style = WidthText(18, label.second);
    // The text is copied into a std::string, so the lambda does not depend on the local table once
    // GetStyles has returned.
    style->exOperation = [text = std::string(label.first), op = style->exOperation](EleNode& node) {
      op(node);
      Utils::NodeComp<Text>(node).setText(text);
    };
    styles.insert({root + "/ListHeader/" + name, style});
  }
  return styles;
}

// Runs on the built tree, since each lookup needs its node and component in place. The handles
// filled here are what the refresh methods use, so they must be set before the first refresh.
void DebugPageMobClick::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  LeftContainer = &Utils::FindComp<RectTransform>(root, kLeft);
  toggleGroup = &Utils::FindComp<kiosa::ui::ToggleGroup>(root, kLeft);
  RightContainer = &Utils::FindComp<RectTransform>(root, kRight);
  toggleGroupBtn = &Utils::FindComp<kiosa::ui::ToggleGroup>(root, "LineLayoutTitle/Content");
  // In one group, switching one filter on switches the other off, whose own handler then runs as
  // well.
  for (const char* path : {"LineLayoutTitle/Content/ToggleLayoutMain", "LineLayoutTitle/Content/ToggleLayoutPlugin"})
    Utils::FindComp<kiosa::ui::Toggle>(root, path).setGroup(toggleGroupBtn.get());
  // Draws the whole tally, main and plug-in events alike. start() replaces these rows with the
  // filtered list through RefreshLeftNodes.
  if (MobClickCpp* mobClick = MobClick()) GenerateLeftNodeLine(LeftContainer->gameObject(), &mobClick->GetSimulationMap());
  // Lays the page out at once, so sizes are right without waiting for the next layout pass.
  kiosa::ui::LayoutRebuilder::forceRebuildLayoutImmediate(static_cast<RectTransform&>(root.transform()));
}

// Compares the active toggle's object id with the last one handled, so the right column is rebuilt
// once per selection and not on every frame. New counts for an event that stays selected therefore
// do not appear by themselves.
void DebugPageMobClick::update() {
  kiosa::ui::ToggleGroup* group = toggleGroup.get();
  if (!group || !group->anyTogglesOn()) return;
  kiosa::ui::Toggle* first = KiosaExtension::GetActiveTogglesByZero(*group);
  if (!first) return;
  const int64_t hash = first->gameObject().instanceId();
  if (hash == curSelectedEventNodeHash) return;
  // Stored before the lookup, so a toggle that is not in the map is passed over once and not
  // searched for again each frame.
  curSelectedEventNodeHash = hash;
  if (auto it = dEventMap_toggleGoHash2EvName.find(hash); it != dEventMap_toggleGoHash2EvName.end()) RefreshRightNodes(it->second);
}

// Rebuilds the left column from the present tally and empties the right one. It copies the
// matching events into `shown`, because GenerateLeftNodeLine draws everything it is given.
void DebugPageMobClick::RefreshLeftNodes() {
  ClearLayoutNodes(LeftContainer.get());
  MobClickCpp* mobClick = MobClick();
  if (mobClick && LeftContainer) {
    // With no package the name is empty. Each id starts with an empty string, so all events then
    // count as plug-in events and the main list has no rows.
    const std::string app = zun::package() ? zun::package()->GetCurrentName() : std::string();
    EventMap shown;
    for (const auto& [id, labels] : mobClick->GetSimulationMap())
      if (std::string_view(id).starts_with(app) == bPluginMobClick) shown[id] = labels;
    GenerateLeftNodeLine(LeftContainer->gameObject(), &shown);
  }
  // An empty event name means no selection, which leaves the right column without rows.
  RefreshRightNodes("");
}

// Adds rows without removing old ones, so a caller that redraws must clear the container first.
// The toggle map starts afresh and holds just the rows of this call; a null map changes nothing.
void DebugPageMobClick::GenerateLeftNodeLine(kiosa::SceneObject& parent, const EventMap* map) {
  if (!map) return;
  dEventMap_toggleGoHash2EvName.clear();
  kiosa::ui::ToggleGroup* group = toggleGroup.get();
  const StyleDict styles = RowStyles();
  for (const auto& [id, labels] : *map) {
    auto line = MakeNode("LineLayout", {EleStyle::ToggleLayout(DisplayedName(id), "", false, false, {}, group, "ToggleLayout", 18),
                                        TextCell("text_totalNum", std::to_string(labels.size()), 52, 16)});
    Utils::GenerateNodes({line}, &styles, parent);
    // The key is the id of the object carrying the Toggle, the same one update() reads, not that
    // of the row. line->go is used only after GenerateNodes has built the row. The value is the
    // unshortened id, which RefreshRightNodes needs to find the event.
    dEventMap_toggleGoHash2EvName[Utils::FindChecked(*line->go, "ToggleLayout").instanceId()] = id;
  }
}

// Old rows go first, even when no module is found. An empty or unknown event gives an empty map
// and so no rows.
void DebugPageMobClick::RefreshRightNodes(const std::string& sEvent) {
  ClearLayoutNodes(RightContainer.get());
  MobClickCpp* mobClick = MobClick();
  if (!mobClick) return;
  const LabelMap* labels = sEvent.empty() ? nullptr : mobClick->GetSimulationMap().find(sEvent);
  // A copy of the labels, so later counting does not change what m_dCurEventInfo holds until the
  // next refresh.
  m_dCurEventInfo = labels ? *labels : LabelMap{};
  if (RightContainer) GenerateRightNodeLine(RightContainer->gameObject(), *m_dCurEventInfo);
}

void DebugPageMobClick::GenerateRightNodeLine(kiosa::SceneObject& parent, const LabelMap& labels) {
  const StyleDict styles = RowStyles();
  for (const auto& [label, count] : labels) {
    auto line = MakeNode("LineLayout", {TextCell("text_tab", DisplayedName(label), 238, 16), TextCell("text_num", std::to_string(count), 52, 16)});
    Utils::GenerateNodes({line}, &styles, parent);
  }
}

// Empties the tally and the display together. The toggle map is cleared too, since its keys name
// rows that are being destroyed. m_dCurEventInfo is left without a value here, while
// RefreshRightNodes("") leaves an empty map in it.
void DebugPageMobClick::OnClearEvents() {
  if (MobClickCpp* mobClick = MobClick()) mobClick->ResetSimulation();
  m_dCurEventInfo.reset();
  ClearLayoutNodes(LeftContainer.get());
  ClearLayoutNodes(RightContainer.get());
  dEventMap_toggleGoHash2EvName.clear();
}

// Accepts null, so callers can pass a handle's result without testing it.
void DebugPageMobClick::ClearLayoutNodes(RectTransform* container) {
  if (container) DestroyRows(container->gameObject());
}

void DebugPageMobClick::OnBtnClose() { kiosa::destroy(&gameObject()); }

}  // namespace Zun
