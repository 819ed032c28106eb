/*
 * Holds event ids as const string members, so a caller needs an object of the struct, such as the
 * one IEventCommon::EventType returns, and passes a member where On, Off or Event takes an id.
 * Handlers are keyed by the text, not by the member's name, so a changed text cuts off whoever
 * still spells out the old one.
 */
#pragma once
// Ids of the framework's events on the shared event pool.

#include <string>

namespace Zun::Events {

struct EnumEventType final {
  const std::string Resolution_Change = "Resolution_Change";
  const std::string Global_Event_NewDay = "Global_Event_NewDay";
  // The text differs from the member's name: code that writes the id out must use
  // "ItemAddAnimStart", as "Money_AddAnimStart" would reach no handler subscribed through this
  // member.
  const std::string Money_AddAnimStart = "ItemAddAnimStart";
  const std::string Money_AddAnimEnd = "ItemAddAnimEnd";
  const std::string Money_Reduce_Gold = "Money_Reduce_Gold";
  const std::string Money_Reduce_Diamond = "Money_Reduce_Diamond";
  const std::string Money_Add_Gold = "Money_Add_Gold";
  const std::string Money_Add_Diamond = "Money_Add_Diamond";
  const std::string Game_Exit = "Game_Exit";
  const std::string SDK_Init_Complete = "sdkInitComplete";
  const std::string Enter_Game_Success = "Enter_Game_Success";
  const std::string Ads_Play_State_Change = "Ads_Play_State_Change";
  const std::string Ads_Play_Complete = "Ads_Play_Complete";
  const std::string Pay_First_Charge = "Pay_First_Charge";
  const std::string Pay_Local_Info_Change = "Pay_Local_Info_Change";
  const std::string Pay_Consume_Goods = "Pay_Consume_Goods";
  const std::string Pay_No_Consume_list = "Pay_No_Consume_list";
  const std::string CloseAd_Status_Change = "CloseAd_Status_Change";
  const std::string Google_List_Change = "Google_List_Change";
  const std::string Debug_Button_One = "Debug_Button_One";
  // Ids are case-sensitive, and this one ends in a small "two" where Debug_Button_One has a
  // capital.
  const std::string Debug_Button_Two = "Debug_Button_two";
  const std::string Debug_Button_Three = "Debug_Button_three";
  const std::string Debug_Button_Four = "Debug_Button_Four";
  const std::string Debug_Button_Five = "Debug_Button_Five";
  const std::string Debug_Button_Six = "Debug_Button_Six";
  const std::string Debug_Button_seven = "Debug_Button_seven";
};

}  // namespace Zun::Events
