#pragma once
// The replay interval of an effect row: how long a new play of the same clip is refused while
// an earlier play of it runs. The text is a number and a unit letter:
//
//   "0.05s"  refused until the earlier play has reached 0.05 * 100 = 5 seconds
//   "0.5p"   refused during the first half of the earlier play's clip
//   anything else (a bare number, another letter, no number): refused while it plays at all
//
// The seconds form counts position * 0.01 against the number; the packaged rows rely on it.

#include <string_view>

namespace Zun {

/// The rule's number: the text without its last character, read culture-free; negated for a
/// final "p"; NaN when it does not read or the last character is neither "s" nor "p".
double ParseReplayInterval(std::string_view interval);

/// Whether an earlier play at `positionSeconds` of a clip of `clipSeconds` still holds a new play
/// back under `interval`.
bool IsIntervening(std::string_view interval, double positionSeconds, double clipSeconds);

}  // namespace Zun
