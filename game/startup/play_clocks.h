#pragma once
// The two clocks of a run: the interstitial clock, which raises the flag that an interstitial may
// be shown every `interval` seconds of counted play (and stops while the flag stays raised), and
// the play-time clock, which reports the marks of lTimeGroup as they are passed, at most one
// report per frame, and stops after the last.

#include <array>
#include <optional>
#include <string>

struct play_time_report {
  /// "a-b" for the marks up to the last; empty for the last mark, reported as the integer.
  std::string label;
  int value = 0;
  bool integer() const { return label.empty(); }
};

class play_clocks {
 public:
  static constexpr std::array<int, 28> lTimeGroup = {0,   5,   10,  15,  20,  25,  30,  45,  60,  90,
                                                     120, 150, 180, 210, 240, 300, 360, 420, 480, 540,
                                                     600, 660, 720, 780, 840, 900, 1800, 3600};

  /// The interstitial clock: counts dt while `adFlag` is clear and raises it once `interval`
  /// seconds have been counted (then counts from 0 again).
  void countInterstitial(float dt, int interval, bool& adFlag);
  /// The play-time clock: the report due this frame, if any.
  std::optional<play_time_report> countPlayTime(float dt);

  float cur_ad_time = 0;
  int iMobClickIndex = 0;
  float fCurTimeGame = 0;
  float fMobClickTime = 0;
};
