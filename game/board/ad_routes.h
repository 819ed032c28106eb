#pragma once
// The two ad routes the merge panel's buttons use: a rewarded video (a success and a failure
// operation) and an interstitial (one callback with the outcome, asked with a tip and past the
// remove-ads switch). They go to the ads module unless a test set its own route; without either, a
// video fails and an interstitial reports false, so a reward is never given for an ad that did
// not play.

#include <functional>

namespace game_ads {

using Operation = std::function<void()>;
using Outcome = std::function<void(bool)>;

struct Routes {
  std::function<void(Operation success, Operation failure)> video;
  std::function<void(Outcome outcome)> interstitial;
};

/// Replaces the routes (the ads module's, or a test's).
void SetRoutes(Routes routes);
/// Back to no routes.
void ResetRoutes();

void ShowVideoAd(Operation success, Operation failure);
void ShowFullscreenAds(Outcome outcome);

}  // namespace game_ads
