/*
 * Compares the texts held by the id tables with the literal strings expected on the wire. Each
 * table is default-constructed and its fields are read directly, so a changed text fails the row
 * that names its field. The closing checks cover what the rows do not: one text shared by two
 * tables, and a field that only has to be set.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/events/ids/enum_event_type.h"
#include "kernel/events/ids/enum_ins_type.h"
#include "kernel/events/ids/enum_mob_click_type.h"
#include "kernel/events/ids/message_event_type.h"

namespace Zun::Events {
namespace {

struct IdCase {
  const char* field;
  std::string text;
  const char* expected;
};

// Only the ids whose text differs from the field name, or that the host sends, need a row.
TEST(IdTables, TextsThatDifferFromTheirFieldNames) {
  EnumEventType e;
  MessageEventType m;
  EnumInsType ins;
  EnumMobClickType mob;
  // Letter case counts here: Debug_Button_Two must give "Debug_Button_two", while
  // Debug_Button_Four keeps its capital, so a text cannot be worked out from its field name.
  const IdCase cases[] = {
      {"Money_AddAnimStart", e.Money_AddAnimStart, "ItemAddAnimStart"},
      {"Money_AddAnimEnd", e.Money_AddAnimEnd, "ItemAddAnimEnd"},
      {"SDK_Init_Complete", e.SDK_Init_Complete, "sdkInitComplete"},
      {"Debug_Button_Two", e.Debug_Button_Two, "Debug_Button_two"},
      {"Debug_Button_Three", e.Debug_Button_Three, "Debug_Button_three"},
      {"Debug_Button_Four", e.Debug_Button_Four, "Debug_Button_Four"},
      {"Debug_Button_seven", e.Debug_Button_seven, "Debug_Button_seven"},
      {"Ads_Play_State_Change", e.Ads_Play_State_Change, "Ads_Play_State_Change"},
      {"MessageEventType.Google_List_Change", m.Google_List_Change, "Google_List_Change"},
      {"MessageEventType.CloseAd_Status_Change", m.CloseAd_Status_Change, "CloseAd_Status_Change"},
      {"closeAd", ins.closeAd, "closeAd"},
      {"WindowShow", mob.WindowShow, "C_Window_Open"},
      {"WindowShowDedup", mob.WindowShowDedup, "C_Window_DedupOpen"},
      {"WindowClose", mob.WindowClose, "C_Window_Close"},
      {"WindowCloseDedup", mob.WindowCloseDedup, "C_Window_DedupClose"},
      {"Button_Click", mob.Button_Click, "C_Button_Click"},
      {"Button_DedupClick", mob.Button_DedupClick, "C_Button_DedupClick"},
      {"sVideoAD", mob.sVideoAD, "VideoAD"},
  };
  for (const IdCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.field;
  // Both tables carry this id, so the two texts are compared with each other as well as with the
  // literal above.
  EXPECT_EQ(m.Google_List_Change, e.Google_List_Change);
  EXPECT_NE(mob.VideoAD, nullptr);
}

}  // namespace
}  // namespace Zun::Events
