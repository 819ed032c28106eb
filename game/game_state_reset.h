#pragma once
// One reset of every static and singleton of the game: the saved objects, the tuning asset, the
// board and its bonuses, the weapon trial and the level manager's handle. Fixtures call it
// around each test; the executable calls it when its framework is torn down.

void ResetGameState();
