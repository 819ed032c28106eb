#pragma once
// Settings of a mini-game build. The identifiers are authored per application in the packaged
// asset; their built-in defaults are empty.

#include <cstdint>
#include <string>

#include "kernel/settings/base_scriptable_object.h"

namespace Zun {

class WechatConfig final : public BaseScriptableObject<WechatConfig> {
 public:
  bool bOpen = true;
  bool bCustomAd = true;
  std::string App_ID;
  std::string App_Name_CN;
  std::string INT_ID;
  std::string RV_ID;
  std::string RV_ID_other;
  std::string Banner1_ID;
  std::string Banner2_ID;
  std::string Banner3_ID;
  std::string Custom_one_grid_ID;
  std::string Custom_one_col_ID_Two;
  std::string Custom_one_col_ID_Three;
  std::string Custom_one_col_ID_Four;
  std::string Custom_one_row_ID;
  std::string Custom_matrix_ID;
  std::string Custom_matrix_ID_Three;
  /// Epoch seconds: 2023-08-07 16:00 UTC.
  int iUpCode_Time_Open = 1691424000;
  bool _bNextDay = false;

  /// True once more than a day (86399 s) has passed since iUpCode_Time_Open; remembered, so it
  /// stays true when the clock goes back. The clock is the Player's wall clock.
  bool IsNextDay();
  bool IsNextDay(int64_t nowEpochSeconds);
};

}  // namespace Zun
