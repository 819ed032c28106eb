/*
 * Advances each clock by the frame time it is given and keeps the thresholds between calls.
 */
#include "game/startup/play_clocks.h"

void play_clocks::countInterstitial(float dt, int interval, bool& adFlag) {
  if (adFlag) return;
  cur_ad_time += dt;
  if (cur_ad_time >= static_cast<float>(interval)) {
    adFlag = true;
    cur_ad_time = 0;
  }
}

std::optional<play_time_report> play_clocks::countPlayTime(float dt) {
  constexpr int kLast = static_cast<int>(lTimeGroup.size()) - 1;
  if (iMobClickIndex > kLast) return std::nullopt;
  fCurTimeGame += dt;
  if (fMobClickTime > fCurTimeGame) return std::nullopt;
  play_time_report report;
  // The first call reports "0-5" with value 0 and sets the next mark to 5. After "1800-3600" the
  // index is 27, so 3600 seconds gives the plain value 3600.
  if (iMobClickIndex < kLast) {
    const int i = iMobClickIndex;
    report.label = std::to_string(lTimeGroup[i]) + "-" + std::to_string(lTimeGroup[i + 1]);
    report.value = lTimeGroup[i];
    fMobClickTime = static_cast<float>(lTimeGroup[i + 1]);
    ++iMobClickIndex;
  } else {
    report.value = lTimeGroup[kLast];
    iMobClickIndex = kLast + 1;
  }
  return report;
}
