#pragma once
// The four gun bonuses: the board's (from the covered cells) and the weapon trial's.

struct GunInfo {
  int power = 0;
  int bullet_count = 0;
  int shot_interval = 0;
  int income = 0;

  GunInfo& operator+=(const GunInfo& o) {
    power += o.power;
    bullet_count += o.bullet_count;
    shot_interval += o.shot_interval;
    income += o.income;
    return *this;
  }
  bool operator==(const GunInfo&) const = default;
};
