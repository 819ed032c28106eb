/*
 * Turns framework state and events into lines on stdout, each flushed at once. WindowLines
 * subscribes two handlers to the window show and close events for its lifetime, and the window's
 * name travels as the event's string data. The event module has to exist when WindowLines is
 * constructed.
 */
#include "app/run_lines.h"

#include <cstdio>
#include <string>

#include "kernel/module/live_module.h"
#include "kernel/events/i_event_common.h"
#include "kernel/events/ids/enum_mob_click_type.h"
#include "kernel/manager/zun.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"

namespace {

void printLine(const std::string& line) {
  std::printf("mergeshoot: %s\n", line.c_str());
  std::fflush(stdout);
}

void onWindowOpened(Zun::TEventArgs& e) { printLine("window opened " + e.OneData<std::string>()); }
void onWindowClosed(Zun::TEventArgs& e) { printLine("window closed " + e.OneData<std::string>()); }

// Built at first use and shared by the constructor and destructor below, so On and Off work with
// the same event ids.
const Zun::Events::EnumMobClickType& windowIds() {
  static const Zun::Events::EnumMobClickType ids;
  return ids;
}

}  // namespace

void printWalletLine() {
  Zun::IPayCommon* pay = Zun::zun::pay();
  if (!pay) return;
  printLine("wallet gold=" + Zun::Wallet::AmountText(pay->GetGold()) +
            " diamond=" + Zun::Wallet::AmountText(pay->GetDiamond()));
}

WindowLines::WindowLines() {
  Zun::IEventCommon* events = Zun::zun::events();
  events->On(windowIds().WindowShow, Zun::TEventHandler::Keyed(this, "opened", &onWindowOpened));
  events->On(windowIds().WindowClose, Zun::TEventHandler::Keyed(this, "closed", &onWindowClosed));
}

WindowLines::~WindowLines() {
  // The event module may be gone with the framework's clear-up, and the handlers with it.
  Zun::IEventCommon* events = Zun::FindLiveModule<Zun::IEventCommon>();
  if (!events) return;
  // Off gets handlers built from the same owner, key and function as in the constructor; a change
  // to one side must be made on the other too.
  events->Off(windowIds().WindowShow, Zun::TEventHandler::Keyed(this, "opened", &onWindowOpened));
  events->Off(windowIds().WindowClose, Zun::TEventHandler::Keyed(this, "closed", &onWindowClosed));
}
