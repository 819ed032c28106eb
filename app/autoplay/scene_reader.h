#pragma once
// What the scripted player reads of the running game, never changing it: open windows and their
// nodes, screen points of rectangles and whether a tap there would reach them, the merge panel's
// slots, board blocks and cells, the level's aim targets through the main camera, how its fight
// stands, the wallet and the saved progress.

#include <optional>
#include <string_view>
#include <vector>

#include "app/autoplay/placement_order.h"
#include "engine/core/math.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

class prefab_block;

namespace autoplay {

/// An active node of that name in the open window `window`; null when either is not there.
kiosa::SceneObject* windowNode(std::string_view window, std::string_view name);
/// The centre of a node's screen rectangle; nothing for a node without one.
std::optional<kiosa::Vec2> screenCentre(const kiosa::SceneObject& node);
/// Whether a press at `at` reaches `node`: the topmost UI hit there is the node or inside it (no
/// mask, fade cover or other window lies over it).
bool reaches(kiosa::Vec2 at, const kiosa::SceneObject& node);
/// The centre of the node when a tap there reaches it; nothing otherwise.
std::optional<kiosa::Vec2> tapPoint(const kiosa::SceneObject* node);
/// A point of the open window that a tap reaches and that reaches none of `avoid`: near the top
/// and bottom edges first, where panels seldom are; nothing when there is none.
std::optional<kiosa::Vec2> pointBeside(std::string_view window, const std::vector<const kiosa::SceneObject*>& avoid);
/// The window is open, its fade is over (every canvas group in it opaque) and no tween of its
/// nodes runs.
bool fullyShown(std::string_view window);

/// A staging slot of the merge panel and the block in it (null when free).
struct Slot {
  kiosa::ui::RectTransform* rect = nullptr;
  prefab_block* block = nullptr;
};
/// The three staging slots in slot order; empty while no merge panel is shown.
std::vector<Slot> slots();
/// The blocks standing on the board, in child order.
std::vector<prefab_block*> boardBlocks();
/// The block's shape in cell steps from its anchor.
std::vector<CellStep> shapeOf(const prefab_block& block);
/// The screen point where the block's own position must stand for its anchor to sit on the
/// centre of the cell; nothing while no board is shown.
std::optional<kiosa::Vec2> boardPointForAnchor(const prefab_block& block, board::Cell cell);
/// The screen point of the block's own position.
kiosa::Vec2 screenPointOf(const prefab_block& block);

/// The nearest living enemy of the current wave, else the shown reward box, on the screen of the
/// main camera; nothing when there is no such target in front of it.
std::optional<kiosa::Vec2> aimTarget(kiosa::Player& player);

/// How the shown level's fight stands.
struct FightState {
  int wave = 0;          // the wave being fought, from 1
  bool walking = false;  // its crowd walks its path
  int alive = 0;         // its living enemies
  int bullets = 0;       // bullets in flight
};
/// Nothing while no level map is shown.
std::optional<FightState> fightState();

/// The level in play or about to be: the endless number, else the table level.
int levelNumber();
/// The wallet's gold; 0 without a wallet.
long long gold();

}  // namespace autoplay
