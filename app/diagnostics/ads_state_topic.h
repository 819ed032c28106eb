#pragma once
// The ads' --dump-state topic: "enabled E slots S strip P" (P: hidden, top or bottom; "none"
// before any banner) and "requested F R completed F R" (interstitials, rewarded videos).

#include <string>
#include <vector>

std::vector<std::string> adsState();
