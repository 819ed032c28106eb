/*
 * Wraps the window module for game code. Each function fetches the module anew and treats its
 * absence as a plain false or as nothing to do, so callers need no check of their own.
 */
#include "game/windows/open_window.h"

#include "kernel/base/exception.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"
#include "ui/window/i_window_form.h"
#include "ui/window/window_logic.h"

bool HasWindowRow(const std::string& name) {
  Zun::IWindowCommon* window = Zun::zun::window();
  return window && window->GetWindowConfig(name) != nullptr;
}

bool OpenGameWindow(const std::string& name, const kiosa::rt::Value& userData, const kiosa::rt::Value& otherData) {
  Zun::IWindowCommon* window = Zun::zun::window();
  if (!window) return false;
  try {
    window->ShowWindow(name, userData, otherData);
  } catch (const Zun::Exception& e) {
    // Only Zun::Exception becomes a log entry and false; other exceptions pass on to the caller.
    Zun::zun::log()->Error(e.what());
    return false;
  }
  return true;
}

bool IsWindowShown(const std::string& name) {
  Zun::IWindowCommon* window = Zun::zun::window();
  return window && window->GetShowWindow(name) != nullptr;
}

bool IsWindowVisible(const std::string& name) {
  Zun::IWindowCommon* window = Zun::zun::window();
  // Null is carried down the chain, so no module, no open form and no logic object all end in
  // false.
  Zun::IWindowForm* form = window ? window->GetShowWindow(name) : nullptr;
  Zun::WindowLogic* logic = form ? form->Logic() : nullptr;
  return logic && logic->Visible();
}

void CloseGameWindow(const std::string& name) {
  Zun::IWindowCommon* window = Zun::zun::window();
  // The row check keeps an unknown name from reaching HideWindow.
  if (window && window->GetWindowConfig(name)) window->HideWindow(name);
}
