/*
 * String constants in two levels: the outer ones name whole tables, the nested struct names single
 * rows of one of them.
 */
#pragma once
// Table names, and the names of the game's rows of the window table.

struct EnumTable {
  static constexpr const char* Audio = "audio";
  static constexpr const char* Img = "img";
  static constexpr const char* Ins = "ins";
  static constexpr const char* Item = "item";
  static constexpr const char* Language = "language";
  static constexpr const char* Prefab = "prefab";
  static constexpr const char* Window = "window";

  // Differs from the constant Window only in case: EnumTable::Window is the table's name, while
  // EnumTable::window:: holds row names. The spelling inside each string is the value itself, so
  // tidying it changes the name that is looked up.
  struct window {
    static constexpr const char* LayerMain = "LayerMain";
    static constexpr const char* NotifySettings = "NotifySettings";
    static constexpr const char* LayerGame = "LayerGame";
    static constexpr const char* LayerShop = "LayerShop";
    static constexpr const char* LayerNewItem = "LayerNewItem";
    static constexpr const char* LayerSettleLose = "LayerSettleLose";
    static constexpr const char* LayerSettleWin = "LayerSettleWin";
    static constexpr const char* NotifyAchievement = "NotifyAchievement";
    static constexpr const char* LayerSettleOver = "LayerSettleOver";
    static constexpr const char* LayerWeapondFree = "LayerWeapondFree";
  };
};
