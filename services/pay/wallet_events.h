#pragma once
// The wallet's events as a line of text: for the executable's demo and for tests that follow the
// exact sequence a money display sees.

#include <array>
#include <string>

#include "kernel/events/t_event_args.h"

namespace Zun::Wallet {

/// Every event id the wallet raises: "ItemAddAnimStart", "ItemAddAnimEnd", "Money_Add_Gold",
/// "Money_Add_Diamond", "Money_Reduce_Gold", "Money_Reduce_Diamond".
std::array<std::string, 6> EventIds();

/// "ID P1 P2 ...": the id and each payload it carries, numbers in their shortest form
/// ("ItemAddAnimStart gold 750 0.3 250").
std::string EventText(const TEventArgs& e);

/// A balance or amount as text: "500", "2.5".
std::string AmountText(double amount);

}  // namespace Zun::Wallet
