/*
 * Builds the window module's shared state, answers lookups over it and tears it down. A window is
 * in a group only once it has been opened; while its template loads it is known by serial id in
 * the pending records, so lookups by group and by pending load complement each other. Every tick
 * drains the queue of hidden windows before the groups update. The engine objects are held through
 * handles that are tested before use, because scenes can end underneath the module. After shutdown
 * the groups are gone and the pool pointer is null, which the accessors answer with null or 0.
 */
#include "ui/window/window_common.h"

#include "content/config/i_config_common.h"
#include "content/events/scene_event_args.h"
#include "content/load/i_load_common.h"
#include "kernel/module/live_module.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/message/message_ads_common_helper.h"
#include "kernel/message/message_common.h"
#include "kernel/message/message_window_helper.h"
#include "kernel/pool/i_object_pool_manager.h"
#include "kernel/reflection/t_func.h"
#include "ui/window/window_wid_group.h"

namespace Zun {
namespace {

// Rows that loadTable adds for ids the table lacks, so a table row with the same id wins. The id
// also completes the template path: TipHint loads from prefab/module/common/TipHint. With equal
// template orders, TipHint at 9999 sorts one above DialogNotify at 9998.
struct BuiltInRow {
  const char* id;
  int32_t order;
};
constexpr BuiltInRow kBuiltInRows[] = {{"TipHint", 9999}, {"DialogNotify", 9998}};
constexpr const char* kBuiltInPathPrefix = "prefab/module/common/";

struct PoolSettings {
  float expireTime;
  float autoReleaseInterval;
  int capacity;
};
constexpr PoolSettings kPoolSettings{120, 120, 20};
// Used instead of the set above while ZunManager::bDevLog() holds: one instance kept rather than
// 20, and intervals of 5 rather than 120, so hidden windows are released and rebuilt far sooner.
constexpr PoolSettings kDevLogPoolSettings{5, 5, 1};

/// A canvas root that survives scene changes: under the manager's object, else a root of the
/// persistent scene.
WindowWidGroup* CreatePersistentCanvasRoot(const char* name, int depth) {
  ZunManager* manager = zun::instance();
  kiosa::SceneObject* object =
      kiosa::SceneObject::create<kiosa::ui::RectTransform>(name, manager ? &manager->gameObject() : nullptr);
  // Without a manager there is no surviving parent, so the root itself has to be marked, or a
  // scene change would take it and the windows under it.
  if (!manager) kiosa::Player::current().world().keepAcrossScenes(*object);
  auto* root = object->addComponent<WindowWidGroup>();
  root->SetDepth(depth);
  return root;
}

// The scene and resolution handlers do nothing until this holds; a missing manager counts as not
// initialized.
bool ManagerInitialized() {
  ZunManager* manager = zun::instance();
  return manager && manager->bInitialized;
}

// Both On and Off build their handler here, so the one handed to Off is bound to the same module
// and method as the one that was subscribed.
TEventHandler SceneChangedHandler(WindowCommon* module, void (WindowCommon::*method)(TEventArgs&)) {
  return TEventHandler::Bind(module, method);
}

}  // namespace

// One flag for the whole process rather than one per module, which is why Shutdown has to reset it
// before another module is made.
bool& WindowCommon::orderRepeat() {
  static bool repeat = false;
  return repeat;
}

// The pool manager, the event module and the message module must exist by now, because the helpers
// called here dereference them without a check. Events are subscribed near the end, when the
// canvases and the pool that the handlers use are in place.
WindowCommon::WindowCommon() {
  loadTable();
  _loadCommon = zun::load();
  createInstancePool();
  _persistCanvas = CreatePersistentCanvasRoot(kPersistCanvasName, 2);
  _topPersistCanvas = CreatePersistentCanvasRoot(kTopPersistCanvasName, 3);
  // The Scene group starts without a canvas root; GroupCanvas makes one when a window first needs
  // it. The other two get roots whose depths, 2 and 3, match their own.
  _windowGroups[WindowGroupEnum::Scene] = std::make_unique<WindowGroup>(WindowGroupEnum::Scene, 1, nullptr);
  _windowGroups[WindowGroupEnum::Persist] =
      std::make_unique<WindowGroup>(WindowGroupEnum::Persist, 2, _persistCanvas.get());
  _windowGroups[WindowGroupEnum::TopPersist] =
      std::make_unique<WindowGroup>(WindowGroupEnum::TopPersist, 3, _topPersistCanvas.get());
  // One set of callbacks serves every load. The serial id passed as the load's user data tells the
  // loads apart.
  _LoadAssetCallbacks = std::make_unique<LoadCallbacks>(
      [this](const std::string& path, const Payload& asset, float duration, const Payload& userData) {
        LoadAssetSuccessCallback(path, asset, duration, userData);
      },
      [this](const std::string& path, LoadStatus status, const std::string& message, const Payload& userData) {
        LoadAssetFailureCallback(path, status, message, userData);
      },
      [this](const std::string& path, float progress, const Payload& userData) {
        LoadAssetUpdateCallback(path, progress, userData);
      });
  subscribe();
  registerMessageHelpers();
  bInitEnd = true;
}

WindowCommon::~WindowCommon() = default;

void WindowCommon::loadTable() {
  IConfigCommon* config = zun::config();
  cfg::TbWindow* table = config && config->IsExistTable("window") ? config->GetTable<cfg::TbWindow>("window") : nullptr;
  // The module still starts without the table, but then it has no rows at all, the built-in ones
  // included, so each lookup by id finds nothing.
  if (!table) {
    zun::log()->Warning("没有找到window表, 请添加window表 ");
    return;
  }
  for (const auto& row : table->DataList()) {
    // For a repeated id the map keeps the first row, while the list below receives both, so the
    // order check still sees the second.
    _dTableInfo.emplace(row->id, row);
    _lTableRows.push_back(row);
  }
  for (const BuiltInRow& builtIn : kBuiltInRows) {
    if (_dTableInfo.count(builtIn.id)) continue;
    auto row = std::make_shared<cfg::WindowTable>(builtIn.id, 0, 1, "", builtIn.id, builtIn.order,
                                                  std::string(kBuiltInPathPrefix) + builtIn.id);
    _dTableInfo.emplace(row->id, row);
    _lTableRows.push_back(std::move(row));
  }
  if (TFunc::IsEditor()) checkOrderRepeat();
}

// Orders need to be unique only within a group, so the key joins type and order. The underscore
// keeps pairs apart: type 1 with order 12 gives "1_12" and type 11 with order 2 gives "11_2",
// where plain joining would give "112" for both. The first row of a key stays in the map, so three
// rows sharing an order give two warnings, both naming the first.
void WindowCommon::checkOrderRepeat() {
  std::unordered_map<std::string, const cfg::WindowTable*> kept;
  for (const auto& row : _lTableRows) {
    const std::string key = std::to_string(row->type) + "_" + std::to_string(row->order);
    auto [it, inserted] = kept.emplace(key, row.get());
    if (inserted) continue;
    zun::log()->Warning("window表中" + row->id + "的order和" + it->second->id + "的order重复 , 可能导致显示顺序问题请修复");
    orderRepeat() = true;
  }
}

void WindowCommon::createInstancePool() {
  IObjectPoolManager* pools = ModuleEntry::GetModule<IObjectPoolManager>();
  // The pool manager owns the pool; the module keeps a plain pointer and must ask the manager to
  // destroy it, as Shutdown does.
  _dInstancePool = pools->CreateSingleSpawnObjectPool<WindowInstanceObject>(kInstancePoolName);
  const PoolSettings& settings = ZunManager::bDevLog() ? kDevLogPoolSettings : kPoolSettings;
  _dInstancePool->SetExpireTime(settings.expireTime);
  _dInstancePool->SetAutoReleaseInterval(settings.autoReleaseInterval);
  _dInstancePool->SetCapacity(settings.capacity);
}

void WindowCommon::subscribe() {
  IEventCommon& events = *zun::events();
  events.On(SceneActiveChangedEventArgs::EventId, SceneChangedHandler(this, &WindowCommon::onSceneActiveChanged));
  events.On(events.EventType().Resolution_Change, SceneChangedHandler(this, &WindowCommon::onResolutionChange));
  _subscribed = true;
}

void WindowCommon::registerMessageHelpers() {
  MessageCommon& message = *zun::message();
  // A window module made again within one run finds its helpers registered already.
  if (!message.Helper<MessageWindowHelper>()) message.RegisterEvent(std::make_unique<MessageWindowHelper>());
  if (!message.Helper<MessageAdsCommonHelper>()) message.RegisterEvent(std::make_unique<MessageAdsCommonHelper>());
}

void WindowCommon::Update(float elapseSeconds, float realElapseSeconds) {
  // Windows hidden since the last tick go back to the pool first, so the instances are free again
  // before the groups run their own updates.
  _onRecycleQueue();
  for (auto& [type, group] : _windowGroups) group->Update(elapseSeconds, realElapseSeconds);
}

void WindowCommon::Shutdown() {
  // The hides look up each window's group and still send messages and events, so they must run
  // before anything below is cleared.
  CloseAllLoadedWindowForms({}, true);
  _windowGroups.clear();
  _dWindowLoading.clear();
  _dShowInfos.clear();
  _lWindowCancelLoad.clear();
  orderRepeat() = false;
  if (_subscribed) {
    // The event module may have shut down earlier, so it is looked up again rather than assumed;
    // the same goes for the pool manager below.
    if (IEventCommon* events = FindLiveModule<IEventCommon>()) {
      events->Off(SceneActiveChangedEventArgs::EventId, SceneChangedHandler(this, &WindowCommon::onSceneActiveChanged));
      events->Off(events->EventType().Resolution_Change, SceneChangedHandler(this, &WindowCommon::onResolutionChange));
    }
    _subscribed = false;
  }
  // The hides above queued their instances here. The entries can be dropped without being drained
  // because destroying the pool releases the instances.
  _lRecycleQueue.clear();
  if (_dInstancePool) {
    if (IObjectPoolManager* pools = FindLiveModule<IObjectPoolManager>()) pools->DestroyObjectPool(_dInstancePool);
    _dInstancePool = nullptr;
  }
  ModuleAbstract::Shutdown();
}

// The root belongs to no persistent parent, so it ends with its scene. The handle then tests false
// and the next call builds a fresh root at depth 1, the depth of the Scene group.
WindowWidGroup* WindowCommon::SceneGroupCanvas() {
  if (_sceneCanvas) return _sceneCanvas.get();
  kiosa::SceneObject* object = kiosa::SceneObject::create<kiosa::ui::RectTransform>(kSceneCanvasName);
  auto* root = object->addComponent<WindowWidGroup>();
  root->SetDepth(1);
  _sceneCanvas = root;
  return root;
}

// Only the Scene group can receive a root here. For the other two, the root from the constructor
// must still exist, since the result is dereferenced.
WindowWidGroup& WindowCommon::GroupCanvas(WindowGroup& group) {
  if (!group.CanvasRoot() && group.GroupEnum() == WindowGroupEnum::Scene) group.SetCanvasRoot(SceneGroupCanvas());
  return *group.CanvasRoot();
}

int WindowCommon::winPool_Capacity() const { return _dInstancePool ? _dInstancePool->Capacity() : 0; }
void WindowCommon::SetwinPool_Capacity(int capacity) {
  if (_dInstancePool) _dInstancePool->SetCapacity(capacity);
}
float WindowCommon::winPool_AutoReleaseInterval() const {
  return _dInstancePool ? _dInstancePool->AutoReleaseInterval() : 0;
}
void WindowCommon::SetwinPool_AutoReleaseInterval(float seconds) {
  if (_dInstancePool) _dInstancePool->SetAutoReleaseInterval(seconds);
}

// An empty name is logged and thrown, but an unknown id returns null and leaves the choice to the
// caller: ShowWindow throws, while a hide by name logs an error and does nothing.
std::shared_ptr<const cfg::WindowTable> WindowCommon::GetWindowConfig(const std::string& sWinName) {
  if (sWinName.empty()) {
    static const std::string kEmptyName = "Zun.window.ShowWindow param sWinName is null";
    zun::log()->Error(kEmptyName);
    throw Exception(kEmptyName);
  }
  auto it = _dTableInfo.find(sWinName);
  return it == _dTableInfo.end() ? nullptr : it->second;
}

WindowGroup* WindowCommon::Group(WindowGroupEnum group) const {
  auto it = _windowGroups.find(group);
  return it == _windowGroups.end() ? nullptr : it->second.get();
}

WindowGroup* WindowCommon::GroupOf(const cfg::WindowTable& row) const {
  // The number comes straight from the table, so it is checked before the cast; a value outside
  // the range gives null instead of an enum value with no group.
  if (row.type < 0 || row.type > static_cast<int>(WindowGroupEnum::TopPersist)) return nullptr;
  return Group(static_cast<WindowGroupEnum>(row.type));
}

IWindowForm* WindowCommon::GetWindowForm(int serialId) {
  for (auto& [type, group] : _windowGroups)
    if (WindowForm* form = group->GetWindowForm(serialId)) return form;
  return nullptr;
}

// Groups are searched in enum order and the first hit wins. A window still loading is in no group
// and is not found, which is why showing and hiding ask FirstLoading before this.
IWindowForm* WindowCommon::GetWindowForm(const std::string& path) {
  if (path.empty()) throw Exception("Window form asset name is invalid.");
  for (auto& [type, group] : _windowGroups)
    if (WindowForm* form = group->GetWindowForm(path)) return form;
  return nullptr;
}

IWindowForm* WindowCommon::GetShowWindow(const std::string& windowName) {
  if (windowName.empty()) throw Exception("Window form asset name is invalid.");
  for (auto& [type, group] : _windowGroups)
    if (WindowForm* form = group->GetWindowShowByName(windowName)) return form;
  return nullptr;
}

// The result is a copy of the list, so callers can hide windows, and thereby change the groups,
// while they walk it.
std::vector<IWindowForm*> WindowCommon::GetAllLoadedWindowForms(bool bAll) const {
  std::vector<IWindowForm*> results;
  for (WindowGroupEnum type : {WindowGroupEnum::TopPersist, WindowGroupEnum::Persist, WindowGroupEnum::Scene}) {
    if (!bAll && type != WindowGroupEnum::Scene) continue;
    if (auto it = _windowGroups.find(type); it != _windowGroups.end()) it->second->InternalGetAllWindowForms(results);
  }
  return results;
}

bool WindowCommon::HasWindow(int serialId) const {
  for (const auto& [type, group] : _windowGroups)
    if (group->HasWindowForm(serialId)) return true;
  return false;
}

bool WindowCommon::IsLoadingWindow(int serialId) const { return _dWindowLoading.count(serialId) != 0; }

bool WindowCommon::IsLoadingWindow(const std::string& sPath) const {
  if (sPath.empty()) throw Exception("UI form asset name is invalid.");
  return FirstLoading(sPath) != 0;
}

// The map is ordered by serial id, so the oldest load wins: with 3 and 5 pending for one path the
// result is 3. Zero can stand for none because ShowWindow increments before use, making the first
// id 1.
int WindowCommon::FirstLoading(const std::string& path) const {
  for (const auto& [serial, loadingPath] : _dWindowLoading)
    if (loadingPath == path) return serial;
  return 0;
}

void WindowCommon::onSceneActiveChanged(TEventArgs&) {
  if (!ManagerInitialized()) return;
  // The order matters: hiding only queues the instances, draining the queue returns them to the
  // pool, and only then do they count as unused for the release. Without the drain they would
  // outlive this release.
  CloseAllLoadedWindowForms({}, false);
  _onRecycleQueue();
  if (_dInstancePool) _dInstancePool->ReleaseAllUnused();
}

void WindowCommon::onResolutionChange(TEventArgs&) {
  if (!ManagerInitialized()) return;
  if (_topPersistCanvas) _topPersistCanvas->onResolutionChange();
  if (_persistCanvas) _persistCanvas->onResolutionChange();
  if (_sceneCanvas) _sceneCanvas->onResolutionChange();
}

// Removes one matching entry per call, so a handler added twice needs two removals. It returns
// right after the erase, which invalidates the iterator; an unknown handler is ignored.
template <class T>
void WindowCommon::Remove(Handlers<T>& handlers, const EventHandler<T>& handler) {
  for (auto it = handlers.begin(); it != handlers.end(); ++it)
    if (*it == handler) {
      handlers.erase(it);
      return;
    }
}

// Empty handlers are dropped because Raise calls each entry unconditionally. For failures an empty
// list also has a meaning: the error is then thrown instead of raised.
void WindowCommon::AddOpenUIFormSuccess(const EventHandler<ShowWindowSuccessEventArgs>& handler) {
  if (handler) _showWindowSuccessEventHandler.push_back(handler);
}
void WindowCommon::RemoveOpenUIFormSuccess(const EventHandler<ShowWindowSuccessEventArgs>& handler) {
  Remove(_showWindowSuccessEventHandler, handler);
}
void WindowCommon::AddOpenUIFormFailure(const EventHandler<ShowWindowFailureEventArgs>& handler) {
  if (handler) _showWindowFailureEventHandler.push_back(handler);
}
void WindowCommon::RemoveOpenUIFormFailure(const EventHandler<ShowWindowFailureEventArgs>& handler) {
  Remove(_showWindowFailureEventHandler, handler);
}
void WindowCommon::AddOpenUIFormUpdate(const EventHandler<ShowWindowUpdateEventArgs>& handler) {
  if (handler) _showWindowUpdateEventHandler.push_back(handler);
}
void WindowCommon::RemoveOpenUIFormUpdate(const EventHandler<ShowWindowUpdateEventArgs>& handler) {
  Remove(_showWindowUpdateEventHandler, handler);
}
void WindowCommon::AddCloseUIFormComplete(const EventHandler<HideWindowCompleteEventArgs>& handler) {
  if (handler) _hideWindowCompleteEventHandler.push_back(handler);
}
void WindowCommon::RemoveCloseUIFormComplete(const EventHandler<HideWindowCompleteEventArgs>& handler) {
  Remove(_hideWindowCompleteEventHandler, handler);
}

}  // namespace Zun
