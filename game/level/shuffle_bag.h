#pragma once
// A shuffle bag: each draw takes a uniformly random element out of the bag (the player's seeded
// source), refilling it with first, first + 1, ..., first + count - 1 when it is empty. So every
// value comes once, in random order, before any repeats.

#include <string_view>
#include <vector>

/// The drawn value; `first` after an Error naming the bag when the refill would be empty.
int DrawFromBag(std::vector<int>& bag, int first, int count, std::string_view bagName);
