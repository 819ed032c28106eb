#pragma once
// What the window module sees of one window: the form on the window's root node. For one show
// the module calls SetOtherData, OnInit and OnOpen; then OnDepthChanged whenever the window's
// group is re-sorted, OnUpdate once per frame while it is open, OnClose at hide and OnRecycle
// when the instance goes back to the pool. A re-open of an open single-instance window calls
// OnOpen alone.

#include <memory>
#include <string>

#include "content/config/window_table.h"
#include "engine/core/scene_object.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class WindowLogic;

class IWindowForm {
 public:
  virtual ~IWindowForm() = default;

  /// The serial id of the current show (0 while recycled).
  virtual int SerialId() const = 0;
  /// The row's template path.
  virtual const std::string& Path() const = 0;
  /// The text after the last "/" of Path, or the whole path.
  virtual std::string PathName() const = 0;
  /// The window's root scene object.
  virtual kiosa::SceneObject& Handle() const = 0;
  virtual const Payload& OtherData() const = 0;
  virtual void SetOtherData(Payload otherData) = 0;
  /// The window's row; null for a window without one.
  virtual const cfg::WindowTable* TableData() const = 0;
  /// The logic component; null when none could be made.
  virtual WindowLogic* Logic() const = 0;

  virtual void OnInit(int serialId, const std::string& path, std::shared_ptr<const cfg::WindowTable> tableData,
                      bool isNewInstance, const Payload& userData) = 0;
  virtual void OnRecycle() = 0;
  virtual void OnOpen(const Payload& userData) = 0;
  virtual void OnClose(bool isShutdown, const Payload& userData) = 0;
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void OnDepthChanged(int groupDepth, int depthInGroup) = 0;
  /// Hidden with destruction, or a row whose bDestroy is 1: released instead of pooled.
  virtual bool IsReleaseByRecycle() const = 0;
};

/// The text after the last "/" of a path, or the whole path.
std::string PathNameOf(const std::string& path);

}  // namespace Zun
