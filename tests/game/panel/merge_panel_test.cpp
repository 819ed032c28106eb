// The merge panel in the running game: merges, drops, restores, draw order and the guide steps.

#include "tests/game/panel/panel_fixture.h"

namespace game_test {
namespace {

using Panel = PanelTest;

TEST_F(Panel, AMergeGivesTheNextLevelInThePartnerSlotAndReportsTheFirstTimeOnce) {
  StartHome();
  // Recording starts before the first drag, because events sent earlier would not be in the list.
  std::vector<std::string>& merges = Record(message_key::merge_block_change);
  prefab_block& dragged = Give(0, 3);
  Give(1, 3);
  DragOnto(dragged, 1);
  ASSERT_NE(SlotBlock(1), nullptr);
  EXPECT_EQ(SlotBlock(1)->id, 4);
  EXPECT_EQ(SlotBlock(0), nullptr);
  // BlockIn skips inactive children, so a null here means that no active level 3 block is left in
  // the slot, only the new level 4 one.
  EXPECT_EQ(BlockIn(slot(1).gameObject(), 3), nullptr) << "the partner is hidden";
  EXPECT_FALSE(dragged.gameObject().activeSelf());
  const config_grid_info& grid = config_grid_info::instance();
  // Both level 3 entries are gone and one entry for the result remains, under the name of the
  // partner's slot.
  EXPECT_EQ(grid.block_list_create.size(), 1u);
  EXPECT_EQ(grid.block_list_create.at("image_create1"), 4);
  EXPECT_EQ(config_anhievement::instance().use_grid_max, 8);
  // The level reached is saved at once, not at the next save of the grid.
  const std::string stored = Zun::zun::localStorage()->GetObject<std::string>("config_grid_info", {}, false);
  // The text is read from the storage and not from the instance, so a change held only in memory
  // would fail here.
  EXPECT_NE(stored.find(R"("merge_dic":{"4":false})"), std::string::npos) << stored;
  Frames(2);
  // A second merge to the same level is not a first.
  Give(0, 3);
  // Slot 1 still holds the level 4 block, so the second pair uses slots 0 and 2, this time dragged
  // from the higher slot to the lower.
  Give(2, 3);
  DragOnto(*SlotBlock(2), 0);
  Frames(2);
  // An entry is the event's two payloads joined by a comma: the level reached, then whether it was
  // reached for the first time.
  EXPECT_EQ(merges, (std::vector<std::string>{"4,true", "4,false"}));
}

TEST_F(Panel, TopLevelBlocksDoNotMergeAndGoToTheSlotUnderThem) {
  StartHome();
  prefab_block& dragged = Give(0, 12);
  Give(1, 12);
  DragOnto(dragged, 2);
  EXPECT_EQ(SlotBlock(2), &dragged) << "a free slot under it";
  // The block now belongs to slot 2. Slot 0, where it started, is free again, so a return to slot
  // 2 shows that the latest slot counts.
  DragOnto(dragged, 1);
  EXPECT_EQ(SlotBlock(1)->id, 12);
  EXPECT_EQ(SlotBlock(2), &dragged) << "no merge at level 12: back to the slot it came from";
}

TEST_F(Panel, ABlockDroppedHalfOverALockedCellGoesBack) {
  StartHome();
  // From a slot: back into that slot.
  prefab_block& pair = Give(1, 4);
  Drag(pair, Cell(5, 3));  // the second cell (5, 4) is locked
  // A level 4 block covers two cells, the drop cell and the one to its right. One locked cell is
  // enough to refuse the whole drop.
  EXPECT_EQ(SlotBlock(1), &pair);
  EXPECT_EQ(Row(5), "....####");
  // From the board: back to its board position.
  Drag(pair, Cell(6, 2));
  // Cell(6, 2) is the position (-120, -240). The block is placed by its left cell, so it fills
  // columns 2 and 3.
  EXPECT_EQ(Row(6), "..44....");
  Drag(pair, Cell(5, 3));
  EXPECT_EQ(Row(6), "..44....");
  EXPECT_EQ(Row(5), "....####");
  // The move to the board took the block out of the slot records, and the refused drop added no
  // second board record.
  EXPECT_EQ(config_grid_info::instance().block_info.size(), 1u);
  EXPECT_TRUE(config_grid_info::instance().block_list_create.empty());
}

TEST_F(Panel, ADropOverAMergePartnerAndAFreeSlotMerges) {
  StartHome();
  prefab_block& dragged = Give(0, 2);
  Give(1, 2);
  // Half way between the partner's slot and the free slot beside it.
  kiosa::ui::PointerEventData e;
  // The drag is written out here because DragOnto can aim only at the centre of a slot.
  dragged.onBeginDrag(e);
  const kiosa::Rect a = node_merge::RectTransToScreenPos(slot(1), nullptr);
  const kiosa::Rect b = node_merge::RectTransToScreenPos(slot(2), nullptr);
  // Measured after the drag has begun, so a shift made by onBeginDrag is already in the number.
  const kiosa::Vec2 look = node_merge::RectTransToScreenPos(*dragged.visual(), nullptr).center();
  // The middle of the gap between the two slots: with edges at 100 and 140 it would be 120.
  const float x = (a.xMax() + b.xMin()) / 2;
  // The block is moved by the distance its visual still has to go, since the visual's centre need
  // not be the block's own position.
  dragged.transform().setPosition(dragged.transform().position() + kiosa::Vec3{x - look.x, a.center().y - look.y, 0});
  dragged.onEndDrag(e);
  // The partner wins over the free slot, so nothing is left in slot 2.
  EXPECT_EQ(SlotBlock(1)->id, 3);
  EXPECT_EQ(SlotBlock(2), nullptr);
}

TEST_F(Panel, ASlotBeingDraggedOutOfStaysReservedForItsBlock) {
  StartHome();
  prefab_block& dragged = Give(0, 1);
  kiosa::ui::PointerEventData e;
  // The drag stays open while slots are asked for and filled, which Drag and DragOnto cannot do.
  dragged.onBeginDrag(e);
  // Slot 0 is passed over although its block is being dragged, so slot 1 is the first one on
  // offer.
  EXPECT_EQ(panel().GetImage_create(), &slot(1));
  Give(1, 1);
  Give(2, 1);
  // Slots 1 and 2 are full and slot 0 is reserved, so there is no slot to give.
  EXPECT_EQ(panel().GetImage_create(), nullptr);
  dragged.transform().setLocalPosition({0, 900, 0});  // nowhere
  dragged.onEndDrag(e);
  EXPECT_EQ(SlotBlock(0), &dragged);
  // The record of the dragged block was kept too, so all three slots have one.
  EXPECT_EQ(config_grid_info::instance().block_list_create.size(), 3u);
}

TEST_F(Panel, ABlockOnceOnTheBoardDroppedNowhereGoesBackToItsBoardPlace) {
  StartHome();
  prefab_block& block = Give(0, 1);
  Drag(block, Cell(6, 5));
  DragOnto(block, 2);
  EXPECT_EQ(SlotBlock(2), &block);
  // The top row lies at y 240, so 900 is far above the board. The block was last in slot 2 but
  // returns to row 6, column 5, unlike a block that has never been on the board.
  Drag(block, {0, 900, 0});
  EXPECT_EQ(Row(6), ".....1..");
  EXPECT_EQ(SlotBlock(2), nullptr);
}

TEST_F(Panel, BoardBlocksAreDrawnLowerLevelsOnTop) {
  StartHome();
  // Slot 0 can be used again for the next block because the drop on the board empties it. The
  // levels come in mixed order, so creation order alone would not pass.
  Drag(Give(0, 3), Cell(6, 0));
  Drag(Give(0, 1), Cell(6, 1));
  Drag(Give(0, 2), Cell(6, 2));
  Drag(Give(0, 12), Cell(3, 0));  // a level above the child count: index clamped at 0
  Frames(2);
  std::vector<int> order;
  for (const auto& child : panel().content_block->gameObject().children())
    if (auto* b = child->getComponent<prefab_block>(); b && child->activeSelf()) order.push_back(b->id);
  // Later children are drawn over earlier ones, so the lowest level has to come last.
  EXPECT_EQ(order, (std::vector<int>{12, 3, 2, 1}));
}

TEST_F(Panel, TheGuideStepsMoveOnWithTheFirstMergeAndTheFirstBoardDrop) {
  StartHome();
  // Set before recording starts; the list then holds only what the drops send.
  config_local::instance().guide = 2;
  std::vector<std::string>& steps = Record(message_key::guide_change);
  prefab_block& first = Give(0, 1);
  DragOnto(first, 2);  // a slot drop in step 2 sends step 2 again
  Give(0, 1);
  // Slot 2 holds the first level 1 block, so this drop merges the two into a level 2 block there.
  DragOnto(*SlotBlock(0), 2);  // the first merge: step 3
  EXPECT_EQ(config_local::instance().guide, 3);
  Drag(*SlotBlock(2), Cell(6, 0));  // a board drop in step 3: step 4
  EXPECT_EQ(config_local::instance().guide, 4);
  Frames(2);
  // The second payload gives an empty text here, which leaves the comma at the end.
  EXPECT_EQ(steps, (std::vector<std::string>{"2,", "3,", "4,"}));
}

TEST_F(Panel, ARestartRestoresEveryBlockOnItsCellsWithTheSameCaptions) {
  StartHome();
  Drag(Give(0, 5), Cell(4, 0));
  Drag(Give(0, 10), Cell(3, 0));
  Give(2, 7);
  Frames(2);
  // Only texts are kept across the restart. It destroys the player with its scene, so references
  // to blocks or to the old panel must not be used afterwards.
  const std::string power = panel().txt_power->text();
  std::vector<std::string> rows;
  for (int r = 0; r < 7; ++r) rows.push_back(Row(r));
  Restart();
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Row(r), rows[static_cast<size_t>(r)]) << "row " << r;
  EXPECT_EQ(panel().txt_power->text(), power);
  ASSERT_NE(SlotBlock(2), nullptr);
  EXPECT_EQ(SlotBlock(2)->id, 7);
}

TEST_F(Panel, ARestoreSkipsDamagedEntriesAndMovesABlockThatNoLongerFitsToASlot) {
  // The grid is saved before the game starts, so its classes have to be registered here first.
  RegisterTypes();
  config_grid_info& grid = config_grid_info::instance();
  // Level 13 has no block that can be shown, so this entry is skipped and cell (6, 0) stays empty.
  grid.block_info[board::PositionKey(Cell(6, 0))] = 13;
  grid.block_info["not a position"] = 2;
  grid.block_info[board::PositionKey(Cell(0, 0))] = 2;  // a locked cell now
  grid.block_info[board::PositionKey(Cell(6, 3))] = 1;
  grid.block_list_create["image_create9"] = 1;
  grid.Save();
  // Drops the instance in memory, so that the start has to read the grid from the storage.
  config_grid_info::ResetInstance();
  StartHome();
  EXPECT_EQ(Row(6), "...1....");
  ASSERT_NE(SlotBlock(0), nullptr);
  // The level 2 block from the locked cell went to the first free slot, which is slot 0 with the
  // record name image_create.
  EXPECT_EQ(SlotBlock(0)->id, 2);
  const config_grid_info& restored = config_grid_info::instance();
  EXPECT_FALSE(restored.block_info.contains(board::PositionKey(Cell(0, 0)))) << "the moved block is recorded once";
  EXPECT_EQ(restored.block_list_create.at("image_create"), 2);
  EXPECT_TRUE(restored.block_info.contains("not a position")) << "skipped entries stay stored";
  EXPECT_EQ(restored.block_info.at(board::PositionKey(Cell(6, 0))), 13);
  EXPECT_TRUE(restored.block_list_create.contains("image_create9"));
  // The three skipped entries are named in the log, one by its level and two by their keys.
  for (const char* named : {"\"not a position\"", "of level 13", "\"image_create9\""})
    EXPECT_FALSE(Containing(named).empty()) << named;
}

TEST_F(Panel, ABlockTemplateThatCannotBeShownIsOneErrorNamingIt) {
  StartHome();
  // The failure comes back as a null and not as an exception, so the caller has to check the
  // result.
  EXPECT_EQ(node_merge::ShowBlock(13, slot(0).gameObject()), nullptr);
  EXPECT_EQ(Containing("\"prefab_block13\" could not be shown").size(), 1u);
  EXPECT_EQ(SlotBlock(0), nullptr);
}

}  // namespace
}  // namespace game_test
