#pragma once
// The window module (zun::window(), priority 0). Windows are shown by their id in the table
// "window": the row names the template path, the group (Scene, Persist, TopPersist), the depth
// order, whether several instances may be open at once, the logic class and whether the instance
// is destroyed instead of pooled when hidden. A show takes an unused pooled instance of the path
// or loads the template asynchronously; a hide takes the window out of its group at once and
// returns the instance to the pool at the next tick. Each show and hide sends "C_Window_Open" or
// "C_Window_Close" with the window id through the message module.
//
// Sorting: a window's root canvas sorts at 10000 x the group depth (1, 2, 3) + the template
// root's authored order + the row's order (+ 20 x its place in the group while orderRepeat is
// set, which only the editor's table check does); nested canvases keep their offsets.
// A scene change hides the Scene group's windows and releases the unused instances.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/load/load_status.h"
#include "engine/core/object.h"
#include "kernel/events/i_event_common.h"
#include "kernel/module/module_abstract.h"
#include "kernel/pool/i_object_pool.h"
#include "kernel/pool/reference_pool.h"
#include "ui/window/i_window_common.h"
#include "ui/window/window_group.h"
#include "ui/window/window_records.h"
#include "ui/window/window_wid_group.h"

namespace Zun {

class ILoadCommon;
class LoadCallbacks;

class WindowCommon : public ModuleAbstract, public IWindowCommon {
 public:
  static constexpr const char* kInstancePoolName = "UI Instance Pool";
  static constexpr const char* kSceneCanvasName = "UICanvas";
  static constexpr const char* kPersistCanvasName = "PersistCanvas";
  static constexpr const char* kTopPersistCanvasName = "SimulationCanvas";

  /// Two rows of one group share an order (found by the editor's table check): sorting orders
  /// then add 20 x the place in the group. Cleared by Shutdown.
  static bool& orderRepeat();

  WindowCommon();
  ~WindowCommon() override;

  void Update(float elapseSeconds, float realElapseSeconds) override;
  /// Hides every open window (with messages and events), forgets pending loads, and destroys the
  /// instance pool, releasing every instance.
  void Shutdown() override;

  WindowWidGroup* SceneGroupCanvas() override;
  WindowWidGroup* TopPersistCanvas() const { return _topPersistCanvas.get(); }
  WindowWidGroup* PersistCanvas() const { return _persistCanvas.get(); }
  int winPool_Capacity() const override;
  void SetwinPool_Capacity(int capacity) override;
  float winPool_AutoReleaseInterval() const override;
  void SetwinPool_AutoReleaseInterval(float seconds) override;
  /// The instance pool (diagnostics and tests).
  IObjectPool<WindowInstanceObject>* InstancePool() const { return _dInstancePool; }

  std::shared_ptr<const cfg::WindowTable> GetWindowConfig(const std::string& sWinName) override;
  int ShowWindow(const std::string& sWinName, const Payload& userData = {}, const Payload& otherData = {}) override;

  IWindowForm* GetWindowForm(int serialId) override;
  IWindowForm* GetWindowForm(const std::string& path) override;
  IWindowForm* GetShowWindow(const std::string& windowName) override;
  /// With bAll: TopPersist, then Persist, then Scene; without: Scene only; newest first.
  std::vector<IWindowForm*> GetAllLoadedWindowForms(bool bAll = true) const;
  bool HasWindow(int serialId) const;
  bool IsLoadingWindow(int serialId) const;
  /// An empty path raises "UI form asset name is invalid.".
  bool IsLoadingWindow(const std::string& sPath) const;

  using IWindowCommon::HideWindow;
  void HideWindow(int iSerialId, const Payload& userData = {}) override;
  void HideWindow(const std::string& sWinName, const Payload& userData = {}, bool bDestroy = false) override;
  void HideWindow(IWindowForm* windowForm, const Payload& userData = {}, bool bDestroy = false) override;
  void CloseAllLoadedWindowForms(const Payload& userData = {}, bool bAll = true);
  void CloseAllLoadingWindowForms() override;
  void CloseOtherWindowFroms(const std::string& reservePath1, const std::string& reservePath2 = "",
                             const std::string& reservePath3 = "", const Payload& userData = {}) override;
  void CloseOtherWindowFroms(const std::vector<std::string>& reservePath, const Payload& userData = {}) override;

  /// Gives the template asset back and destroys the instance (when given).
  void ReleaseWindow(const Payload& windowAsset, kiosa::SceneObject* windowInstance);

  void AddOpenUIFormSuccess(const EventHandler<ShowWindowSuccessEventArgs>& handler) override;
  void RemoveOpenUIFormSuccess(const EventHandler<ShowWindowSuccessEventArgs>& handler) override;
  void AddOpenUIFormFailure(const EventHandler<ShowWindowFailureEventArgs>& handler) override;
  void RemoveOpenUIFormFailure(const EventHandler<ShowWindowFailureEventArgs>& handler) override;
  void AddOpenUIFormUpdate(const EventHandler<ShowWindowUpdateEventArgs>& handler) override;
  void RemoveOpenUIFormUpdate(const EventHandler<ShowWindowUpdateEventArgs>& handler) override;
  void AddCloseUIFormComplete(const EventHandler<HideWindowCompleteEventArgs>& handler) override;
  void RemoveCloseUIFormComplete(const EventHandler<HideWindowCompleteEventArgs>& handler) override;

 private:
  template <class T>
  using Handlers = std::vector<EventHandler<T>>;
  struct RecycleEntry {
    kiosa::Handle<WindowForm> form;
    ObjectTarget instance;
  };

  void loadTable();
  void checkOrderRepeat();
  void createInstancePool();
  void subscribe();
  void registerMessageHelpers();

  WindowGroup* GroupOf(const cfg::WindowTable& row) const;
  /// The group, or null once the module has shut down.
  WindowGroup* Group(WindowGroupEnum group) const;
  /// The group's canvas root; the Scene group's is made anew after its scene ended.
  WindowWidGroup& GroupCanvas(WindowGroup& group);
  /// The first pending serial id of a path, or 0.
  int FirstLoading(const std::string& path) const;
  void CancelLoading(int serialId);

  void LoadAssetSuccessCallback(const std::string& sPath, const Payload& windowAsset, float duration,
                                const Payload& userData);
  void LoadAssetFailureCallback(const std::string& sPath, LoadStatus status, const std::string& errorMessage,
                                const Payload& userData);
  void LoadAssetUpdateCallback(const std::string& sPath, float progress, const Payload& userData);
  /// The pending record of a load's user data (its serial id); raises "Show Window info is
  /// invalid." when there is none.
  std::unique_ptr<ShowWindowInfo> TakeShowInfo(const Payload& userData);
  const ShowWindowInfo& PeekShowInfo(const Payload& userData) const;

  void InternalShowWindow(int serialId, const std::string& sPath, WindowGroup& windowGroup,
                          kiosa::SceneObject* windowInstance, std::shared_ptr<const cfg::WindowTable> tableData,
                          bool isNewInstance, float duration, const Payload& userData, const Payload& otherData);
  WindowForm* CreateWindow(kiosa::SceneObject* instance, WindowGroup& windowGroup);
  /// A show that failed before its window opened leaves no window behind.
  void UndoShow(WindowForm& form, WindowGroup& group);
  IWindowForm* _hideWindow(const std::string& sWinName);
  void _onRecycleQueue();
  void releaseRecycle(WindowForm& form);

  void onSceneActiveChanged(TEventArgs& e);
  void onResolutionChange(TEventArgs& e);

  template <class T>
  static void Raise(const Handlers<T>& handlers, std::unique_ptr<T> args);
  template <class T>
  static void Remove(Handlers<T>& handlers, const EventHandler<T>& handler);

  int _iSerial = 0;
  std::unordered_map<std::string, std::shared_ptr<const cfg::WindowTable>> _dTableInfo;
  std::vector<std::shared_ptr<const cfg::WindowTable>> _lTableRows;  // table order, built-in rows last
  std::map<WindowGroupEnum, std::unique_ptr<WindowGroup>> _windowGroups;
  std::map<int, std::string> _dWindowLoading;  // by serial id: the order the loads began
  std::map<int, std::unique_ptr<ShowWindowInfo>> _dShowInfos;
  std::set<int> _lWindowCancelLoad;
  std::deque<RecycleEntry> _lRecycleQueue;
  kiosa::Handle<WindowWidGroup> _persistCanvas;
  kiosa::Handle<WindowWidGroup> _topPersistCanvas;
  kiosa::Handle<WindowWidGroup> _sceneCanvas;
  ILoadCommon* _loadCommon = nullptr;
  IObjectPool<WindowInstanceObject>* _dInstancePool = nullptr;
  std::unique_ptr<LoadCallbacks> _LoadAssetCallbacks;
  Handlers<ShowWindowSuccessEventArgs> _showWindowSuccessEventHandler;
  Handlers<ShowWindowFailureEventArgs> _showWindowFailureEventHandler;
  Handlers<ShowWindowUpdateEventArgs> _showWindowUpdateEventHandler;
  Handlers<HideWindowCompleteEventArgs> _hideWindowCompleteEventHandler;
  bool _subscribed = false;
};

template <class T>
void WindowCommon::Raise(const Handlers<T>& handlers, std::unique_ptr<T> args) {
  struct ReleaseAtEnd {
    std::unique_ptr<T>& args;
    ~ReleaseAtEnd() { ReferencePool::Release(std::move(args)); }
  } release{args};
  const Handlers<T> snapshot = handlers;  // a handler may subscribe or unsubscribe
  for (const EventHandler<T>& handler : snapshot) handler(*args);
}

}  // namespace Zun
