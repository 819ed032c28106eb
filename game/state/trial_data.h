#pragma once
// The weapon trial's state for one run of the program (never saved): the level starts counted
// for the offer, the trial gun lent for the coming level and the bonuses bought for it.
// Together, addPlayCount and Reset(false) offer the trial on the second, fourth, sixth ... start.

#include <functional>

#include "game/board/gun_info.h"

class TrialData {
 public:
  static TrialData& instance();
  /// A fresh state (fixtures; a run of the program starts with one).
  static void ResetInstance();

  /// Level starts counted for the offer.
  int cur_play_count = 0;
  /// Shop row id of the trial gun; 0 = none.
  int cur_trial_id = 0;
  /// The action that starts the level.
  std::function<void()> callBack;
  /// Bonuses bought for the coming level.
  GunInfo gunInfo;

  /// Counts a start: the first of a pair runs `action` at once, the second opens
  /// "LayerWeaponTrial" with GetTrialId() as user data (the level starts when it hides).
  void addPlayCount(std::function<void()> action);
  /// Drops the bonuses, the action and the trial gun (queues "trial_id_change"); the count goes
  /// back to 0 when `bAll` or after an offer.
  void Reset(bool bAll);
  /// A random shop row that is not owned, unlocked and listed as a trial gun; 0 when none is.
  int GetTrialId() const;
};
