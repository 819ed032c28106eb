#pragma once
// The window module's interface (zun::window()): windows shown and hidden by their id in the
// window table, in three groups and in depth order, with an instance pool and four events.
//
//   int id = zun::window()->ShowWindow("DialogNotify", kiosa::rt::registry().box(info));
//   zun::window()->HideWindow(id);          // also while its template still loads
//
// ShowWindow returns the serial id at once, before the window exists when its template has to be
// loaded; the window is shown when the load completes.

#include <memory>
#include <string>
#include <vector>

#include "content/config/window_table.h"
#include "kernel/events/event_handler.h"
#include "kernel/events/t_event_args.h"
#include "ui/window/window_event_args.h"

namespace Zun {

class IWindowForm;
class WindowWidGroup;

class IWindowCommon {
 public:
  virtual ~IWindowCommon() = default;

  /// The Scene group's canvas root, made anew when the last one ended with its scene.
  virtual WindowWidGroup* SceneGroupCanvas() = 0;
  virtual int winPool_Capacity() const = 0;
  virtual void SetwinPool_Capacity(int capacity) = 0;
  virtual float winPool_AutoReleaseInterval() const = 0;
  virtual void SetwinPool_AutoReleaseInterval(float seconds) = 0;

  /// The row with that id, or null. An empty name is an Error and raises
  /// "Zun.window.ShowWindow param sWinName is null".
  virtual std::shared_ptr<const cfg::WindowTable> GetWindowConfig(const std::string& sWinName) = 0;
  /// The serial id of the window shown or being loaded. An unknown id raises
  /// "Zun.WindowCommonShowWindow sWinName:<id> No Tableinfo".
  virtual int ShowWindow(const std::string& sWinName, const Payload& userData = {}, const Payload& otherData = {}) = 0;

  virtual IWindowForm* GetWindowForm(int serialId) = 0;
  /// The newest open window of that template path.
  virtual IWindowForm* GetWindowForm(const std::string& path) = 0;
  /// The newest open window of that row id whose object is active in the scene.
  virtual IWindowForm* GetShowWindow(const std::string& windowName) = 0;

  /// Cancels the load of that serial id, or hides its window; an unknown id raises
  /// "Can not find Window form '{0}'.".
  virtual void HideWindow(int iSerialId, const Payload& userData = {}) = 0;
  /// The newest window of the row, or its first pending load.
  virtual void HideWindow(const std::string& sWinName, const Payload& userData = {}, bool bDestroy = false) = 0;
  virtual void HideWindow(IWindowForm* windowForm, const Payload& userData = {}, bool bDestroy = false) = 0;

  virtual void CloseAllLoadingWindowForms() = 0;
  /// Hides every open window whose path name is none of the given ones.
  virtual void CloseOtherWindowFroms(const std::string& reservePath1, const std::string& reservePath2 = "",
                                     const std::string& reservePath3 = "", const Payload& userData = {}) = 0;
  virtual void CloseOtherWindowFroms(const std::vector<std::string>& reservePath, const Payload& userData = {}) = 0;

  virtual void AddOpenUIFormSuccess(const EventHandler<ShowWindowSuccessEventArgs>& handler) = 0;
  virtual void RemoveOpenUIFormSuccess(const EventHandler<ShowWindowSuccessEventArgs>& handler) = 0;
  virtual void AddOpenUIFormFailure(const EventHandler<ShowWindowFailureEventArgs>& handler) = 0;
  virtual void RemoveOpenUIFormFailure(const EventHandler<ShowWindowFailureEventArgs>& handler) = 0;
  virtual void AddOpenUIFormUpdate(const EventHandler<ShowWindowUpdateEventArgs>& handler) = 0;
  virtual void RemoveOpenUIFormUpdate(const EventHandler<ShowWindowUpdateEventArgs>& handler) = 0;
  virtual void AddCloseUIFormComplete(const EventHandler<HideWindowCompleteEventArgs>& handler) = 0;
  virtual void RemoveCloseUIFormComplete(const EventHandler<HideWindowCompleteEventArgs>& handler) = 0;
};

}  // namespace Zun
