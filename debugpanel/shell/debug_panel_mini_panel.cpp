/*
 * Shows exception, error and warning counts and the frame rate in a small box that can be dragged,
 * and opens the main window when clicked. The row table drives both the nodes and their styles;
 * ExOperation then keeps handles to the number texts, which update rewrites. The counts are read
 * straight from the debug module's counters, not from its count table, so they do not depend on
 * that table's timing.
 */
#include "debugpanel/shell/debug_panel_mini_panel.h"

#include <cstdio>
#include <memory>

#include "debugpanel/shell/debug_module.h"
#include "debugpanel/shell/dragable_ui.h"
#include "debugpanel/ui/template_support.h"
#include "engine/core/player.h"
#include "engine/ui/image.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::Text;
using kiosa::ui::TextAnchor;

namespace {

constexpr Color32 kRed{255, 93, 93, 255};
constexpr Color32 kYellow{255, 221, 107, 255};

struct Row {
  const char* name;
  const char* label;
  Color32 color;
};
// One entry yields a row object with a label and a number. The order here is the order on screen,
// and ExOperation finds the rows by these names, so a new row also needs a handle there and a line
// in update.
constexpr Row kRows[] = {
    {"Text_Except", "异常", kRed}, {"Text_Err", "错误", kRed}, {"Text_Warn", "警告", kYellow}, {"Text_FPS", "帧数", kWhiteText}};

std::shared_ptr<EleStyle> TextStyle(Color32 color, std::string content, TextAnchor alignment) {
  return FillStyle(Comps<Text>(), [color, content = std::move(content), alignment](EleNode& node) {
    Utils::InitTextComp(Utils::NodeComp<Text>(node), color, content, alignment, false, 18, false);
  });
}

}  // namespace

EleNodePtr DebugPanelMiniPanel::GetNode() {
  EleNode::ChildList rows;
  for (const Row& row : kRows) rows.push_back(MakeNode(row.name, {MakeNode("text_label"), MakeNode("text_num")}));
  return MakeNode(sName(), {MakeNode("img_bg"), MakeNode("ContentLayout", std::move(rows))});
}

StyleDict DebugPanelMiniPanel::GetStyles() {
  auto root = std::make_shared<EleStyle>();
  root->pivot = {0, 0};
  root->styleEx = Placement({1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 130});
  StyleDict styles{
      {"MiniPanel", root},
      {"MiniPanel/img_bg",
       FillStyle(Comps<kiosa::ui::Image>(),
                 [](EleNode& node) { Utils::NodeComp<kiosa::ui::Image>(node).setColor({0, 0, 0, 0.45f}); })},
      {"MiniPanel/ContentLayout", FillStyle(Comps<kiosa::ui::VerticalLayoutGroup>(), [](EleNode& node) {
         auto& group = Utils::NodeComp<kiosa::ui::VerticalLayoutGroup>(node);
         group.setChildAlignment(TextAnchor::UpperCenter);
         group.setPadding({10, 10, 0, 0});
       })},
  };
  for (const Row& row : kRows) {
    const std::string path = std::string("MiniPanel/ContentLayout/") + row.name;
    styles[path + "/text_label"] = TextStyle(row.color, row.label, TextAnchor::MiddleLeft);
    // The zero stays visible until update first writes a real value.
    styles[path + "/text_num"] = TextStyle(row.color, "0", TextAnchor::MiddleRight);
  }
  return styles;
}

void DebugPanelMiniPanel::ExOperation() {
  kiosa::SceneObject& root = gameObject();
  textErr = &Utils::FindComp<Text>(root, "ContentLayout/Text_Err/text_num");
  textExcept = &Utils::FindComp<Text>(root, "ContentLayout/Text_Except/text_num");
  textWarn = &Utils::FindComp<Text>(root, "ContentLayout/Text_Warn/text_num");
  textFPS = &Utils::FindComp<Text>(root, "ContentLayout/Text_FPS/text_num");
}

void DebugPanelMiniPanel::awake() {
  DragableUI& drag = KiosaExtension::GetOrAddComponent<DragableUI>(gameObject());
  drag.bScreenRangeLimit = true;
  dragableUI = &drag;
  // The pointer is fetched once and kept; update and onPointerClick do nothing with the module
  // when it is null.
  debug = ModuleEntry::GetModuleInternal<DebugModule>();
}

void DebugPanelMiniPanel::update() {
  if (!zun::bHasInstance() || !debug) return;
  const kiosa::FrameTime& time = kiosa::Player::current().time();
  m_frameTime += time.deltaTime;
  // Counts are rewritten after more than one second of scaled time, so they stand still while
  // deltaTime is 0. The frame rate below is rewritten on every update.
  if (m_frameTime > 1.0f) {
    if (Text* t = textErr.get()) t->setText(std::to_string(debug->iErrorCount));
    if (Text* t = textExcept.get()) t->setText(std::to_string(debug->iExceptCount));
    if (Text* t = textWarn.get()) t->setText(std::to_string(debug->iWarningCount));
    m_frameTime = 0;
  }
  m_FpsCounter.Update(time.deltaTime, time.unscaledDeltaTime);
  if (Text* t = textFPS.get()) {
    char text[32];
    // One decimal is kept, so 59.94 reads 59.9; snprintf cuts the text rather than write past the
    // buffer.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(m_FpsCounter.CurrentFps()));
    t->setText(text);
  }
}

void DebugPanelMiniPanel::onPointerClick(kiosa::ui::PointerEventData&) {
  const DragableUI* drag = dragableUI.get();
  // A click that arrives while a drag is still marked is ignored, so moving the box does not also
  // open the main window. Without a drag component every click counts.
  if (debug && !(drag && drag->bOnDrag)) debug->onTogglePanel();
}

}  // namespace Zun
