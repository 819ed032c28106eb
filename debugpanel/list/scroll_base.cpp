#include "debugpanel/list/scroll_base.h"

#include "debugpanel/list/scroll_view.h"

namespace Zun::List {

void ScrollBase::awake() {
  if (!bInited) Init();
}

void ScrollBase::Init() {
  if (bInited) return;
  scrollView = getComponent<ScrollView>();
  bInited = true;
}

bool ScrollBase::OnRebuild(int, int) { return true; }
bool ScrollBase::OnDataChanged_ResetChangedNodes(const std::vector<int>&) { return true; }
bool ScrollBase::OnScrollValueChanged(kiosa::Vec2, int, int) { return true; }

}  // namespace Zun::List
