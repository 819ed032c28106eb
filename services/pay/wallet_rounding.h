#pragma once
// The wallet's two roundings to whole numbers.

#include <cmath>

#include "kernel/utils/t_math.h"

namespace Zun::Wallet {

/// The amount as "f0" formats it: halves away from zero (not printf's halves to even).
inline double RoundF0(double amount) { return std::round(amount); }

/// The balance setter's rounding: halves to the even neighbour.
inline double RoundHalfEven(double value) { return TMath::RoundHalfEven(value, 0); }

}  // namespace Zun::Wallet
