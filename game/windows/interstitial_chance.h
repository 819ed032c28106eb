#pragma once
// The interstitial chance shared by the level window's restart, both settlements and the settings
// dialog's way home: when one is due (map_manager::bShowInvervalAd) and ready, it is shown and
// no longer due.

/// True when the interstitial was shown.
bool TakeInterstitialChance();
