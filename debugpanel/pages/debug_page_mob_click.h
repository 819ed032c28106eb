#pragma once
// A tool page over the main window showing the analytics tally kept in editor mode: on the left
// one row per event id with its number of distinct labels, on the right the labels of the
// selected event with their counts. Two toggles choose main-package or plug-in events (ids that
// begin with the application's name); buttons re-read and clear the tally.

#include <map>
#include <optional>
#include <string>

#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/toggle_group.h"
#include "services/analytics/mob_click_cpp.h"

namespace Zun {

class DebugPageMobClick : public DebugSubPageBase {
 public:
  using EventMap = MobClickCpp::SimulationMap;
  using LabelMap = MobClickCpp::LabelCounts;

  /// The labels and counts shown on the right; none after a clear.
  std::optional<LabelMap> m_dCurEventInfo;
  kiosa::Handle<kiosa::ui::RectTransform> LeftContainer;
  kiosa::Handle<kiosa::ui::RectTransform> RightContainer;
  std::map<int64_t, std::string> dEventMap_toggleGoHash2EvName;
  kiosa::Handle<kiosa::ui::ToggleGroup> toggleGroup;
  kiosa::Handle<kiosa::ui::ToggleGroup> toggleGroupBtn;
  int64_t curSelectedEventNodeHash = 0;
  bool bPluginMobClick = false;

  std::string sName() const override { return "统计"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;
  void start() override { RefreshLeftNodes(); }
  void update() override;

  void RefreshLeftNodes();
  void RefreshRightNodes(const std::string& sEvent);
  void GenerateLeftNodeLine(kiosa::SceneObject& parent, const EventMap* map);
  void GenerateRightNodeLine(kiosa::SceneObject& parent, const LabelMap& labels);
  void OnClearEvents();
  void ClearLayoutNodes(kiosa::ui::RectTransform* container);
  void OnBtnClose();

  /// `text` with every "ruvodirade", "zezivuziv" and "ziradizeveduze" taken out, left to right.
  static std::string DisplayedName(const std::string& text);

 private:
  static MobClickCpp* MobClick();
};

}  // namespace Zun
