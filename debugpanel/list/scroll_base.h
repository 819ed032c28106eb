#pragma once
// Extensions of a scroll list, placed on the list's object, change how rows are held. Each hook
// answers true to let the list do its default work after it; the list and-combines the answers.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Zun::List {

class ScrollView;

class ScrollBase : public kiosa::Behaviour {
 public:
  kiosa::Handle<ScrollView> scrollView;
  bool bInited = false;

  /// Finds the list on the same object; a repeated call changes nothing.
  virtual void Init();
  virtual bool OnRebuild(int newStartIndex, int newEndIndex);
  virtual bool OnDataChanged_ResetChangedNodes(const std::vector<int>& lChangedIndex);
  virtual bool OnScrollValueChanged(kiosa::Vec2 value, int newStartIndex, int newEndIndex);

 protected:
  void awake() override;
};

}  // namespace Zun::List
