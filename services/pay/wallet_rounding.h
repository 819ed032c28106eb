#pragma once
// The wallet's two roundings to whole numbers.

#include <cmath>

#include "kernel/utils/t_math.h"

namespace Zun::Wallet {

/// The amount as the "f0" format writes it: halves away from zero (2.5 -> 3, -2.5 -> -3), written
/// out here because printf's "%.0f" rounds halves to even.
inline double RoundF0(double amount) {
  const double whole = std::trunc(amount);
  const double fraction = amount - whole;  // exact for doubles
  if (std::fabs(fraction) >= 0.5) return whole + (amount < 0 ? -1.0 : 1.0);
  return whole;
}

/// The balance setter's rounding: halves to the even neighbour.
inline double RoundHalfEven(double value) { return TMath::RoundHalfEven(value, 0); }

}  // namespace Zun::Wallet
