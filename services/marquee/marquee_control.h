#pragma once
// The controller of a marquee on the same object: it labels the cells with their rates, follows
// the cell under the pointer (onRateChange, lblMultiple), and stops the sweep: clicks are blocked
// for fDelayTimel seconds of real time, then the cell under the pointer is reported once through
// onPlayOverComplete and the stop's callback. A stop that finds no cell reports nothing and the
// marquee can be started again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "services/marquee/marquee_base.h"
#include "ui/node/base_node.h"

namespace Zun::Comp {

class MarqueeControl : public BaseNode {
 public:
  using RateAction = std::function<void(int)>;

  /// The origin named in the analytics label.
  std::string sMobClickOrigin;
  /// A language key, or a plain prefix, for the rate texts.
  std::string sLblPrefixOrKey = "X";
  /// The rate of each cell, in cell order.
  std::vector<int32_t> lRates;
  /// Seconds of real time between the stop and the result.
  float fDelayTimel = 0.1f;
  /// Shows the rate under the pointer; may be absent.
  kiosa::Handle<kiosa::ui::Text> lblMultiple;
  /// Called with the rate of the cell the marquee stopped on.
  RateAction onPlayOverComplete;
  /// Called with the rate under the pointer when it changes.
  RateAction onRateChange;
  kiosa::Handle<MarqueeBase> marqueeLine;
  bool bDelaying = false;
  int iCurGridIndex = -1;
  bool bNeedLanguageParam = false;
  bool bLanguage = false;

  /// Writes each cell's rate text.
  virtual void updateView();
  /// Starts the sweep unless it runs or a stop is being delayed.
  void StartRun();
  /// Stops a running sweep; after the delay the result goes to onPlayOverComplete and `callBack`.
  void StopRun(RateAction callBack = nullptr);
  /// The text of a rate: the key's language text formatted with it when the text holds a
  /// placeholder, else the language text followed by the number ("X" gives "X2").
  std::string RateText(int rate) const;

  void onClick_BtnStartPlay() { StartRun(); }
  void onClick_BtnStopPlay() { StopRun(nullptr); }

 protected:
  void zun_Awake() override;
  void zun_OnDisable() override;
  void update() override;

 private:
  kiosa::Routine reportAfterDelay(RateAction callBack);
  /// The rate of cell `index`; false when the cell has none.
  bool RateOf(int index, int& rate) const;
};

}  // namespace Zun::Comp
