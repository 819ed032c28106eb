#pragma once
// The tutorial steps the merge panel and the buy button move on (config_local.guide).

namespace board_guide {

/// When the step is `from`: the step becomes `to`, config_local is saved and "guide_change" is
/// queued with `to`.
void Advance(int from, int to);
/// When the step is `step`: "guide_change" is queued again with it (the step does not change).
void Resend(int step);

}  // namespace board_guide
